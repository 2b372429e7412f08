// What a texture's pixels are known to hold: which are fully opaque and which show at all, as
// bitmaps found once when its content is set, and the answers the queue asks of them.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "host/queue_rects.h"
#include "host/texture.h"

namespace Zorvello::Host {

void Texture::SetContent(const std::uint8_t* rgba, int pitch, bool keep) {
    // Cached answers describe the previous pixels and would be wrong for the new ones.
    opaqueAnswers_.clear();
    visibleAnswers_.clear();
    // Rounded up to whole words: a width of 130 takes 3, the last holding 2 pixels.
    rowWords_ = (width_ + 63) / 64;
    seeThrough_.assign(static_cast<std::size_t>(rowWords_) * height_, 0);
    shows_.assign(seeThrough_.size(), 0);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* line = rgba + static_cast<std::size_t>(y) * pitch;
        const std::size_t row = static_cast<std::size_t>(y) * rowWords_;
        // A word at a time, without branches: this runs over every pixel of every image loaded.
        for (int word = 0; word < rowWords_; ++word) {
            const int x0 = word * 64, count = std::min(64, width_ - x0);
            std::uint64_t see = 0, show = 0;
            for (int b = 0; b < count; ++b) {
                const std::uint8_t alpha = line[(x0 + b) * 4 + 3];
                // Pixel x is bit x % 64 of word x / 64, so pixel 70 is bit 6 of word 1. Alpha 0
                // sets only `see`, 255 only `show`, and 128 both.
                see |= static_cast<std::uint64_t>(alpha != 255) << b;
                show |= static_cast<std::uint64_t>(alpha != 0) << b;
            }
            seeThrough_[row + static_cast<std::size_t>(word)] = see;
            shows_[row + static_cast<std::size_t>(word)] = show;
        }
    }
    // The bitmaps are built either way, so Opaque and Visible work without kept pixels.
    if (!keep) return;
    // SDL's software renderer keeps the pixels where they can be read, and a packaged image can
    // be decoded again: no second copy.
    if (direct_ || reread_) {
        copiable_ = true;
        return;
    }
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        // Rows are copied without the source's padding, as Pixels reports a pitch of width * 4 for
        // this copy.
        std::memcpy(pixels_.data() + static_cast<std::size_t>(y) * width_ * 4,
                    rgba + static_cast<std::size_t>(y) * pitch,
                    static_cast<std::size_t>(width_) * 4);
    }
}

bool Texture::Opaque(int x, int y, int w, int h) const {
    if (seeThrough_.empty()) return false;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    // Nothing of the rectangle lies on the texture; the loops below need at least one pixel.
    if (x1 <= x0 || y1 <= y0) return false;
    // Made from the clamped corners, so (-5, 0, 15, 10) and (0, 0, 10, 10) share an answer. Each
    // corner value has 16 bits and must stay below 65536.
    const std::uint64_t key = static_cast<std::uint64_t>(x0) << 48 |
                              static_cast<std::uint64_t>(y0) << 32 |
                              static_cast<std::uint64_t>(x1) << 16 | static_cast<std::uint64_t>(y1);
    if (auto it = opaqueAnswers_.find(key); it != opaqueAnswers_.end()) return it->second;
    // Dropping everything at 512 entries bounds the memory; lost answers are simply worked out
    // again.
    if (opaqueAnswers_.size() >= 512) opaqueAnswers_.clear();
    bool opaque = true;
    for (int row = y0; row < y1 && opaque; ++row) {
        const std::uint64_t* bits = seeThrough_.data() + static_cast<std::size_t>(row) * rowWords_;
        for (int word = x0 / 64; word <= (x1 - 1) / 64; ++word) {
            std::uint64_t mask = ~std::uint64_t{0};
            if (word == x0 / 64) mask &= ~std::uint64_t{0} << (x0 % 64);
            // For x from 10 up to 70, word 0 loses its low 10 bits and word 1 keeps its low 6.
            // When x1 is a multiple of 64 the last word counts whole; without that test its mask
            // would be 0 and its pixels ignored.
            if (word == (x1 - 1) / 64 && (x1 % 64) != 0) mask &= ~(~std::uint64_t{0} << (x1 % 64));
            if (bits[word] & mask) {
                opaque = false;
                break;
            }
        }
    }
    opaqueAnswers_.emplace(key, opaque);
    return opaque;
}

SDL_Rect Texture::Visible(int x, int y, int w, int h) const {
    const SDL_Rect asked{x, y, w, h};
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    // This returns the rectangle as asked, not clamped, unlike the answers found below.
    if (shows_.empty() || x1 <= x0 || y1 <= y0) return asked;
    const std::uint64_t key = static_cast<std::uint64_t>(x0) << 48 |
                              static_cast<std::uint64_t>(y0) << 32 |
                              static_cast<std::uint64_t>(x1) << 16 | static_cast<std::uint64_t>(y1);
    if (auto it = visibleAnswers_.find(key); it != visibleAnswers_.end()) return it->second;
    if (visibleAnswers_.size() >= 512) visibleAnswers_.clear();
    // The bounds start inside out, so the first shown pixel sets them all, and right stays at or
    // below left if none is found.
    int left = x1, right = x0, top = y1, bottom = y0;
    for (int row = y0; row < y1; ++row) {
        const std::uint64_t* bits = shows_.data() + static_cast<std::size_t>(row) * rowWords_;
        for (int word = x0 / 64; word <= (x1 - 1) / 64; ++word) {
            std::uint64_t mask = ~std::uint64_t{0};
            if (word == x0 / 64) mask &= ~std::uint64_t{0} << (x0 % 64);
            if (word == (x1 - 1) / 64 && (x1 % 64) != 0) mask &= ~(~std::uint64_t{0} << (x1 % 64));
            const std::uint64_t shown = bits[word] & mask;
            // An empty word must be skipped: countr_zero gives 64 for it, which could pull `left`
            // to a pixel that does not show.
            if (!shown) continue;
            left = std::min(left, word * 64 + std::countr_zero(shown));
            // Right is one past the last shown pixel. With bits 3 and 9 set in word 1, left is 64
            // + 3 = 67 and right is 64 + 64 - 54 = 74.
            right = std::max(right, word * 64 + 64 - std::countl_zero(shown));
            top = std::min(top, row);
            // Rows are visited downwards, so the latest one with a shown pixel is the lowest.
            bottom = row + 1;
        }
    }
    const SDL_Rect visible =
        right > left ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{x0, y0, 0, 0};
    visibleAnswers_.emplace(key, visible);
    return visible;
}

}  // namespace Zorvello::Host
