// purro-sim: the game's simulation without a screen, for tests, balancing and benchmarks.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "model/model.h"
#include "model/save_document.h"

using namespace Zorvello;

namespace {

void Usage() {
    std::cerr << "usage: purro-sim [--save FILE]\n"
                 "  --save FILE   write the final state to FILE as a save document\n";
}

void PrintSummary(const GameState& s) {
    std::printf("time %.1f s  fish %.0f  sold %.0f  market %d  cats %zu  boxes %zu  junk %zu  album %zu\n",
                s.time, s.fish, s.sold, s.market, s.helpers.size(), s.boxes.size(), s.junk.size(),
                s.album.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::string savePath;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--save" && i + 1 < argc) {
            savePath = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            std::cerr << "purro-sim: unknown or incomplete option '" << arg << "'\n";
            Usage();
            return 2;
        }
    }

    PurroModel model{ContentCatalog{}};
    PrintSummary(model.S);

    if (!savePath.empty()) {
        std::ofstream out(savePath, std::ios::binary | std::ios::trunc);
        out << SaveDocument(model.S);
        out.close();
        if (!out) {
            std::cerr << "purro-sim: cannot write " << savePath << ": " << std::strerror(errno) << "\n";
            return 1;
        }
    }
    return 0;
}
