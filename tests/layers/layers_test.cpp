/*
 * Checks the table parser and the include checker twice over: on a small table and sources held in
 * strings, then on the project's own tree. ParseTable turns the table text into rows, and those
 * rows go to LayerOf or Faults with a path relative to src/. The last test reads its files from
 * disk and turns each fault it gets back into a test failure of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "layer_table.h"

namespace Zorvello::Layers {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The prose around the table makes the parser find the header and the end of the rows itself. The
// Knows column shows each form once or more: everything below, a list of folders, nothing, and
// SDL.
const char* const Table = R"(
Intro text.

| Layer | Folders | Knows |
|---|---|---|
| the program | `src/app/` | every layer below |
| the screens | `src/ui/` | `src/model/`, `src/host/` |
| media | `src/media/` | `src/host/` |
| the model | `src/model/` | nothing |
| the host | `src/host/` | SDL |

After the table.
)";

TEST(LayerTable, ReadsTheRowsInOrderWithTheirFoldersAndWhatTheyKnow) {
    std::vector<Layer> layers = ParseTable(Table);
    ASSERT_EQ(layers.size(), 5u);
    EXPECT_EQ(layers[0].name, "the program");
    EXPECT_TRUE(layers[0].knowsAllBelow);
    EXPECT_EQ(layers[1].folders, std::vector<std::string>{"ui/"});
    EXPECT_EQ(layers[1].knows, (std::vector<std::string>{"model/", "host/"}));
    EXPECT_TRUE(layers[4].knowsSdl);
    // The path contains "ui/" but starts with "host/", so it must land in row 4 and not in row 1,
    // the screens.
    EXPECT_EQ(LayerOf(layers, "host/ui/canvas.h"), 4);
    EXPECT_EQ(LayerOf(layers, "tools/x.h"), -1);
}

TEST(LayerTable, FindsEveryIncludeItsLayerMayNotMake) {
    std::vector<Layer> layers = ParseTable(Table);
    struct Case {
        const char* source;
        const char* text;
        std::size_t faults;
    };
    // The sources need not exist, since Faults sees only the path and the text. A header without a
    // folder, such as "beside.h", and a standard header count as no fault.
    const Case cases[] = {
        {"ui/hud.cpp", "#include \"ui/hud.h\"\n#include \"model/model.h\"\n#include <vector>\n", 0},
        {"ui/hud.cpp", "#include \"host/ui/canvas.h\"\n#include \"beside.h\"\n", 0},
        {"app/main.cpp", "#include \"ui/hud.h\"\n#include \"media/audio.h\"\n", 0},
        {"model/model.cpp", "#include \"ui/hud.h\"\n", 1},        // runs up
        {"media/audio.cpp", "  #  include \"app/tour.h\"\n", 1},  // runs up, however spaced
        {"ui/hud.cpp", "#include \"media/audio.h\"\n", 1},        // lower, but not known
        {"ui/hud.cpp", "#include <SDL.h>\n", 1},
        {"host/app.cpp", "#include <SDL.h>\n", 0},
        {"extra/thing.cpp", "", 1},  // a folder the table does not have
    };
    for (const Case& c : cases)
        EXPECT_EQ(Faults(layers, c.source, c.text).size(), c.faults) << c.source << ": " << c.text;
    // The leading newline puts the include on the second line, so this pins line numbers that
    // start at 1 and the src/ put back before the path.
    EXPECT_NE(Faults(layers, "model/model.cpp", "\n#include \"ui/hud.h\"\n")[0].find(
                  "src/model/model.cpp:2 includes ui/hud.h: the model runs up to the screens"),
              std::string::npos);
}

// The real tree against the real table.
TEST(Layers, EverySourceIncludesOnlyTheLayersItKnows) {
    const std::filesystem::path root = PURRO_SOURCE_DIR;
    std::vector<Layer> layers = ParseTable(ReadAll(root / "ARCHITECTURE.md"));
    // This stops the test, because with no rows every source would belong to no layer and the
    // flood of faults would bury the cause.
    ASSERT_GE(layers.size(), 2u) << "ARCHITECTURE.md has no table headed | Layer | Folders | Knows |";
    std::size_t sources = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        ++sources;
        // Faults wants a path relative to src/ with forward slashes, which generic_string gives on
        // every platform.
        const std::string source = entry.path().lexically_relative(root / "src").generic_string();
        for (const std::string& fault : Faults(layers, source, ReadAll(entry.path())))
            ADD_FAILURE() << fault;
    }
    // A walk that finds hardly any sources would report no faults and pass, so the count has to
    // show that the tree was really read.
    EXPECT_GT(sources, 100u);
}

}  // namespace
}  // namespace Zorvello::Layers
