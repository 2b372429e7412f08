/*
 * Turns a drawing into a sticker by measuring how far each pixel lies from the silhouette and
 * cutting masks from that distance. PaintSticker builds the distance field once, makes a wide and
 * a narrow mask from it, blurs a copy of the wide one into the shadow and stacks the layers under
 * the art. The field comes from two passes of a one-dimensional transform, columns and then rows.
 * AlphaBounds stands apart and measures the box of the visible pixels. Pixels are read as 32-bit
 * words with alpha in the top byte.
 */
#include "sticker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Zorvello::Art {

namespace {

// Squared distance transform along one line (Felzenszwalb and Huttenlocher's lower envelope).
void Edt1d(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v,
           std::vector<float>& z, int n) {
    const float inf = std::numeric_limits<float>::infinity();
    // Where the parabolas rooted at q and p meet. With f 0 at both, q = 4 and p = 2 give (16 - 4)
    // / 4 = 3, the midpoint.
    auto cross = [&](int q, int p) {
        return ((f[q] + static_cast<float>(q) * q) - (f[p] + static_cast<float>(p) * p)) /
               (2.0f * (q - p));
    };
    // v[0..k] holds the roots of the parabolas that form the envelope, and parabola k is lowest
    // between z[k] and z[k + 1], hence the one extra slot in z. The -inf in z[0] stops the popping
    // loop below before k can drop under 0.
    int k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    for (int q = 1; q < n; ++q) {
        float s = cross(q, v[k]);
        while (s <= z[k]) {
            --k;
            s = cross(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = inf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        float dq = static_cast<float>(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

// Distance in pixels from every pixel to the nearest pixel of at least half alpha.
std::vector<float> DistanceField(cairo_surface_t* s) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Large but finite: a true infinity would make cross subtract infinity from infinity and yield
    // NaN.
    const float inf = 1e20f;
    std::vector<float> grid(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p =
                reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
            grid[static_cast<size_t>(y) * w + x] = (p >> 24) >= 128 ? 0 : inf;
        }
    int n = std::max(w, h);
    std::vector<float> f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    // The column pass leaves squared vertical distances, which the row pass takes as its input and
    // adds squared horizontal ones to. The root has to wait until then: 4 down and 3 across give
    // 16 + 9 = 25, so 5.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = grid[static_cast<size_t>(y) * w + x];
        Edt1d(f, d, v, z, h);
        for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[x] = grid[static_cast<size_t>(y) * w + x];
        Edt1d(f, d, v, z, w);
        for (int x = 0; x < w; ++x) grid[static_cast<size_t>(y) * w + x] = std::sqrt(d[x]);
    }
    return grid;
}

// An alpha mask that is 1 within `radius` of the silhouette, with a one-pixel soft edge.
cairo_surface_t* Grown(const std::vector<float>& dist, int w, int h, double radius) {
    cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_surface_flush(m);
    unsigned char* data = cairo_image_surface_get_data(m);
    int stride = cairo_image_surface_get_stride(m);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // For radius 6 the mask is 1 up to distance 5.5, a half at 6 and 0 from 6.5 on.
            double a = std::clamp(radius + 0.5 - dist[static_cast<size_t>(y) * w + x], 0.0, 1.0);
            data[static_cast<size_t>(y) * stride + x] = static_cast<unsigned char>(a * 255 + 0.5);
        }
    cairo_surface_mark_dirty(m);
    return m;
}

}  // namespace

// The box starts inside out, so the first pixel found sets all four sides. If none is found x1
// stays -1 and the result is an empty Bounds. Both end pixels count: columns 10 to 12 give a width
// of 3.
Bounds AlphaBounds(cairo_surface_t* s, int threshold) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            if (static_cast<int>(row[x] >> 24) > threshold) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return {};
    return {static_cast<double>(x0), static_cast<double>(y0), static_cast<double>(x1 - x0 + 1),
            static_cast<double>(y1 - y0 + 1)};
}

// The masks are no larger than `art`, so the drawing needs a free margin of band + rim around it
// or the rim is cut at the edge. The defaults ask for 9.5 pixels, and the shadow reaches further
// still.
void PaintSticker(cairo_t* cr, cairo_surface_t* art, double band, double rim) {
    int w = cairo_image_surface_get_width(art), h = cairo_image_surface_get_height(art);
    std::vector<float> dist = DistanceField(art);
    cairo_surface_t* outer = Grown(dist, w, h, band + rim);
    cairo_surface_t* inner = Grown(dist, w, h, band);
    // Soft shadow below and to the right of the rim.
    cairo_surface_t* shadow = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* sc = cairo_create(shadow);
    cairo_set_source_rgba(sc, 0, 0, 0, 1);
    cairo_mask_surface(sc, outer, 1.5, 3.5);
    cairo_destroy(sc);
    Blur(shadow, 5);
    SetColor(cr, Alpha(Ink, 0.45));
    cairo_mask_surface(cr, shadow, 0, 0);
    SetColor(cr, Ink);
    cairo_mask_surface(cr, outer, 0, 0);
    SetColor(cr, White);
    cairo_mask_surface(cr, inner, 0, 0);
    cairo_set_source_surface(cr, art, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(shadow);
    cairo_surface_destroy(inner);
    cairo_surface_destroy(outer);
}

}  // namespace Zorvello::Art
