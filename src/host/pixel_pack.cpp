#include "host/pixel_pack.h"

#include <SDL_endian.h>
#include <lz4frame.h>
#include <lz4hc.h>

#include <cstring>

namespace Zorvello::Host {
namespace {

constexpr char Magic[8] = {'P', 'U', 'R', 'R', 'O', 'P', 'X', '1'};
constexpr std::size_t HeaderBytes = sizeof Magic + 16;

void PutWord(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t Word(const std::uint8_t* at) {
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
           std::uint32_t{at[3]} << 24;
}

}  // namespace

std::vector<std::uint8_t> PackPixels(int width, int height, std::uint64_t png,
                                     const std::uint8_t* pixels, std::string& error) {
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    LZ4F_preferences_t prefs{};
    prefs.frameInfo.blockSizeID = LZ4F_max4MB;
    prefs.frameInfo.blockMode = LZ4F_blockIndependent;
    // Each block's checksum covers its compressed bytes, a twelfth of the pixels: any damage
    // to the file is found at a fraction of the cost of checking what it unpacks to.
    prefs.frameInfo.blockChecksumFlag = LZ4F_blockChecksumEnabled;
    prefs.frameInfo.contentSize = bytes;
    // Packed once at build time and unpacked at every start: the slow, tight compression.
    prefs.compressionLevel = LZ4HC_CLEVEL_DEFAULT;
    std::vector<std::uint8_t> pack(HeaderBytes + LZ4F_compressFrameBound(bytes, &prefs));
    std::memcpy(pack.data(), Magic, sizeof Magic);
    PutWord(pack.data() + 8, static_cast<std::uint32_t>(width));
    PutWord(pack.data() + 12, static_cast<std::uint32_t>(height));
    PutWord(pack.data() + 16, static_cast<std::uint32_t>(png));
    PutWord(pack.data() + 20, static_cast<std::uint32_t>(png >> 32));
    const std::size_t packed = LZ4F_compressFrame(pack.data() + HeaderBytes,
                                                  pack.size() - HeaderBytes, pixels, bytes, &prefs);
    if (LZ4F_isError(packed)) {
        error = LZ4F_getErrorName(packed);
        return {};
    }
    pack.resize(HeaderBytes + packed);
    return pack;
}

bool UnpackPixels(const std::vector<std::uint8_t>& pack, int width, int height,
                  std::uint64_t png, std::uint8_t* pixels, int pitch, std::string& error) {
    if (SDL_BYTEORDER == SDL_BIG_ENDIAN || pitch != width * 4) {
        error = "its layout is not this renderer's";
        return false;
    }
    if (pack.size() < HeaderBytes || std::memcmp(pack.data(), Magic, sizeof Magic) != 0) {
        error = "it is not a pixel pack";
        return false;
    }
    if (Word(pack.data() + 8) != static_cast<std::uint32_t>(width) ||
        Word(pack.data() + 12) != static_cast<std::uint32_t>(height) ||
        (Word(pack.data() + 16) | std::uint64_t{Word(pack.data() + 20)} << 32) != png) {
        error = "it was packed from another version of the image";
        return false;
    }
    LZ4F_dctx* context = nullptr;
    if (LZ4F_isError(LZ4F_createDecompressionContext(&context, LZ4F_VERSION))) {
        error = "out of memory";
        return false;
    }
    const std::size_t wanted = static_cast<std::size_t>(width) * height * 4;
    std::size_t written = 0, read = HeaderBytes, hint = 1;
    // One call restores it all when nothing is wrong; a frame cut short asks for more input
    // (a hint above 0) and one whose checksum fails reports an error.
    while (hint != 0 && read < pack.size() && written <= wanted) {
        std::size_t out = wanted - written, in = pack.size() - read;
        hint = LZ4F_decompress(context, pixels + written, &out, pack.data() + read, &in, nullptr);
        if (LZ4F_isError(hint)) break;
        written += out;
        read += in;
        if (out == 0 && in == 0) break;
    }
    LZ4F_freeDecompressionContext(context);
    if (LZ4F_isError(hint)) {
        error = std::string("it is damaged (") + LZ4F_getErrorName(hint) + ")";
        return false;
    }
    if (hint != 0 || written != wanted || read != pack.size()) {
        error = "it is damaged (its pixels end early or run on)";
        return false;
    }
    return true;
}

}  // namespace Zorvello::Host
