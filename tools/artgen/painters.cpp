/*
 * Turns a texture key into one painter call by testing its leading folder from top to bottom, and
 * merges the painters' emoji lists into one. Paint cuts the folder off where a painter wants only
 * the rest, turns class, material and kind names into table indices, and throws when a lookup
 * fails. A key that matches no earlier branch ends at PaintWorldPiece, so a new folder needs its
 * own branch ahead of that.
 */
#include "painters.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "model/tables.h"

namespace Zorvello::Art {

namespace {

int IndexOf(auto const& table, std::string_view name) {
    // The position found here is the index the painters receive, so the order of the table
    // matters.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == name) return static_cast<int>(i);
    return -1;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    // substr clamps the length, so a string shorter than the prefix compares unequal instead of
    // throwing.
    return s.substr(0, prefix.size()) == prefix;
}

// "cats/<class>/<outfit>" and "thumbs/<class>/<outfit>": the class index and the outfit.
std::pair<int, std::string_view> CatParts(std::string_view rest) {
    auto slash = rest.find('/');
    // The -1 sends a key without a second slash into the same failure as an unknown class.
    if (slash == std::string_view::npos) return {-1, {}};
    return {IndexOf(Cats, rest.substr(0, slash)), rest.substr(slash + 1)};
}

}  // namespace

void Paint(const TextureKey& key, Canvas& canvas) {
    std::string_view k = key.key;
    auto fail = [&] { throw std::runtime_error("no painter for " + key.key); };
    if (StartsWith(k, "cats/") || StartsWith(k, "thumbs/")) {
        bool atlas = StartsWith(k, "cats/");
        auto [cls, outfit] = CatParts(k.substr(atlas ? 5 : 7));
        if (cls < 0) fail();
        atlas ? PaintCatAtlas(canvas, cls, outfit) : PaintCatThumb(canvas, cls, outfit);
    } else if (StartsWith(k, "junk/")) {
        PaintJunk(canvas, k.substr(5));
    } else if (StartsWith(k, "boxes/")) {
        auto rest = k.substr(6);
        auto slash = rest.find('/');
        // Without a slash this takes the whole rest as the material, but kind is then -1 and the
        // key fails anyway.
        int material = IndexOf(Materials, rest.substr(0, slash));
        int kind =
            slash == std::string_view::npos ? -1 : IndexOf(BoxKindNames, rest.substr(slash + 1));
        if (material < 0 || kind < 0) fail();
        PaintBox(canvas, material, kind);
    } else if (StartsWith(k, "ui16/") || StartsWith(k, "ui/")) {
        if (!PaintUiPiece(canvas, k)) fail();
    } else if (StartsWith(k, "events/")) {
        PaintCharacter(canvas, k.substr(7));
    } else if (k == "intro/binwhisk-logo") {
        PaintLogo(canvas);
    } else {
        PaintWorldPiece(canvas, k);
    }
}

std::vector<uint32_t> EmojiInUse() {
    std::vector<uint32_t> all = JunkEmoji();
    for (auto list : {OutfitEmoji(), UiEmoji(), WorldEmoji()})
        all.insert(all.end(), list.begin(), list.end());
    // unique drops only neighbouring duplicates, so the list must be sorted first.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

}  // namespace Zorvello::Art
