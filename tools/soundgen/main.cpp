// Writes every sound clip of the game as <out>/<event>_<variant>.wav and removes clips that no
// recipe makes any more, so the folder holds exactly the current set.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "media/sound_events.h"
#include "recipes.h"
#include "wav.h"

namespace fs = std::filesystem;
using namespace Zorvello;
using namespace Zorvello::Synth;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <audio folder>\n", argv[0]);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const fs::path folder = argv[1];
    std::error_code error;
    fs::create_directories(folder, error);

    // Recipes are looked up by event name. If two share a name, emplace keeps the first, in the
    // order interface, boxes, cats.
    std::map<std::string_view, Recipe> recipes;
    for (auto part : {InterfaceRecipes(), BoxRecipes(), CatRecipes()})
        for (const Recipe& recipe : part) recipes.emplace(recipe.event, recipe);

    std::set<std::string> written;
    size_t bytes = 0;
    // The event list decides what is made: a recipe without an event is ignored, while an event
    // without a recipe ends the run before any old clip is removed.
    for (const SoundEvent& event : SoundEvents) {
        auto found = recipes.find(event.name);
        if (found == recipes.end()) {
            std::fprintf(stderr, "soundgen: no recipe for sound event %s\n", event.name.data());
            return 1;
        }
        for (int v = 0; v < found->second.variants; ++v) {
            const std::string name = std::string(event.name) + "_" + static_cast<char>('a' + v);
            // The seed comes from the clip's own name, such as "sell_c" for variant 2, so adding
            // or reordering other events leaves this clip's seed alone. Renaming an event gives
            // its clips new seeds.
            Random random("Purro/Audio/" + name);
            Buffer clip = found->second.make(random, v);
            Finish(clip);
            const auto wav = EncodeWav(clip);
            if (!WriteIfChanged(folder / (name + ".wav"), wav)) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", (folder / name).c_str());
                return 1;
            }
            // Clips whose file was already up to date are listed too; otherwise the clean-up below
            // would delete them.
            written.insert(name + ".wav");
            bytes += wav.size();
        }
    }
    // Old clips are gathered first and removed afterwards, because deleting while the iterator
    // walks the folder leaves it unspecified what it still sees.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".wav" && !written.count(entry.path().filename()))
            stale.push_back(entry.path());
    for (const fs::path& path : stale) fs::remove(path, error);

    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    std::printf("soundgen: %zu clips for %zu events, %zu KB, %.0f ms\n", written.size(),
                SoundEvents.size(), bytes / 1024, ms);
    return 0;
}
