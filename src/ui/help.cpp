// The help menu: five illustrated cards on how the alley works and, when videos are offered, a
// short fish boost for watching one.

#include "media/ads.h"
#include "presentation/format.h"
#include "presentation/screen.h"
#include "ui/menus.h"

namespace Zorvello {
namespace {

// Has no state of its own: the text is fixed, and the button's state is worked out in Build.
class HelpMenu final : public Menu {
public:
    using Menu::Menu;
    float Build(Node* c, const std::string& argument) override;
};

}  // namespace

// The table's size is part of its type, so a sixth card needs the 5 changed too; the loop and the
// height then follow by themselves. The argument is ignored.
float HelpMenu::Build(Node* c, const std::string&) {
    static const std::array<std::pair<const char*, const char*>, 5> Cards{{
        {"can/0",
         "Toca el bote de basura para sacar cajas. También suelta una sola cada pocos "
         "segundos."},
        {"ui16/hammer",
         "Cada caja necesita varios golpes y se oscurece con ellos. Los gatos "
         "fuertes la rompen antes."},
        {"ui16/bag",
         "Toca la chatarra o el cartón abierto para venderlos. Tus gatos llevan el "
         "resto a la tienda."},
        {"ui16/rival-portrait",
         "Los rivales asustan a tus gatos. Tócalos cinco veces, o deja "
         "que Pancha los espante."},
        {"ui16/bar-shop",
         "Llega a la meta del mercado para mudarte: ganas ×4 y se abre una "
         "mejora nueva."},
    }};
    Stack rows(10);
    for (std::size_t i = 0; i < Cards.size(); ++i) {
        Node* card = kit.Piece(c, "ui16/card", 25, rows.Row(170, 16), 790, 170, 30);
        kit.Piece(card, Cards[i].first, 24, 15, 140, 140);
        kit.Text(card, Cards[i].second, 185, 10, 580, 150, 32, Palette::Ink, Align::MiddleLeft);
    }
    // Without an ads service, or with it switched off, the menu ends after the cards and a small
    // bottom margin.
    if (!host.Ads() || !host.Ads()->Config.enabled) {
        rows.Space(20);
        return rows.Height();
    }
    rows.Space(10);
    const std::string placement(PurroAds::Boost);
    // Readiness is read once, here. No refresh is registered, so a video that becomes ready later
    // enables the button at the next Build.
    const bool ready = host.Ads()->Ready(placement);
    Kit::ButtonParts boost = kit.Button(
        c, "ui16/btn-terracotta", 25, rows.Row(100, 30), 790, 100, "×2 peces · 30 s",
        [this] {
            // The tap grants nothing by itself: the boost is given in the callback handed to Show,
            // and the save follows the grant so that it includes it. The callback captures the
            // menu, which must still exist when it is called.
            host.Ads()->Show(std::string(PurroAds::Boost), [this] {
                model.GrantVideo(GrantBoost);
                host.Save();
            });
        },
        false, 44);
    boost.bg->name = "Boost video";
    boost.press->interactable = ready;
    if (!ready) kit.SetPiece(boost.bg, "ui16/btn-grey", 100);
    return rows.Height();
}

std::unique_ptr<Menu> MakeHelpMenu(const ScreenContext& context) {
    return std::make_unique<HelpMenu>(context);
}

}  // namespace Zorvello
