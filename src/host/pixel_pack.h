// A texture's decoded pixels, packed beside its PNG when the assets are generated: LZ4 restores
// them about ten times faster than the PNG decodes, and the game's flat art packs smaller than
// its PNGs. The pixels are the PNG's own (the packer decodes it with DecodePng), so either file
// draws the same picture.
//
// A pack is "PURROPX1", then the width, the height (four bytes each) and the PNG's fingerprint
// (PngFingerprint, eight bytes), all least significant byte first, then one LZ4 frame, with
// block checksums, of width * height * 4 bytes: the pixels as SDL's ARGB8888 lies in a
// little-endian memory (B, G, R, A), rows without padding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zorvello::Host {

inline constexpr const char* PixelPackExtension = ".px";

// The pack of `pixels` (width * height, ARGB8888 rows of width * 4 bytes) decoded from the PNG
// of that fingerprint; empty, with the reason in `error`, when it cannot be made.
std::vector<std::uint8_t> PackPixels(int width, int height, std::uint64_t png,
                                     const std::uint8_t* pixels, std::string& error);

// Unpacks `pack` into `pixels` (rows `pitch` bytes apart) when it holds the pixels of a
// width x height image decoded from the PNG of fingerprint `png`; false, with the reason in
// `error`, when it is damaged, of another image or another version of it, or cannot be
// unpacked here (a big-endian machine, padded rows): the PNG is decoded then.
bool UnpackPixels(const std::vector<std::uint8_t>& pack, int width, int height,
                  std::uint64_t png, std::uint8_t* pixels, int pitch, std::string& error);

}  // namespace Zorvello::Host
