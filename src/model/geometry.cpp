#include <algorithm>
#include <array>
#include <cmath>

#include "model/model.h"

namespace Zorvello {

int PurroModel::BoxResistance(int material, int size) {
    return size * Resistance[material];
}

// Boxes grow with depth from 22.4 at y = 153 to 36.48 at y = 380, plus a bonus for the size value.
float PurroModel::BoxSize(const Box& b) {
    float t = (b.anchorY - 153.0f) / 227.0f;
    float base = t < 0.0f ? 22.4f : (0.7f + 0.44f * std::min(t, 1.0f)) * 32.0f;
    // The logarithms of the sizes a box may have, worked out once: every cat at a box asks for
    // its size each tick.
    static const std::array<float, 65> logs = [] {
        std::array<float, 65> table{};
        for (int size = 1; size < 65; ++size)
            table[static_cast<std::size_t>(size)] =
                static_cast<float>(std::log2(static_cast<double>(size)));
        return table;
    }();
    float lg = b.size >= 1 && b.size < 65
                   ? logs[static_cast<std::size_t>(b.size)]
                   : static_cast<float>(std::log2(static_cast<double>(b.size)));
    float factor = 1.0f + 0.04f * lg;
    return base * factor;
}

void PurroModel::Place(Box& b) {
    const Point& o = PileOffsets[static_cast<std::size_t>(b.slot % 10)];
    float layer = static_cast<float>(b.slot / 10);
    float s = BoxSize(b);
    b.x = b.anchorX + o.x * s;
    b.y = b.anchorY + (o.y - 0.65f * layer) * s;
}

Point PurroModel::BoxGround(const Box& b) {
    float layer = static_cast<float>(b.slot / 10);
    float s = BoxSize(b);
    return {b.x, b.y + s * 0.65f * layer};
}

float PurroModel::BoxSort(const Box& b) {
    return b.anchorY + 0.05f * static_cast<float>(b.slot);
}

// The box drawn in front wins among those containing the tap; otherwise the nearest one within
// `slack` of its rectangle. Ties keep the earlier box.
Box* PurroModel::BoxAt(Point p, float aspect, float slack) {
    Box* inside = nullptr;
    Box* near = nullptr;
    float best = slack;
    for (Box& b : S.boxes) {
        float s = BoxSize(b);
        float h = s * BoxTop[static_cast<std::size_t>(b.type)] * aspect;
        float dx = std::max(0.0f, std::fabs(p.x - b.x) - 0.49f * s);
        float dy = std::max(0.0f, std::max((b.y - h) - p.y, (p.y - b.y) - 0.06f * h));
        if (dx == 0.0f && dy == 0.0f) {
            if (!inside || BoxSort(b) > BoxSort(*inside)) inside = &b;
        } else {
            float d = std::sqrt(dx * dx + dy * dy);
            if (d < best) {
                near = &b;
                best = d;
            }
        }
    }
    return inside ? inside : near;
}

}  // namespace Zorvello
