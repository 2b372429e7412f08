/*
 * Shows the running boosts as chips whose rings empty as game time passes. Build makes one hidden
 * chip per row of Boosts, and Animate reads the same rows again each frame, finding each chip by
 * its row's id. Animate first notes starts, extensions and ends, then lays out only the running
 * chips, so they close up when one ends. Each chip remembers the end time it last showed, and a
 * change in it is how a start or an extension is noticed.
 */
#include "ui/chips.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "presentation/format.h"

namespace Zorvello {

std::array<BoostChips::BoostRow, 8> BoostChips::Boosts() const {
    const GameState& s = model.S;
    // Neon outshines the sale: the sale's chip waits until neon is over.
    const double sale = s.neonUntil > s.time ? 0 : s.saleUntil;
    // The order here is the order on screen. The number of rows must match the shown array in
    // Animate.
    return {{
        {"neon", "ui/neon", "×10", Palette::Mustard, s.neonUntil},
        {"sale", "ui/fish", "×2", Palette::Mustard, sale},
        {"speed", "ui16/up-speed", "×1.5", Palette::Teal, s.speedUntil},
        {"motor", "ui16/up-supply", "×2", Palette::Teal, s.motorUntil},
        {"burst", "can/0", "×3", Palette::Mustard, s.burstUntil},
        {"shield", "ui16/shield-big", "", Palette::Teal, s.shieldUntil},
        {"guard", "ui16/pancha-portrait", "", Palette::Brick, s.guardUntil},
        {"pancha", "ui/broom", "", Palette::Mustard, s.panchaUntil},
    }};
}

BoostChips::Chip BoostChips::MakeChip(Node* patio, const BoostRow& row) {
    Chip c;
    c.root = kit.Piece(patio, "ui16/chip", 0, 0, 195, 85);
    c.root->name = ChipName(row.id);
    c.root->pivot = {0.5f, 0.5f};
    kit.Piece(c.root, std::string(row.icon), row.effect.empty() ? 44 : 16, 13, 58, 58);
    if (!row.effect.empty())
        kit.Text(c.root, std::string(row.effect), 76, 10, 40, 64, 30, Palette::Ink);
    // Ring also fills in c.seconds, so the name can be set only after this call.
    c.ring = kit.Ring(c.root, 118, 10, 64, row.color, c.seconds, 24);
    c.ring->name = "Time left";
    c.seconds->name = "Seconds";
    c.root->active = false;
    return c;
}

void BoostChips::Build(Node* patio) {
    chips_.clear();
    for (const BoostRow& row : Boosts()) chips_[std::string(row.id)] = MakeChip(patio, row);
}

void BoostChips::Animate() {
    const double t = model.S.time;
    std::array<Chip*, 8> shown{};
    int count = 0;
    for (const BoostRow& row : Boosts()) {
        const auto it = chips_.find(row.id);
        if (it == chips_.end()) continue;
        Chip& c = it->second;
        const bool active = t < row.until;
        c.root->active = active;
        if (!active) {
            c.until = 0;
            c.seenOff = true;
            continue;
        }
        if (row.until != c.until) {
            if (t >= c.until) {
                // Just started; one already running when the screen was built shows at once.
                c.total = 0;
                c.shownAt = c.seenOff ? t : -100;
            }
            // An extension refills the ring only if more time is left than it stood for: a 60 s
            // boost extended by 60 with 20 left makes total 80.
            c.total = std::max(c.total, static_cast<float>(row.until - t));
            c.until = row.until;
        }
        shown[static_cast<std::size_t>(count++)] = &c;
    }

    const bool still = model.S.reducedMotion;
    for (int i = 0; i < count; ++i) {
        Chip& c = *shown[static_cast<std::size_t>(i)];
        // Rows of three between the corner buttons (x 152 to 700), at a size that fits there, so
        // no chip covers the neighbourhood's frame or the wheel.
        constexpr float Fit = 0.82f;
        const int r = i / 3, j = i % 3;
        // m is the number of chips in this row, which centres a short one: with five chips, the
        // second row has m = 2.
        const int m = std::min(3, count - 3 * r);
        const float x = (853.0f - Fit * 207.0f * static_cast<float>(m)) / 2 +
                        Fit * (207.0f * static_cast<float>(j) + 97.5f);
        const float y = 200.0f + Fit * (42.5f + 95.0f * static_cast<float>(r));
        c.root->position = {kit.Scale() * x, kit.Scale() * y};

        const double left = c.until - t;
        c.ring->image->fillAmount =
            std::clamp(static_cast<float>(left / std::max(0.01f, c.total)), 0.0f, 1.0f);
        c.seconds->text->value = Format::Short(left);

        float scale = 1;
        if (!still) {
            const float f = std::clamp(static_cast<float>((t - c.shownAt) / 0.3), 0.0f, 1.0f);
            // Grows from 0.7, overshoots slightly (about 1.03 at f = 0.75) and settles at 1.
            if (f < 1) scale = 0.7f + 0.3f * f + 0.15f * std::sin(std::numbers::pi_v<float> * f);
        }
        c.root->scale = {Fit * scale, Fit * scale};
    }
}

}  // namespace Zorvello
