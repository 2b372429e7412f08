#pragma once

// The save document: compact JSON of a GameState, keys in record order, every field written.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/state.h"

namespace Zorvello {

// Floats and doubles are written so that they read back bit-identical; a non-finite number
// (which JSON cannot hold) is written as null.
std::string SaveDocument(const GameState& state);

// A cap far above anything the game writes (a day's play writes about 50 kB), so that a hostile
// file costs at most a fraction of a second: 4 MB of tiny objects parse in about 0.3 s.
inline constexpr std::size_t MaxSaveDocumentBytes = 4u << 20;

// What reading a stored document gave. `state` is set for an acceptable document, with `repairs`
// naming each field whose number was too large for it and was clamped. `error` says why a damaged
// one was refused (not JSON, nested too deep, too large, a field of the wrong JSON type).
// `refused` says why a document that is simply not ours to load was passed over: another version,
// or one without the parts every save has (`helpers`; 5 `classes`, 5 `equipped`, 6
// `materialValues`).
struct ParsedSave {
    std::optional<GameState> state;
    std::string error;
    std::string refused;
    std::vector<std::string> repairs;
};

// Never throws and never indexes past an array, whatever the text; linear in the text's length.
// Absent or null fields keep the record defaults; short fixed-length arrays keep the defaults of
// their missing entries. Values the rules cannot run with are left to PurroModel::Validate.
ParsedSave ParseSaveDocument(std::string_view text);

}  // namespace Zorvello
