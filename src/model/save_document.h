#pragma once

// The save document: compact JSON of a GameState, keys in record order, every field written.

#include <string>

#include "model/state.h"

namespace Zorvello {

// Floats and doubles are written so that they read back bit-identical; a non-finite number
// (which JSON cannot hold) is written as null.
std::string SaveDocument(const GameState& state);

}  // namespace Zorvello
