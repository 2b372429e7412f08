#pragma once

// The save document: compact JSON of a GameState, keys in record order, every field written.

#include <optional>
#include <string>
#include <string_view>

#include "model/state.h"

namespace Zorvello {

// Floats and doubles are written so that they read back bit-identical; a non-finite number
// (which JSON cannot hold) is written as null.
std::string SaveDocument(const GameState& state);

// What reading a stored document gave. `state` is set for an acceptable document. `error` says
// why a damaged one was refused (bad JSON, a wrong type, a value the game never writes). Neither is
// set for a document that is simply not ours to load: another version, or one without the parts
// every save has (`helpers`; 5 `classes`, 5 `equipped`, 6 `materialValues`).
struct ParsedSave {
    std::optional<GameState> state;
    std::string error;
};

// Never throws and never indexes past an array, whatever the text. Absent or null fields keep the
// record defaults; short fixed-length arrays keep the defaults of their missing entries.
ParsedSave ParseSaveDocument(std::string_view text);

}  // namespace Zorvello
