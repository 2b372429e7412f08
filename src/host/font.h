// A font resource, opened by SDL_ttf at each pixel size that is asked for.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "host/resources.h"

namespace Zorvello::Host {

class Font {
public:
    // Null (and a log line) when the resource is missing or is not a font.
    static std::shared_ptr<Font> Load(const Resources& resources, std::string_view path);
    static std::shared_ptr<Font> FromBytes(Bytes bytes, std::string name);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The face at `pixels` pixels per em (at least 1), emboldened when `bold` is asked of a face
    // that is not bold already; null if SDL_ttf refuses. The pointer stays valid until the next
    // call.
    TTF_Font* AtSize(int pixels, bool bold = false);
    // The face is drawn bold already, so a bold request needs no synthetic emboldening.
    bool IsBoldFace() const { return boldFace_; }
    // The face draws this code point itself rather than a replacement box.
    bool HasGlyph(char32_t code);
    const std::string& Name() const { return name_; }

private:
    Font(Bytes bytes, std::string name) : bytes_(std::move(bytes)), name_(std::move(name)) {}
    TTF_Font* Open(int pixels) const;

    Bytes bytes_;  // SDL_ttf reads the faces from this memory while they are open
    std::string name_;
    bool boldFace_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> sizes_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace Zorvello::Host
