#include "web_icons.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "canvas.h"
#include "painters.h"
#include "png_out.h"

namespace Zorvello::Art {

namespace {

// The icon's cat: the round tabby in its tuna-can hat, the game's most recognisable portrait.
constexpr int IconCat = 1;
constexpr const char* IconOutfit = "tuna_hat";

// `maskable` fills the whole square (the launcher cuts its own shape, keeping the middle 80 %);
// otherwise a rounded tile in the kit's button style, with transparent corners.
void PaintIcon(Canvas& c, bool maskable) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    const double inset = maskable ? 0 : s * 0.04;
    const double line = s * 0.03;
    if (maskable) {
        cairo_rectangle(cr, 0, 0, s, s);
        GradientFillStroke(cr, Teal, DeepTeal, 0, s, Teal, 0);
    } else {
        RoundRect(cr, inset + line / 2, inset + line / 2, s - 2 * inset - line, s - 2 * inset - line,
                  s * 0.2);
        GradientFillStroke(cr, Teal, DeepTeal, inset, s - inset, Ink, line);
    }
    // A cream disc behind the cat, like the menus' portrait frames.
    const double disc = maskable ? s * 0.34 : s * 0.37;
    Ellipse(cr, s / 2, s / 2, disc, disc);
    FillStroke(cr, Cream, Ink, line * 0.8);
    // The portrait painter fills its square less a margin; the maskable one stays inside the
    // launcher's safe circle.
    const int portrait = static_cast<int>(maskable ? s * 0.62 : s * 0.7);
    Canvas cat(portrait, portrait);
    PaintCatThumb(cat, IconCat, IconOutfit);
    cairo_set_source_surface(cr, cat.surface(), (s - portrait) / 2, (s - portrait) / 2);
    cairo_paint(cr);
}

std::vector<char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put16(std::vector<char>& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 255));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::vector<char>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// An .ico holding PNG images, which every current browser reads.
void WriteIco(const std::string& path, const std::vector<std::pair<int, std::vector<char>>>& pngs) {
    std::vector<char> out;
    Put16(out, 0);
    Put16(out, 1);  // an icon
    Put16(out, static_cast<uint16_t>(pngs.size()));
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(pngs.size());
    for (const auto& [size, png] : pngs) {
        out.push_back(static_cast<char>(size >= 256 ? 0 : size));
        out.push_back(static_cast<char>(size >= 256 ? 0 : size));
        out.push_back(0);  // no palette
        out.push_back(0);
        Put16(out, 1);   // planes
        Put16(out, 32);  // bits per pixel
        Put32(out, static_cast<uint32_t>(png.size()));
        Put32(out, offset);
        offset += static_cast<uint32_t>(png.size());
    }
    for (const auto& entry : pngs) out.insert(out.end(), entry.second.begin(), entry.second.end());
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WriteWebIcons(const std::string& dir) {
    std::filesystem::create_directories(dir);
    for (int size : {192, 512}) {
        Canvas c(size, size);
        PaintIcon(c, false);
        WritePng(c.surface(), dir + "/icon-" + std::to_string(size) + ".png");
    }
    Canvas maskable(512, 512);
    PaintIcon(maskable, true);
    WritePng(maskable.surface(), dir + "/icon-maskable-512.png");
    std::vector<std::pair<int, std::vector<char>>> pngs;
    for (int size : {32, 48}) {
        Canvas c(size, size);
        PaintIcon(c, false);
        const std::string tmp = dir + "/favicon-" + std::to_string(size) + ".png";
        WritePng(c.surface(), tmp);
        pngs.emplace_back(size, ReadAll(tmp));
        std::filesystem::remove(tmp);
    }
    WriteIco(dir + "/favicon.ico", pngs);
}

}  // namespace Zorvello::Art
