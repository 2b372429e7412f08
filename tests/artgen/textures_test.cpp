// Checks the packaged textures against the shared key list: every key the game asks for exists
// at its size, follows its size rule, is neither blank nor cut off at its edges, stands on its
// pivot, and the cat atlases show their classes and outfits apart.

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "keys.h"
#include "model/tables.h"

using namespace Zorvello;

namespace {

const std::filesystem::path Textures = PURRO_TEXTURES_DIR;

// Pixels are stored row by row from the top, four bytes each, with alpha last. In an image 256
// wide, pixel (3, 2) starts at byte (2 * 256 + 3) * 4 = 2060 and its alpha is byte 2063. Neither
// accessor checks bounds, so callers keep x and y inside the image.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    unsigned char Alpha(int x, int y) const {
        return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
    }
    const unsigned char* Pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// Decodes a PNG through libpng's simplified interface: the first call reads the header, the second
// the pixels. On false, `out` may already hold the size and an undecoded buffer, so it must not be
// used.
bool Load(const std::filesystem::path& path, Image& out) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    // The format has to be set before the buffer is sized, because PNG_IMAGE_SIZE depends on it.
    // It also makes libpng convert other colour types to RGBA, so the accessors can count on four
    // bytes a pixel.
    img.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    // The row stride of 0 asks for tightly packed rows, which is the layout Alpha and Pixel index
    // into.
    bool ok = png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr);
    png_image_free(&img);
    return ok;
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The solid part of a region: the lowest row with a solid pixel and the mean x of the solid
// pixels in the few rows above it (the feet), plus the count of solid pixels.
struct Footing {
    // Counted from the region's own top, as the x values are from its left side; -1 means no pixel
    // was solid.
    int lowest = -1;
    double feetX = 0;
    double middleX = 0;  // the centre of the solid part's bounding box
    long solid = 0;
};

// Measures a region in two passes, since the feet can only be averaged once the lowest solid row
// is known. Pixels with alpha below the threshold, such as soft shadows and smoothed edges, don't
// count as solid.
Footing FootingOf(const Image& img, Rect r, int threshold = 160) {
    Footing f;
    // The bounds start inverted so that the first solid pixel sets both. In a blank region 256
    // wide they stay at 256 and -1, which gives a `middleX` of 127.5. That looks centred, so
    // blankness has to be read from `solid` or `lowest`.
    int left = r.w, right = -1;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (img.Alpha(x, y) >= threshold) {
                ++f.solid;
                f.lowest = std::max(f.lowest, y - r.y);
                left = std::min(left, x - r.x);
                right = std::max(right, x - r.x);
            }
    f.middleX = (left + right) / 2.0;
    long n = 0;
    double sum = 0;
    // Averages up to six rows: with `lowest` at 224 these are rows 219 to 224. The max stops the
    // band at the region's top, and a blank region skips the loop, leaving `feetX` at 0.
    for (int y = std::max(r.y, r.y + f.lowest - 5); f.lowest >= 0 && y <= r.y + f.lowest; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (img.Alpha(x, y) >= threshold) sum += x - r.x, ++n;
    f.feetX = n ? sum / n : 0;
    return f;
}

// The strongest alpha on the one-pixel ring around a region: anything there was cut off.
// Pieces that run on past the screen's bottom edge (the sheet, the tabs) may fill their last row.
int EdgeAlpha(const Image& img, Rect r, bool openBottom) {
    int worst = 0;
    for (int x = r.x; x < r.x + r.w; ++x) {
        worst = std::max(worst, int(img.Alpha(x, r.y)));
        if (!openBottom) worst = std::max(worst, int(img.Alpha(x, r.y + r.h - 1)));
    }
    // The side columns run over the full height, so the two bottom corner pixels are checked even
    // when `openBottom` is set.
    for (int y = r.y; y < r.y + r.h; ++y)
        worst = std::max({worst, int(img.Alpha(r.x, y)), int(img.Alpha(r.x + r.w - 1, y))});
    return worst;
}

// Cells are numbered from 0, left to right and then down, four to a row. Cell 13 is column 1 of
// row 3, so with cells of 256 pixels it starts at x 256, y 768.
Rect Cell(int cell) {
    return {(cell % 4) * AtlasCell, (cell / 4) * AtlasCell, AtlasCell, AtlasCell};
}

// Every region a texture is cut into: the whole texture, or the 16 atlas cells.
std::vector<Rect> Regions(const TextureKey& k) {
    // The region comes from the size in the key list, not from the loaded image, so callers
    // compare the two first; a smaller image would otherwise be read past its end.
    if (k.rule != KeyRule::Atlas) return {{0, 0, k.width, k.height}};
    std::vector<Rect> cells;
    for (int c = 0; c < 16; ++c) cells.push_back(Cell(c));
    return cells;
}

// The texture of `key`, or none when it is missing or unreadable. Loaded one at a time: the
// whole set decoded is over half a gigabyte.
std::optional<Image> Get(const std::string& key) {
    Image img;
    if (!Load(Textures / (key + ".png"), img)) return std::nullopt;
    return img;
}

// Pixels of a cell that differ visibly between two atlases.
long Difference(const Image& a, const Image& b, Rect r) {
    long n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const unsigned char *p = a.Pixel(x, y), *q = b.Pixel(x, y);
            // Alpha weighs three times as much as a colour channel, so a changed outline counts
            // sooner than a changed shade. A difference of 30 in each of red, green and blue adds
            // up to 90 and is not counted, while 31 in alpha alone gives 93 and is.
            int d = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) +
                    3 * std::abs(p[3] - q[3]);
            if (d > 90) ++n;
        }
    return n;
}

}  // namespace

