// Digests and differences of states, and the one-line summary.

#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "model/save_document.h"
#include "replay/replay.h"

namespace Zorvello::Replay {

// Reduces a game state to the SHA-256 hex of its saved document, and names the first place where
// two documents part. The digest is taken from a copy whose save time is zeroed, so states
// differing only in that give the same text. FirstDifference parses both texts and hands the trees
// to the recursive Differ, where an empty string means equal at every level.
std::string StateDigest(const GameState& state) {
    GameState unstamped = state;
    unstamped.savedUtc = 0;
    const std::string document = SaveDocument(unstamped);
    std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
    unsigned int length = 0;
    if (EVP_Digest(document.data(), document.size(), md.data(), &length, EVP_sha256(), nullptr) !=
        1)
        return std::string(64, '0');  // only without a working libcrypto; no state matches it
    static constexpr char Hex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3f adds "3f", so 32 bytes make 64 characters.
        hex += Hex[md[i] >> 4];
        hex += Hex[md[i] & 15];
    }
    return hex;
}

namespace {

std::string Differ(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b,
                   const std::string& path) {
    // Members are matched by key, so their order alone is no difference; it only decides which one
    // is reported first.
    if (a.type() == b.type() && a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            const std::string here = path.empty() ? it.key() : path + "." + it.key();
            if (!b.contains(it.key())) return here + ": missing";
            std::string d = Differ(*it, b.at(it.key()), here);
            if (!d.empty()) return d;
        }
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!a.contains(it.key()))
                return (path.empty() ? it.key() : path + "." + it.key()) + ": not expected";
        return {};
    }
    if (a.type() == b.type() && a.is_array()) {
        // Shared entries come before the length check: [1,2] against [1,3,4] reports "[1]: 2 !=
        // 3", not the sizes.
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            std::string d = Differ(a[i], b[i], path + "[" + std::to_string(i) + "]");
            if (!d.empty()) return d;
        }
        if (a.size() != b.size())
            return path + ": " + std::to_string(a.size()) +
                   " entries != " + std::to_string(b.size());
        return {};
    }
    // Values of different types land here too, yet numbers compare by value: 1 equals 1.0.
    if (a == b) return {};
    return (path.empty() ? "the document" : path) + ": " + a.dump() + " != " + b.dump();
}

}  // namespace

std::string FirstDifference(std::string_view expected, std::string_view actual) {
    // With exceptions off, a text that fails to parse gives a discarded value instead of throwing.
    nlohmann::ordered_json a = nlohmann::ordered_json::parse(expected, nullptr, false);
    nlohmann::ordered_json b = nlohmann::ordered_json::parse(actual, nullptr, false);
    if (a.is_discarded() || b.is_discarded())
        return expected == actual ? std::string() : "the document: the texts differ";
    return Differ(a, b, "");
}

std::string Summary(const GameState& s) {
    // A longer line is cut at 255 characters and still terminated.
    std::array<char, 256> line{};
    std::snprintf(
        line.data(), line.size(),
        "time %.1f s  fish %.0f  sold %.0f  market %d  cats %zu  boxes %zu  junk %zu  album %zu",
        s.time, s.fish, s.sold, s.market, s.helpers.size(), s.boxes.size(), s.junk.size(),
        s.album.size());
    return line.data();
}

}  // namespace Zorvello::Replay
