// purro-artgen: draws every texture of the game into <out>/<key>.png.
//
//   purro-artgen --out DIR [--only PREFIX]... [--jobs N] [--sheet DIR] [--list]
//
// --only limits the run to keys starting with a prefix (repeatable); --sheet also writes the
// contact sheet pages and, for a full run, a scene of each market's alley; --list prints the key
// list with sizes and rules and draws nothing. --web-icons DIR draws only the browser page's icons.

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "canvas.h"
#include "emoji.h"
#include "keys.h"
#include "painters.h"
#include "png_out.h"
#include "scene.h"
#include "sheet.h"
#include "web_icons.h"

using namespace Zorvello;
using namespace Zorvello::Art;

namespace {

struct Options {
    std::string out, sheet, webIcons;
    std::vector<std::string> only;
    int jobs = 0;
    bool list = false;
};

const char* RuleName(KeyRule r) {
    switch (r) {
        case KeyRule::Atlas:
            return "atlas";
        case KeyRule::Standing:
            return "standing";
        case KeyRule::Pill:
            return "pill";
        case KeyRule::Sliced:
            return "sliced";
        case KeyRule::Icon:
            return "icon";
        case KeyRule::Backdrop:
            return "backdrop";
    }
    return "?";
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) return false;
            dst = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--sheet") {
            if (!value(o.sheet)) return false;
        } else if (a == "--only") {
            if (!value(v)) return false;
            o.only.push_back(v);
        } else if (a == "--jobs") {
            if (!value(v)) return false;
            o.jobs = std::atoi(v.c_str());
        } else if (a == "--web-icons") {
            if (!value(o.webIcons)) return false;
        } else if (a == "--list") {
            o.list = true;
        } else {
            return false;
        }
    }
    return o.list || !o.out.empty() || !o.webIcons.empty();
}

// The processors this process may run on (a build pinned with taskset gets that many workers).
int UsableCpus() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

bool Selected(const Options& o, const std::string& key) {
    if (o.only.empty()) return true;
    return std::any_of(o.only.begin(), o.only.end(),
                       [&](const std::string& p) { return key.compare(0, p.size(), p) == 0; });
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) {
        std::fprintf(stderr,
                     "usage: purro-artgen --out DIR [--only PREFIX]... [--jobs N] [--sheet DIR] "
                     "[--list] [--web-icons DIR]\n");
        return 2;
    }
    std::vector<const TextureKey*> work;
    for (const TextureKey& k : TextureKeys())
        if (Selected(opt, k.key)) work.push_back(&k);
    if (opt.list) {
        for (const TextureKey* k : work)
            std::printf("%s %d %d %s\n", k->key.c_str(), k->width, k->height, RuleName(k->rule));
        return 0;
    }
    auto start = std::chrono::steady_clock::now();
    try {
        LoadEmoji(EmojiInUse());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "purro-artgen: %s\n", e.what());
        return 1;
    }
    if (!opt.webIcons.empty()) {
        try {
            WriteWebIcons(opt.webIcons);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "purro-artgen: web icons: %s\n", e.what());
            return 1;
        }
        if (opt.out.empty()) return 0;
    }
    // Largest first, so that the atlases do not all land at the end of the run.
    std::vector<const TextureKey*> order = work;
    std::stable_sort(order.begin(), order.end(), [](const TextureKey* a, const TextureKey* b) {
        return a->width * a->height > b->width * b->height;
    });
    std::vector<SheetEntry> sheet(work.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    auto worker = [&] {
        for (size_t i; !failed && (i = next++) < order.size();) {
            const TextureKey& k = *order[i];
            try {
                Canvas c(k.width, k.height);
                Paint(k, c);
                WritePng(c.surface(), opt.out + "/" + k.key + ".png");
                if (!opt.sheet.empty()) {
                    size_t at = std::find(work.begin(), work.end(), &k) - work.begin();
                    bool atlas = k.rule == KeyRule::Atlas;
                    sheet[at] = {k.key, k.width, k.height, MakeSheetThumb(c.surface(), atlas),
                                 atlas};
                }
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errorLock);
                std::fprintf(stderr, "purro-artgen: %s: %s\n", k.key.c_str(), e.what());
                failed = true;
            }
        }
    };
    int jobs = opt.jobs > 0 ? opt.jobs : UsableCpus();
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    if (failed) return 1;
    int pages = 0;
    if (!opt.sheet.empty()) {
        try {
            pages = WriteSheets(sheet, opt.sheet);
            // The scenes need the whole set; a partial run has nothing to place.
            if (opt.only.empty()) pages += WriteScenes(opt.out, opt.sheet);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "purro-artgen: contact sheet: %s\n", e.what());
            return 1;
        }
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("purro-artgen: %zu textures in %.1f s on %d threads", work.size(), secs, jobs);
    if (!opt.sheet.empty())
        std::printf(", contact sheet: %d pages in %s", pages, opt.sheet.c_str());
    std::printf("\n");
    return 0;
}