TEST(TextureKeys, CoverEveryFolderTheGameAsksFor) {
    std::map<std::string, int> perFolder;
    // Counts by the part before the first slash, so "cats/maton/base" goes to "cats". A folder
    // with no keys reads as 0 below and fails its comparison like a wrong count does.
    for (const TextureKey& k : TextureKeys()) ++perFolder[k.key.substr(0, k.key.find('/'))];
    EXPECT_EQ(perFolder["cats"], 5 * 21);
    EXPECT_EQ(perFolder["thumbs"], 5 * 21);
    EXPECT_EQ(perFolder["junk"], 100);
    EXPECT_EQ(perFolder["boxes"], 6 * 7);
    EXPECT_EQ(perFolder["houses"], 5);
    EXPECT_EQ(perFolder["terrains"], 5);
    EXPECT_EQ(perFolder["shops"], 11);
    EXPECT_EQ(perFolder["can"], 6);
    EXPECT_EQ(perFolder["events"], 12 + 4 + 4 + 2 + 4);
    EXPECT_EQ(perFolder["intro"], 1);
    // Composed keys, one from each way the code builds them.
    for (const char* key : {"ui/fish",
                            "ui/impact",
                            "ui/primary-normal",
                            "ui/primary-pressed",
                            "ui16/nav-tools",
                            "ui16/up-crit",
                            "ui16/size-1",
                            "ui16/size-50",
                            "cats/flacucho/base",
                            "cats/montacargas/golden_toupee",
                            "thumbs/maton/red_bandana",
                            "junk/tuna_can",
                            "junk/time_capsule",
                            "boxes/cardboard/closed",
                            "boxes/gold/hit3",
                            "shops/market-4",
                            "shops/front-0",
                            "shops/led",
                            "houses/mutante",
                            "terrains/garden_district",
                            "can/5",
                            "events/shop-bored-0",
                            "events/shop-angry-3",
                            "events/rival-walk-2",
                            "events/rival-retreat-3",
                            "events/rival_gang2",
                            "events/rival_gang3",
                            "events/pancha_sweep3",
                            "intro/binwhisk-logo"})
        EXPECT_NE(FindTextureKey(key), nullptr) << key;
    // A key must name a texture in full; a folder on the way to one is not a key.
    EXPECT_EQ(FindTextureKey("cats/maton"), nullptr);
}

// Reads the catalog's source itself, so an item or outfit added there without a key fails here.
// Only the key list is checked; whether the files exist is left to EveryKeyExistsAtItsSizeAndRule.
TEST(TextureKeys, EveryCatalogItemAndOutfitHasArt) {
    std::ifstream in(PURRO_CATALOG_SOURCE);
    ASSERT_TRUE(in) << PURRO_CATALOG_SOURCE;
    nlohmann::json catalog = nlohmann::json::parse(in);
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(catalog["items"].empty());
    for (const auto& item : catalog["items"]) {
        std::string id = item["id"];
        EXPECT_NE(FindTextureKey("junk/" + id), nullptr) << id;
    }
    ASSERT_FALSE(catalog["outfits"].empty());
    for (const auto& outfit : catalog["outfits"]) {
        std::string id = outfit["id"];
        for (auto cls : Cats) {
            EXPECT_NE(FindTextureKey("cats/" + std::string(cls) + "/" + id), nullptr) << id;
            EXPECT_NE(FindTextureKey("thumbs/" + std::string(cls) + "/" + id), nullptr) << id;
        }
    }
}

