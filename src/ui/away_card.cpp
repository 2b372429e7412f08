#include "ui/away_card.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/model.h"
#include "presentation/format.h"

namespace Zorvello {

AwayCard::Lines AwayCard::Describe(const CatchUpReport& r) {
    Lines lines;
    // Past the longest absence the game catches up (a save stamped long ago, or never), the
    // hours would only say how old the stamp is.
    constexpr double Longest = PurroModel::LongestAbsence;
    lines.away = r.away > Longest ? "Estuviste fuera más de " +
                                        std::to_string(std::lround(Longest / 86400)) + " días"
                                  : "Estuviste fuera " + Format::Elapsed(r.away);
    lines.fish = "+" + Format::Number(r.fish);
    const std::size_t found = r.newAlbum.size();
    lines.album = found == 0   ? "Nada nuevo en el álbum"
                  : found == 1 ? "1 objeto nuevo en el álbum"
                               : std::to_string(found) + " objetos nuevos en el álbum";
    if (r.Stopped()) {
        lines.stopped = "Los rivales asustaron a tus gatos";
        lines.stopped +=
            r.hiddenFrom < 1 ? " nada más irte" : " a los " + Format::Elapsed(r.hiddenFrom);
        if (r.truceEnded >= 0 || r.guardEnded >= 0) lines.stopped += ", al acabarse tu protección";
        lines.advice = "Una tregua o Pancha guardiana los mantiene trabajando";
    }
    return lines;
}

AwayCard::AwayCard(Kit& kit, Host::Node* parent, const CatchUpReport& report, double shownAt,
                   std::function<void()> openEvents, std::function<void()> close)
    : report_(report), shownAt_(shownAt) {
    using Align = Host::Align;
    const Lines lines = Describe(report_);
    const bool stopped = !lines.stopped.empty();

    Host::Node* root = Kit::Rect(Name, parent, 0, 0, kit.Width(), kit.Height());
    root_ = root->Handle();
    // The veil keeps taps off the alley; a tap on it closes the card like its button.
    Host::Node* veil = kit.Image(root, "", 0, 0, kit.Width(), kit.Height(), true);
    veil->image->color = {0.05f, 0.03f, 0.02f, 0.42f};
    kit.Tap(veil, close);

    const float h = stopped ? 880 : 640;
    const float top = std::max(260.0f, (kit.Height() / kit.Scale() - h) / 2);
    Host::Node* panel = kit.Piece(root, "ui16/card", 60, top, 721, h, 45);
    panel->name = "Away panel";
    panel->raycast = true;  // a tap on the card stays off the veil
    panel_ = panel->Handle();
    restY_ = panel->position.y;

    kit.Text(panel, "Mientras no estabas", 40, 36, 641, 90, 70, Palette::Ink, Align::MiddleCenter,
             false, kit.Heavy())
        ->name = "Away title";
    kit.Text(panel, lines.away, 40, 130, 641, 60, 40, Palette::Muted)->name = "Away time";
    kit.Piece(panel, "ui/fish", 190, 210, 90, 90);
    kit.Text(panel, lines.fish, 295, 210, 360, 90, 64, Palette::Ink, Align::MiddleLeft)->name =
        "Away fish";
    kit.Text(panel, lines.album, 40, 315, 641, 60, 38, Palette::Ink)->name = "Away album";

    float y = 400;
    if (stopped) {
        kit.Piece(panel, "ui16/scared-cat", 40, y, 150, 110);
        kit.Text(panel, lines.stopped, 205, y, 480, 110, 36, Palette::Brick, Align::MiddleLeft)
            ->name = "Away reason";
        kit.Text(panel, lines.advice, 60, y + 125, 601, 90, 34, Palette::Ink)->name = "Away advice";
        y += 240;
        Kit::ButtonParts events = kit.Button(panel, "ui16/btn-teal", 140, y, 441, 100,
                                             "Ver Barrio", std::move(openEvents));
        events.bg->name = "Away events";
        y += 120;
    }
    // Grey means a button that cannot be pressed; this one always can.
    Kit::ButtonParts ok = kit.Button(panel, "ui16/btn-teal", 200, y, 321, 100, "Seguir", close);
    ok.bg->name = "Away close";
}

AwayCard::~AwayCard() {
    if (Host::Node* root = root_.Get()) root->Destroy();
}

void AwayCard::Animate(double realTime, bool reducedMotion) {
    Host::Node* panel = panel_.Get();
    if (!panel) return;
    const float t =
        reducedMotion ? 1 : std::clamp(static_cast<float>((realTime - shownAt_) / 0.2), 0.0f, 1.0f);
    // The rise of the other cards, over a shorter way.
    const float rest = 1 - t;
    // At 0.1 s t is 0.5, leaving 120 × 0.125 = 15 to go; past 0.2 s the offset is 0 and the panel
    // stays at rest.
    panel->position.y = restY_ + 120 * rest * rest * rest;
}

}  // namespace Zorvello
