#pragma once

// The painters, one per family of keys. Each draws one texture into a canvas of the key's size.

#include <cstdint>
#include <string_view>
#include <vector>

#include "canvas.h"
#include "keys.h"

namespace Zorvello::Art {

// Draws the texture of `key` (dispatch on its folder). Throws for a key no painter knows.
void Paint(const TextureKey& key, Canvas& canvas);

// Every emoji code point any painter uses, to load before painting starts.
std::vector<uint32_t> EmojiInUse();

// Families (each in its own source).
void PaintCatAtlas(Canvas& c, int cls, std::string_view outfit);
void PaintCatThumb(Canvas& c, int cls, std::string_view outfit);
void PaintJunk(Canvas& c, std::string_view id);
void PaintBox(Canvas& c, int material, int kind);
bool PaintUiPiece(Canvas& c, std::string_view name);  // "ui16/..." and "ui/..." without folder
void PaintWorldPiece(Canvas& c, std::string_view key);
void PaintCharacter(Canvas& c, std::string_view key);  // "events/..."
void PaintLogo(Canvas& c);

std::vector<uint32_t> JunkEmoji();
std::vector<uint32_t> OutfitEmoji();
std::vector<uint32_t> UiEmoji();
std::vector<uint32_t> WorldEmoji();

}  // namespace Zorvello::Art