TEST(TextureKeys, SlicedPiecesCarryTheKitsBorders) {
    struct Case {
        const char* key;
        KeyRule rule;
        SliceBorder border;
    };
    const Case cases[] = {
        {"ui16/btn-teal", KeyRule::Sliced, {60, 0, 60, 0}},
        {"ui16/btn-gem", KeyRule::Sliced, {60, 0, 60, 0}},
        {"ui16/tab-active", KeyRule::Sliced, {110, 0, 110, 0}},
        {"ui16/reset-panel", KeyRule::Sliced, {48, 48, 48, 48}},
        {"ui16/tile", KeyRule::Sliced, {48, 48, 48, 48}},
        {"ui16/seg-locked", KeyRule::Sliced, {45, 45, 45, 45}},
        {"ui16/sheet", KeyRule::Sliced, {120, 40, 120, 120}},
        {"ui/primary-pressed", KeyRule::Sliced, {24, 22, 24, 22}},
    };
    for (const Case& c : cases) {
        const TextureKey* k = FindTextureKey(c.key);
        // Stops the test here because the lines below dereference `k`.
        ASSERT_NE(k, nullptr) << c.key;
        EXPECT_EQ(k->rule, c.rule) << c.key;
        SliceBorder b = BorderOf(*k);
        EXPECT_EQ(b.left, c.border.left) << c.key;
        EXPECT_EQ(b.bottom, c.border.bottom) << c.key;
        EXPECT_EQ(b.right, c.border.right) << c.key;
        EXPECT_EQ(b.top, c.border.top) << c.key;
    }
    const char* pills[] = {"pill",       "bar-track",    "bar-fill",       "chip",
                           "badge-mult", "corner-plate", "badge-gratis",   "timer-pill",
                           "price-chip", "counter-pill", "effect-chip",    "stat-chip",
                           "badge",      "shop-plate",   "progress-track", "progress-fill",
                           "legend-chip"};
    for (const char* p : pills) {
        const TextureKey* k = FindTextureKey(std::string("ui16/") + p);
        ASSERT_NE(k, nullptr) << p;
        EXPECT_EQ(k->rule, KeyRule::Pill) << p;
        // Each cap is one pixel short of half the height: a pill 64 high has a left border of 31.
        EXPECT_EQ(BorderOf(*k).left, k->height / 2.0f - 1) << p;
    }
}

