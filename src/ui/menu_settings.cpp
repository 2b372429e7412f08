// The settings: three switches that are saved the moment they flip, the ways to the album, the
// outfits and the help, and a footer with the app's version.

#include "host/version.h"
#include "presentation/format.h"
#include "presentation/screen.h"
#include "ui/menus.h"

namespace Zorvello {
namespace {

class SettingsMenu final : public Menu {
public:
    using Menu::Menu;
    float Build(Node* c, const std::string& argument) override;
};

}  // namespace

// Builds the whole page once and returns its height; the switches' on or off look is left to the
// refresh handlers registered here. Cards, links and footer take their y from the same stack in
// turn, so a row added in between pushes the later ones down.
float SettingsMenu::Build(Node* c, const std::string&) {
    struct Switch {
        const char* icon;
        const char* label;
        const char* role;
        bool GameState::*field;
        int setting;
    };
    // Each row ties the GameState field that is read to the setting id that is written. The two
    // must mean the same switch, or a tap would flip one value while the toggle shows another. The
    // role goes into node names, the label is what the player reads.
    static constexpr std::array<Switch, 3> Switches{{
        {"ui/sound_on", "Sonido", "Sound", &GameState::sound, SettingSound},
        {"ui/vibration", "Vibración", "Vibration", &GameState::haptics, SettingHaptics},
        {"ui/motion", "Movimiento reducido", "Reduced motion", &GameState::reducedMotion,
         SettingReducedMotion},
    }};
    Stack rows(10);
    for (const Switch& s : Switches) {
        Node* card = kit.Piece(c, "ui16/card", 25, rows.Row(120, 18), 790, 120, 30);
        card->name = std::string(s.role) + " card";
        kit.Piece(card, s.icon, 30, 22, 76, 76);
        kit.Text(card, s.label, 136, 20, 460, 80, 42, Palette::Ink, Align::MiddleLeft);
        Node* toggle = kit.Piece(card, "ui16/btn-teal", 620, 28, 150, 64);
        toggle->name = std::string(s.role) + " toggle";
        Node* knob = kit.Piece(toggle, "", 6, 6, 52, 52);
        knob->name = "Knob";
        knob->image->sprite = kit.Art().Circle();
        knob->image->color = Palette::Cream;
        // The field is read at the moment of the tap, so the new value is the opposite of the
        // current one, not of the one at build time. Field and setting are copied into the handler
        // because it runs after the loop has ended.
        kit.Tap(toggle, [this, field = s.field, setting = s.setting] {
            model.SetSetting(setting, !(model.S.*field));
            host.Save();
        });
        OnRefresh([this, toggle, knob, field = s.field] {
            const bool off = !(model.S.*field);
            kit.SetPiece(toggle, off ? "ui16/btn-grey" : "ui16/btn-teal", 64);
            // The knob is 52 wide in a 150 wide track: at x 6 it leaves 6 on the left, at 92 it
            // ends at 144 and leaves 6 on the right. Position is written directly here, so the
            // layout units need the kit's scale.
            knob->position.x = kit.Scale() * (off ? 6 : 92);
        });
    }

    struct Link {
        const char* label;
        const char* icon;
        const char* menu;
    };
    // The last column must hold names from the table in menus.cpp whose entries take no argument,
    // or FindMenu gives no entry for them.
    static constexpr std::array<Link, 3> Links{{
        {"Álbum", "ui16/album", "album"},
        {"Trajes", "ui16/hanger", "outfits"},
        {"Cómo jugar", "ui16/finger", "help"},
    }};
    rows.Space(10);
    for (const Link& link : Links) {
        Kit::ButtonParts b = kit.Button(
            c, "ui16/btn-teal", 25, rows.Row(100, 18), 790, 100, link.label,
            [this, name = std::string(link.menu)] { host.Open(name); }, false, 44);
        b.bg->name = "Open " + std::string(link.menu);
        b.icon = kit.Piece(b.bg, link.icon, 26, 16, 68, 68);
    }

    rows.Space(10);
    kit.Text(c,
             std::string("Binwhisk ") + Host::AppVersion() +
                 " · El callejón sigue trabajando aunque cierres los menús",
             35, rows.Row(80, 20), 770, 80, 26, Palette::Muted);
    return rows.Height();
}

std::unique_ptr<Menu> MakeSettingsMenu(const ScreenContext& context) {
    return std::make_unique<SettingsMenu>(context);
}

}  // namespace Zorvello
