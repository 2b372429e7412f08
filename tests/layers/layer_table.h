#pragma once

// The layer table of ARCHITECTURE.md, read as data, and the includes of one source checked
// against it.

#include <string>
#include <string_view>
#include <vector>

namespace Zorvello::Layers {

struct Layer {
    std::string name;
    std::vector<std::string> folders;  // relative to src/, each ending in '/'
    std::vector<std::string> knows;    // the folders below it may include, when not all of them
    bool knowsAllBelow = false;
    bool knowsSdl = false;
};

// The rows of the table whose header is "| Layer | Folders | Knows |", top (highest) first.
std::vector<Layer> ParseTable(std::string_view markdown);

// The row a path relative to src/ ("ui/hud.cpp", "host/ui/canvas.h") belongs to, by its longest
// folder; -1 when none.
int LayerOf(const std::vector<Layer>& layers, std::string_view path);

// One line per include of `source` (a path relative to src/) that its layer may not make: a
// header of a layer above it, one of a lower layer it does not know, or SDL outside the layer
// that knows SDL. A source in no layer's folder is itself a fault.
std::vector<std::string> Faults(const std::vector<Layer>& layers, std::string_view source,
                                std::string_view text);

}  // namespace Zorvello::Layers
