#pragma once

// Every sprite key the game asks for, with the pixel size its texture is drawn at and the rule
// that size and content must follow. The generator draws exactly this list and the tests check it,
// so a key added here is drawn, packaged and checked in one place.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Zorvello {

// What a texture must look like for the code that cuts and places it.
enum class KeyRule {
    Atlas,     // 1024 x 1024, 4 x 4 cells of 256, each cell stands on (128, 224) of the cell
    Standing,  // stands where the world puts it: lowest solid row one eighth up, centred
    Pill,      // stretchable pill: caps of half the height minus one pixel, no top or bottom cap
    Sliced,    // 9-sliced with a fixed border; the middle must be left over to stretch
    Icon,      // drawn whole, aspect kept; nothing may touch the edge
    Backdrop,  // fills the screen: opaque everywhere
};

// Left, bottom, right, top, in texture pixels: the order the sprite cache uses.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

struct TextureKey {
    std::string key;
    int width = 0;
    int height = 0;
    KeyRule rule = KeyRule::Icon;
    SliceBorder border;  // Sliced only; pills derive theirs from the height
};

inline constexpr int AtlasSize = 1024;
inline constexpr int AtlasCell = 256;
inline constexpr int AtlasFeetX = 128;
inline constexpr int AtlasFeetY = 224;  // from the cell's top: one eighth up from its bottom

// The 20 outfits and 100 junk items whose art the catalog expects, in catalog order.
extern const std::array<std::string_view, 20> OutfitIds;
extern const std::array<std::string_view, 100> JunkIds;

// The seven box kinds of every material, in the order the world drawing indexes them.
extern const std::array<std::string_view, 7> BoxKindNames;
// Shopkeeper moods 0 bored, 1 happy, 2 angry.
extern const std::array<std::string_view, 3> ShopMoodNames;

// The whole key list, sorted by key.
const std::vector<TextureKey>& TextureKeys();

// The entry for a key, or nullptr.
const TextureKey* FindTextureKey(std::string_view key);

// The border the sprite cache gives a texture of this key (pills from the height).
SliceBorder BorderOf(const TextureKey& k);

}  // namespace Zorvello