// Problems are collected instead of failing at the first, so one run lists every bad texture.
TEST(Textures, EveryKeyExistsAtItsSizeAndRule) {
    std::vector<std::string> problems;
    for (const TextureKey& k : TextureKeys()) {
        std::optional<Image> img = Get(k.key);
        if (!img) {
            problems.push_back(k.key + ": missing or unreadable");
            continue;
        }
        if (img->width != k.width || img->height != k.height)
            problems.push_back(k.key + ": " + std::to_string(img->width) + " x " +
                               std::to_string(img->height));
        SliceBorder b = BorderOf(k);
        switch (k.rule) {
            case KeyRule::Atlas:
                // The image is compared with the atlas size as well as with the key's, so a wrong
                // size in the key list itself is caught even when the file agrees with it.
                if (img->width != AtlasSize || img->height != AtlasSize)
                    problems.push_back(k.key + ": an atlas is 1024 x 1024");
                break;
            case KeyRule::Pill:
                // Taller than two pixels, and wider than its two caps.
                if (img->height <= 2 || img->width <= b.left + b.right)
                    problems.push_back(k.key + ": no room for a pill");
                break;
            case KeyRule::Sliced:
                // At least one pixel has to remain between opposite borders. With 60 on the left
                // and 60 on the right, a width of 120 fails and 121 passes.
                if (img->width <= b.left + b.right || img->height <= b.bottom + b.top)
                    problems.push_back(k.key + ": border leaves no middle");
                break;
            default:
                break;
        }
    }
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

TEST(Textures, NothingIsBlankOrCutOffAtItsEdge) {
    std::vector<std::string> problems;
    for (const TextureKey& k : TextureKeys()) {
        std::optional<Image> img = Get(k.key);
        // A missing or wrongly sized texture is reported by EveryKeyExistsAtItsSizeAndRule. It is
        // skipped here because the regions below assume the listed size.
        if (!img || img->width != k.width || img->height != k.height) continue;
        if (k.rule == KeyRule::Backdrop) {
            // Starts at the first alpha byte and steps a whole pixel at a time. The break leaves
            // one message per texture, however many pixels are see-through.
            for (size_t i = 3; i < img->rgba.size(); i += 4)
                if (img->rgba[i] != 255) {
                    problems.push_back(k.key + ": a backdrop must be opaque");
                    break;
                }
            // A backdrop is opaque right up to its border, so the edge check below would reject
            // it.
            continue;
        }
        for (Rect r : Regions(k)) {
            Footing f = FootingOf(*img, r);
            // Turns the position back into the cell number: x 256, y 768 gives 1 + 12 = 13, since
            // each row of 256 pixels adds four.
            std::string where =
                k.key +
                (k.rule == KeyRule::Atlas ? " cell " + std::to_string(r.x / 256 + r.y / 64) : "");
            // A region counts as blank when under 2 % of it is solid. For a 256 x 256 cell that is
            // fewer than 1310 pixels.
            if (f.solid < static_cast<long>(r.w) * r.h / 50) problems.push_back(where + ": blank");
            bool openBottom =
                k.key == "ui16/sheet" || k.key == "ui16/tab" || k.key == "ui16/tab-active";
            // Faint alpha of up to 24 out of 255 may reach the edge.
            if (EdgeAlpha(*img, r, openBottom) > 24)
                problems.push_back(where + ": touches its edge");
        }
    }
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

TEST(Textures, ThingsStandOnTheirPivot) {
    std::vector<std::string> problems;
    for (const TextureKey& k : TextureKeys()) {
        // Only these two rules are held to a pivot; textures under the other rules have no ground
        // line to meet.
        if (k.rule != KeyRule::Atlas && k.rule != KeyRule::Standing) continue;
        std::optional<Image> img = Get(k.key);
        if (!img || img->width != k.width || img->height != k.height) continue;
        for (Rect r : Regions(k)) {
            Footing f = FootingOf(*img, r);
            // The pivot lies an eighth of the height above the bottom. In a 256 high region that
            // is row 224 with a tolerance of about 3.07, so lowest rows 221 to 227 pass. Regions
            // up to 250 high get the flat 3 pixels.
            double pivotY = r.h * 0.875, tolerance = std::max(3.0, r.h * 0.012);
            // Characters stand centred on their feet (a tail or a broom may reach out); things
            // lying on the ground are centred as a whole.
            bool walks = k.rule == KeyRule::Atlas || k.key.compare(0, 7, "events/") == 0;
            // At a width of 256 a walking figure may be 25.6 pixels off centre, measured at its
            // feet, and any other thing 15.4 pixels, measured at the middle of its bounding box.
            double centre = walks ? f.feetX : f.middleX, spread = walks ? 0.1 : 0.06;
            std::string where =
                k.key +
                (k.rule == KeyRule::Atlas ? " cell " + std::to_string(r.x / 256 + r.y / 64) : "");
            // A blank region has `lowest` at -1 and so fails here too.
            if (std::abs(f.lowest - pivotY) > tolerance)
                problems.push_back(where + ": lowest solid row " + std::to_string(f.lowest));
            if (std::abs(centre - r.w / 2.0) > r.w * spread)
                problems.push_back(where + ": centred on x " + std::to_string(int(centre)));
        }
    }
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

TEST(Textures, ClosedBoxesFitTheBoxesMenuCrop) {
    // The boxes menu shows x 36, y 30, 184 x 170 of the closed box, y counted from the bottom.
    const Rect crop{36, 256 - 30 - 170, 184, 170};
    // Image rows count from the top, so the crop's y becomes 256 - 30 - 170 = 56. Solid pixels may
    // lie in columns 36 to 219 and rows 56 to 225.
    for (auto m : Materials) {
        std::optional<Image> img = Get("boxes/" + std::string(m) + "/closed");
        ASSERT_TRUE(img) << m;
        long outside = 0;
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x)
                if (img->Alpha(x, y) >= 160 &&
                    (x < crop.x || x >= crop.x + crop.w || y < crop.y || y >= crop.y + crop.h))
                    ++outside;
        EXPECT_EQ(outside, 0) << m;
    }
}

// Relies on `Cats` listing the classes from lightest to heaviest.
TEST(Atlases, ClassesGrowInHeft) {
    long previous = 0;
    for (auto cls : Cats) {
        std::optional<Image> img = Get("cats/" + std::string(cls) + "/base");
        ASSERT_TRUE(img) << cls;
        long solid = FootingOf(*img, Cell(0)).solid;
        // Each class needs over 8 % more solid pixels than the one before: after 1000, the next
        // must exceed 1080. The first is compared with 0, so it only has to show something.
        EXPECT_GT(solid, previous * 1.08) << cls << " is not heftier than the class before";
        previous = solid;
    }
}

TEST(Atlases, OutfitsShowAtAGlance) {
    for (auto cls : Cats) {
        std::optional<Image> base = Get("cats/" + std::string(cls) + "/base");
        std::optional<Image> baseThumb = Get("thumbs/" + std::string(cls) + "/base");
        // Both images are dereferenced below, which is undefined for an empty optional, so a
        // missing file has to end the test here.
        ASSERT_TRUE(base && baseThumb) << cls;
        for (auto outfit : OutfitIds) {
            std::string key = std::string(cls) + "/" + std::string(outfit);
            std::optional<Image> dressed = Get("cats/" + key);
            std::optional<Image> thumb = Get("thumbs/" + key);
            ASSERT_TRUE(dressed && thumb) << key;
            // In the walk and in the fight the outfit changes a clear share of the cat.
            for (int cell : {0, 13})
                EXPECT_GT(Difference(*base, *dressed, Cell(cell)), 350) << key << " cell " << cell;
            // The region takes the dressed thumbnail's size and is read from both images, so the
            // base thumbnail must be at least as large.
            EXPECT_GT(Difference(*baseThumb, *thumb, {0, 0, thumb->width, thumb->height}), 700)
                << key;
        }
    }
}

// Generates a small selection again and compares it byte for byte with the packaged textures, so a
// generator whose output has changed fails as well until the textures are packaged anew.
TEST(Generator, SameInputGivesSameBytes) {
    std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("purro-artgen-again-" + std::to_string(getpid()));
    // The process id keeps parallel runs apart, but ids are reused. A leftover folder would add
    // its files to the count below.
    std::filesystem::remove_all(out);
    std::string cmd = std::string(PURRO_ARTGEN) + " --out " + out.string() +
                      " --jobs 3 --only cats/maton/monocle --only thumbs/mutante/teal_bow" +
                      " --only junk/ --only ui16/wheel --only terrains/alley >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        auto rel = std::filesystem::relative(entry.path(), out);
        std::ifstream a(entry.path(), std::ios::binary), b(Textures / rel, std::ios::binary);
        std::string x{std::istreambuf_iterator<char>(a), {}},
            y{std::istreambuf_iterator<char>(b), {}};
        // A file that can't be opened reads as empty, so a texture absent from the packaged set
        // fails here, and two empty files don't pass as equal.
        EXPECT_TRUE(!x.empty() && x == y) << rel;
        ++compared;
    }
    // The sum is 106. Without it, a run that wrote nothing would pass, because the loop would have
    // no file to compare.
    EXPECT_EQ(compared, 1 + 1 + 100 + 3 + 1);  // ui16/wheel also starts wheel-big and wheel-icon
    std::filesystem::remove_all(out);
}

TEST(Generator, WritesAContactSheetOnRequest) {
    std::filesystem::path tmp =
        std::filesystem::temp_directory_path() / ("purro-artgen-sheet-" + std::to_string(getpid()));
    std::filesystem::remove_all(tmp);
    std::string cmd = std::string(PURRO_ARTGEN) + " --out " + (tmp / "tex").string() +
                      " --only ui16/pip --sheet " + (tmp / "sheet").string() + " >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    Image page;
    ASSERT_TRUE(Load(tmp / "sheet" / "sheet-01.png", page));
    EXPECT_GT(page.width, 600);
    // A single key has to fit on one page, so a second page must not appear.
    EXPECT_FALSE(std::filesystem::exists(tmp / "sheet" / "sheet-02.png"));
    std::filesystem::remove_all(tmp);
}

// Leaves out `--out` and expects a failing exit status. The error text is discarded along with the
// normal output, so its wording is not checked.
TEST(Generator, RefusesAMissingOutputFolder) {
    std::string cmd = std::string(PURRO_ARTGEN) + " --only ui16/pip >/dev/null 2>&1";
    EXPECT_NE(std::system(cmd.c_str()), 0);
}
