// The controls drawn over the alley: the dispenser's timer, and per cat house a price chip, a
// lock chip and an invisible area that recruits a cat. Built once per layout, refreshed every
// frame, with the texts rewritten only when their values change.

#include <cmath>

#include "game/format.h"
#include "game/purro_game.h"
#include "model/tables.h"

namespace Zorvello {

void PurroGame::DrawFieldControls() {
    if (!Model || !Field) return;
    const GameState& s = Model->S;
    // Field units into layout units inside the field.
    const auto at = [this](float mx, float my) {
        return Point{mx / FieldSize.x * Field->size.x / kit.Scale(),
                     my / FieldSize.y * Field->size.y / kit.Scale()};
    };

    Node* layer = fieldControls.Get();
    if (!layer) {
        layer = Kit::Rect("Touch controls", Field, 0, 0, Field->size.x, Field->size.y);
        fieldControls = layer->Handle();
        const Point timer = at(160, 183);
        Node* pill = kit.Piece(layer, "ui16/timer-pill", timer.x - 65, timer.y - 22, 130, 44);
        kit.Piece(pill, "ui16/stopwatch", 12, 6, 30, 32);
        timerText =
            kit.Text(pill, "", 44, 4, 74, 36, 28, Palette::White, Align::MiddleCenter, true);
        timerShown = std::numeric_limits<std::int32_t>::min();
        for (int i = 0; i < CatClasses; ++i) {
            const auto c = static_cast<std::size_t>(i);
            const float hx = Model->Home(i).x;
            const Point area = at(hx, 382);
            Node* recruit =
                kit.Box(layer, "Recruit " + std::to_string(i), area.x - 60, area.y, 120, 140);
            recruit->GetImage().color = {0, 0, 0, 0};
            // The kit's click already gave one buzz; a new cat earns a second.
            kit.Tap(recruit, [this, i] {
                if (Model->Recruit(i)) Feedback();
            });
            const Point price = at(hx, 371);
            priceChips[c] =
                kit.Piece(layer, "ui16/price-chip", price.x - 66, price.y - 23, 132, 46);
            kit.Piece(priceChips[c], "ui/fish", 10, 5, 36, 36);
            priceTexts[c] = kit.Text(priceChips[c], "", 48, 4, 72, 38, 28, Palette::Ink);
            priceShown[c] = 0;
            const Point lock = at(hx, 404);
            houseLocks[c] = kit.Piece(layer, "ui16/lock-chip", lock.x - 28, lock.y - 26, 56, 52);
        }
    }

    // Above every world image.
    if (Field->Child(Field->ChildCount() - 1) != layer) layer->SetAsLastSibling();

    const int v =
        s.boxes.size() < 120 ? static_cast<int>(std::nearbyint(std::max(0.0f, s.autoIn) * 10)) : -1;
    if (v != timerShown || timerText->text->value.empty()) {
        timerShown = v;
        timerText->text->value = v < 0 ? "120" : Format::Dec(v / 10.0, "0.0") + " s";
        // A full alley shows its count of boxes, with a box where the stopwatch stands, so
        // "120" does not read as seconds.
        Node* icon = timerText->Parent()->Child(0);
        kit.SetPiece(icon, v < 0 ? "ui16/nav-box" : "ui16/stopwatch", 32);
    }

    population.fill(0);
    for (const auto& h : s.helpers) {
        if (h.type >= 0 && h.type < CatClasses) ++population[static_cast<std::size_t>(h.type)];
    }
    for (int i = 0; i < CatClasses; ++i) {
        const auto c = static_cast<std::size_t>(i);
        const bool unlocked = Model->ClassOpen(i);
        priceChips[c]->active = unlocked && population[c] < Model->Slots(i);
        houseLocks[c]->active = !unlocked;
        const double cost = Model->CatCost(i);
        if (cost != priceShown[c] || priceTexts[c]->text->value.empty()) {
            priceShown[c] = cost;
            priceTexts[c]->text->value = Format::Number(cost);
        }
    }

    DrawChips();
}

}  // namespace Zorvello
