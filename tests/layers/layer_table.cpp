/*
 * Reads a table of layers from Markdown and checks a source file's includes against it. ParseTable
 * turns the rows into Layers, LayerOf finds the layer that owns a path, and Faults scans the text
 * line by line and returns one message per broken rule. Row order carries meaning: a layer may
 * include only from its own row or from rows further down. Paths are relative to src/, and folders
 * end in a slash.
 */
#include "layer_table.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace Zorvello::Layers {
namespace {

// "| A | B |" becomes {"A", "B"}. Only spaces are trimmed, and an empty cell in the middle is kept
// so that later columns hold their index.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    std::getline(in, cell, '|');  // before the first bar
    while (std::getline(in, cell, '|')) {
        auto first = cell.find_first_not_of(' ');
        auto last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    if (!cells.empty() && cells.back().empty()) cells.pop_back();  // after the last bar
    return cells;
}

// The `src/...` folders a cell names in backquotes, without "src/".
std::vector<std::string> Folders(const std::string& cell) {
    static const std::regex quoted("`src/([^`]+)`");
    std::vector<std::string> folders;
    for (std::sregex_iterator i(cell.begin(), cell.end(), quoted), end; i != end; ++i) {
        std::string folder = (*i)[1];
        // The closing slash keeps a prefix test honest: "host/" does not match "hostile/a.h". The
        // pattern needs at least one character after src/, so back() is valid.
        if (folder.back() != '/') folder += '/';
        folders.push_back(folder);
    }
    return folders;
}

bool Within(std::string_view path, const std::string& folder) { return path.starts_with(folder); }

}  // namespace

// Skips everything up to a row with exactly these three headings and stops at the first line after
// it that does not start with a bar. Without such a heading the result is empty.
std::vector<Layer> ParseTable(std::string_view markdown) {
    std::vector<Layer> layers;
    std::stringstream in{std::string(markdown)};
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (!inTable) {
            inTable = Cells(line) == std::vector<std::string>{"Layer", "Folders", "Knows"};
            continue;
        }
        if (!line.starts_with("|")) break;
        std::vector<std::string> cells = Cells(line);
        // Drops the dashes under the heading, and guards the reads of cells[1] and cells[2].
        if (cells.size() < 3 || cells[0].starts_with("---")) continue;
        Layer layer{cells[0], Folders(cells[1]), Folders(cells[2])};
        layer.knowsAllBelow = cells[2].starts_with("every layer below");
        layer.knowsSdl = cells[2].find("SDL") != std::string::npos;
        layers.push_back(std::move(layer));
    }
    return layers;
}

// The longest matching folder wins, so "host/ui/scroll.h" belongs to a layer listing "host/ui/"
// even if another lists "host/". On a tie the earlier row stays; -1 means no layer.
int LayerOf(const std::vector<Layer>& layers, std::string_view path) {
    int found = -1;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < layers.size(); ++i)
        for (const std::string& folder : layers[i].folders)
            if (Within(path, folder) && folder.size() > longest) {
                found = static_cast<int>(i);
                longest = folder.size();
            }
    return found;
}

std::vector<std::string> Faults(const std::vector<Layer>& layers, std::string_view source,
                                std::string_view text) {
    std::vector<std::string> faults;
    const std::string at = "src/" + std::string(source);
    int own = LayerOf(layers, source);
    // Must return before the cast below, which would turn -1 into a huge index.
    if (own < 0) return {at + " lies in no layer's folder of the table"};
    const Layer& layer = layers[static_cast<std::size_t>(own)];

    // Group 1 is the opening bracket or quote, group 2 the path.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::stringstream in{std::string(text)};
    std::string line;
    // The count rises in the loop header, so lines skipped by continue still count.
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string header = m[2];
        const std::string where = at + ":" + std::to_string(number) + " includes " + header;
        if (m[1] == "<") {
            if (header.starts_with("SDL") && !layer.knowsSdl)
                faults.push_back(where + ": only the layer that knows SDL includes it");
            continue;
        }
        int target = LayerOf(layers, header);
        if (target < 0 || target == own) continue;  // a header beside it, or of its own layer
        const Layer& other = layers[static_cast<std::size_t>(target)];
        // Going up is a fault even when the Knows cell names that folder.
        if (target < own) {
            faults.push_back(where + ": " + layer.name + " runs up to " + other.name);
        } else if (!layer.knowsAllBelow &&
                   std::none_of(layer.knows.begin(), layer.knows.end(),
                                [&](const std::string& f) { return Within(header, f); })) {
            faults.push_back(where + ": " + layer.name + " does not know " + other.name);
        }
    }
    return faults;
}

}  // namespace Zorvello::Layers
