// Built once per layout, refreshed every frame, with the texts rewritten only when their values
// change.

#include "ui/field_controls.h"

#include <algorithm>
#include <cmath>

#include "model/queries.h"
#include "presentation/format.h"

namespace Zorvello {

void FieldControls::Build(Node* field) {
    field_ = field ? field->Handle() : Host::NodeHandle{};
    layer_ = {};  // remade under the new field on its first draw
}

void FieldControls::Make(Node* field) {
    // Field units into layout units inside the field.
    const auto at = [this, field](float mx, float my) {
        return Point{mx / FieldSize.x * field->size.x / kit.Scale(),
                     my / FieldSize.y * field->size.y / kit.Scale()};
    };
    Node* layer = Kit::Rect(LayerName, field, 0, 0, field->size.x, field->size.y);
    layer_ = layer->Handle();
    const Point timer = at(160, 183);
    Node* pill = kit.Piece(layer, "ui16/timer-pill", timer.x - 65, timer.y - 22, 130, 44);
    pill->name = TimerName;
    kit.Piece(pill, "ui16/stopwatch", 12, 6, 30, 32)->name = TimerIconName;
    timerText_ = kit.Text(pill, "", 44, 4, 74, 36, 28, Palette::White, Align::MiddleCenter, true);
    timerShown_ = std::numeric_limits<std::int32_t>::min();
    for (int i = 0; i < CatClasses; ++i) {
        const auto c = static_cast<std::size_t>(i);
        const float hx = model.Home(i).x;
        const Point area = at(hx, 382);
        Node* recruit = kit.Box(layer, BuyName(i), area.x - 60, area.y, 120, 140);
        recruit->GetImage().color = {0, 0, 0, 0};
        // The kit's click already gave one buzz; a new cat earns a second.
        kit.Tap(recruit, [this, i] {
            if (model.Recruit(i)) host.Buzz();
        });
        const Point price = at(hx, 371);
        priceChips_[c] = kit.Piece(layer, "ui16/price-chip", price.x - 66, price.y - 23, 132, 46);
        priceChips_[c]->name = PriceName(i);
        kit.Piece(priceChips_[c], "ui/fish", 10, 5, 36, 36);
        priceTexts_[c] = kit.Text(priceChips_[c], "", 48, 4, 72, 38, 28, Palette::Ink);
        priceShown_[c] = 0;
        const Point lock = at(hx, 404);
        locks_[c] = kit.Piece(layer, "ui16/lock-chip", lock.x - 28, lock.y - 26, 56, 52);
        locks_[c]->name = LockName(i);
    }
}

void FieldControls::Draw() {
    Node* field = field_.Get();
    if (!field) return;
    const GameState& s = model.S;

    Node* layer = layer_.Get();
    if (!layer) {
        Make(field);
        layer = layer_.Get();
    }

    // Above every world image.
    if (field->Child(field->ChildCount() - 1) != layer) layer->SetAsLastSibling();

    const int v =
        s.boxes.size() < 120 ? static_cast<int>(std::nearbyint(std::max(0.0f, s.autoIn) * 10)) : -1;
    if (v != timerShown_ || timerText_->text->value.empty()) {
        timerShown_ = v;
        timerText_->text->value = v < 0 ? "120" : Format::Dec(v / 10.0, "0.0") + " s";
        // A full alley shows its count of boxes, with a box where the stopwatch stands, so
        // "120" does not read as seconds.
        Node* icon = timerText_->Parent()->Find(TimerIconName);
        kit.SetPiece(icon, v < 0 ? "ui16/nav-box" : "ui16/stopwatch", 32);
    }

    std::array<int, CatClasses> population{};
    for (const auto& h : s.helpers) {
        if (h.type >= 0 && h.type < CatClasses) ++population[static_cast<std::size_t>(h.type)];
    }
    for (int i = 0; i < CatClasses; ++i) {
        const auto c = static_cast<std::size_t>(i);
        const bool unlocked = ClassOpen(model, i);
        priceChips_[c]->active = unlocked && population[c] < model.Slots(i);
        locks_[c]->active = !unlocked;
        const double cost = model.CatCost(i);
        if (cost != priceShown_[c] || priceTexts_[c]->text->value.empty()) {
            priceShown_[c] = cost;
            priceTexts_[c]->text->value = Format::Number(cost);
        }
    }
}

}  // namespace Zorvello
