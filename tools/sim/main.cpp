// purro-sim: the game's simulation without a screen, for tests, balancing and benchmarks.

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "catalog_file.h"
#include "model/model.h"
#include "model/purro_save.h"
#include "model/save_document.h"
#include "storage/posix_save_storage.h"

using namespace Zorvello;

namespace {

void Usage() {
    std::cerr
        << "usage: purro-sim [--catalog FILE] [--data-dir DIR] [--save FILE]\n"
           "  --catalog FILE  read the content catalog from FILE instead of the packaged one\n"
           "                  (PURRO_ASSETS=DIR reads DIR/Purro/catalog.json)\n"
           "  --data-dir DIR  continue the game saved in DIR (a new game when there is none)\n"
           "                  and save it there at the end, as the game does\n"
           "  --save FILE     write the final state to FILE as a save document\n";
}

void PrintSummary(const GameState& s) {
    std::printf(
        "time %.1f s  fish %.0f  sold %.0f  market %d  cats %zu  boxes %zu  junk %zu  album %zu\n",
        s.time, s.fish, s.sold, s.market, s.helpers.size(), s.boxes.size(), s.junk.size(),
        s.album.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::string savePath, catalogPath, dataDir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--save" && i + 1 < argc) {
            savePath = argv[++i];
        } else if (arg == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (arg == "--catalog" && i + 1 < argc) {
            catalogPath = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            std::cerr << "purro-sim: unknown or incomplete option '" << arg << "'\n";
            Usage();
            return 2;
        }
    }

    CatalogLoad catalog = sim::LoadCatalogFile(sim::CatalogPath(catalogPath));
    if (!catalog.catalog) {
        std::cerr << "purro-sim: " << catalog.error << "\n";
        return 1;
    }

    PosixSaveStorage storage;
    bool saveFailed = false;
    std::optional<PurroSave> save;
    if (!dataDir.empty()) {
        save.emplace(storage, dataDir, [&](SaveLogLevel level, const std::string& line) {
            saveFailed = saveFailed || level == SaveLogLevel::Error;
            std::cerr << "purro-sim: " << (level == SaveLogLevel::Error ? "error: " : "warning: ")
                      << line << "\n";
        });
    }
    PurroModel model{std::move(*catalog.catalog), save ? save->Load() : std::nullopt};
    PrintSummary(model.S);

    if (save) {
        save->Write(model.S, static_cast<std::int64_t>(std::time(nullptr)));
        if (saveFailed) return 1;
    }

    if (!savePath.empty()) {
        std::ofstream out(savePath, std::ios::binary | std::ios::trunc);
        out << SaveDocument(model.S);
        out.close();
        if (!out) {
            std::cerr << "purro-sim: cannot write " << savePath << ": " << std::strerror(errno)
                      << "\n";
            return 1;
        }
    }
    return 0;
}
