// The packaged display fonts open the way the game opens them (the first of .ttf, .otf, .woff2,
// .woff that exists, read by SDL_ttf) and carry every letter Spanish texts need.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Returns an empty string when no extension matches, which the test reports as a font that is not
// packaged.
std::string Resolve(const std::string& resource) {
    for (const char* ext : {".ttf", ".otf", ".woff2", ".woff"}) {
        fs::path path = fs::path(PURRO_ASSETS_DIR) / (resource + ext);
        if (fs::exists(path)) return path.string();
    }
    return {};
}

class Fonts : public ::testing::TestWithParam<const char*> {
protected:
    // Runs once for the whole suite, so both fonts share one SDL_ttf start and stop.
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_P(Fonts, OpensAndDrawsSpanish) {
    std::string path = Resolve(GetParam());
    ASSERT_FALSE(path.empty()) << GetParam() << " is not packaged";
    TTF_Font* font = TTF_OpenFont(path.c_str(), 48);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    // Glyphs are asked for one by one because rendering alone proves little: a missing letter is
    // drawn as a placeholder box and the call still succeeds.
    for (Uint32 letter :
         {U'A', U'z', U'0', U'á', U'é', U'í', U'ó', U'ú', U'ü', U'ñ', U'Ñ', U'¿', U'¡', U'·', U'×'})
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, letter)) << "U+" << std::hex << letter;
    SDL_Surface* text =
        TTF_RenderUTF8_Blended(font, "¡Señor Ñandú, qué pingüino!", {255, 255, 255, 255});
    ASSERT_NE(text, nullptr) << TTF_GetError();
    // Loose lower bounds for 27 characters at size 48, enough to show that real text was drawn.
    EXPECT_GT(text->w, 200);
    EXPECT_GT(text->h, 30);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
}

INSTANTIATE_TEST_SUITE_P(Packaged, Fonts,
                         ::testing::Values("Purro/Fonts/Fredoka-Bold",
                                           "Purro/Fonts/Baloo2-ExtraBold"),
                         [](const auto& info) {
                             // GoogleTest does not accept slashes or hyphens in parameter names,
                             // so "Purro/Fonts/Fredoka-Bold" becomes "FredokaBold".
                             std::string name = fs::path(info.param).filename().string();
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
