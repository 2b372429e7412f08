#pragma once

// PurroGame: the one object that runs the game. It builds the model over the stored state, builds
// the whole screen in code, advances the simulation once per displayed frame, refreshes the
// screen, saves, and reacts to pause, resume, quit and the back key. Its methods are split by
// concern: controller, kit, text fitting, behaviours, art, format, layout and sound.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/art.h"
#include "game/format.h"
#include "game/kit.h"
#include "game/screen.h"
#include "host/app.h"
#include "host/font.h"
#include "host/ui/canvas.h"
#include "host/ui/node.h"
#include "media/ads.h"
#include "media/audio.h"
#include "media/intro.h"
#include "model/model.h"
#include "model/purro_save.h"
#include "storage/platform_save_storage.h"
#include "ui/away_card.h"

namespace Zorvello {

class AlleyView;
class Effects;
class FieldControls;
class Hud;
class NavBar;
class Sheet;
class SoundCues;

class PurroGame : public Host::AppHandler, public IntroGame, public ScreenHost {
public:
    using Node = Host::Node;
    using Color = Host::Color;
    using Align = Host::Align;
    using Press = Host::Press;
    using Clock = std::function<std::int64_t()>;

    // `utcNow` is the wall clock in whole seconds since 1970 (a test may set its own).
    explicit PurroGame(Host::App& app, Clock utcNow = Host::UtcSeconds);
    ~PurroGame() override;
    PurroGame(const PurroGame&) = delete;
    PurroGame& operator=(const PurroGame&) = delete;

    // ---- controller (controller.cpp) ----

    // Builds the game; false (logged, naming the file) when the catalog cannot be read.
    bool Initialize(bool loadSave = true) override;
    // One frame of the game's own work; dt is the real frame time, `back` the back key.
    void Step(float dt, bool back);
    void Refresh();
    // Initialize refused to start.
    bool Failed() const { return failed_; }
    // Called by Initialize with the new model, before the time away is caught up; `loaded` says
    // it was built over the stored game. A replay recorder attaches itself here.
    std::function<void(PurroModel& model, bool loaded)> ModelReady;

    void Start(Host::App& app) override;
    void Frame(Host::App& app, const Host::FrameTime& time) override;
    void Pause(Host::App& app) override;
    void Resume(Host::App& app) override;
    void Quit(Host::App& app) override;
    void Back(Host::App& app) override;
    void Resize(Host::App& app, int width, int height) override;
    void Pointer(Host::App& app, const Host::PointerInput& input) override;

    // What the intro asks of the game it starts.
    bool HasModel() const override { return Model != nullptr; }
    void SetHeld(bool held) override { Held = held; }
    bool ReducedMotion() const override { return Model && Model->S.reducedMotion; }
    std::optional<int> LayerOrder() const override {
        return canvas ? std::optional(layerOrder) : std::nullopt;
    }
    void SetLayerOrder(int order) override {
        if (canvas) layerOrder = order;
    }

    std::unique_ptr<PurroModel> Model;
    std::unique_ptr<PurroAudio> Audio;
    // The navigation bar's tabs, made with the model.
    std::unique_ptr<NavBar> nav_;
    // Plays over the game from the start until its title card has faded.
    std::unique_ptr<PurroIntro> intro;
    std::unique_ptr<Host::Canvas> canvas;
    Node* Root = nullptr;
    // The canvas is drawn below the intro's layer while this is lower than the intro's order.
    int layerOrder = 0;
    double uiAt = 0;
    double saveAt = 0;
    std::int64_t suspendedAt = 0;
    bool suspended = false;
    // The "Mientras no estabas" card after a start or resume with time away, until it is closed.
    std::unique_ptr<AwayCard> away_;
    void ShowAway(const CatchUpReport& report, bool sound = true);
    void CloseAway(bool openEvents);
    bool Held = false;

    // ==== HUD, field controls, navigation bar and menu sheet (src/ui) ====

    // Runs every screen's refresh: the HUD's, the navigation bar's and every built menu's.
    void UpdateHud();
    // The widest shape, width over height, the game keeps; a wider window gets backdrop sides.
    static constexpr float WidestPortrait = 9.0f / 16.0f;
    Host::NodeHandle sideBackdrop;

    // The HUD with its corner shortcuts and boost chips, and the controls over the alley; made
    // with the model, built with each layout.
    std::unique_ptr<Hud> hud_;
    std::unique_ptr<FieldControls> fieldControls_;

    // The menu sheet, which owns the menus and opens, switches and closes them.
    std::unique_ptr<Sheet> menuSheet_;

    // What the screens ask of the controller (ScreenHost).
    void Open(const std::string& name) override;
    const std::string& OpenMenu() const override;
    void Save() override { WriteSave(); }
    void RefreshNow() override { UpdateHud(); }
    void Rebuild() override;
    bool Confirm(const std::string& action) override;
    bool Asking(const std::string& action) const override;
    void Play(std::string_view sound, float scale = 1) override;
    void Buzz() override;
    void ReleaseCostumes() override;
    void MarketMoved() override;
    PurroAds* Ads() override { return ads_.get(); }

    // ==== end of the HUD and the sheet ====

    // The widget kit every screen builds with, and the sprites it draws.
    Kit kit;
    PurroArt& Art() { return *art_; }

    // ---- screen layout (layout.cpp) ----
    Node* Field = nullptr;
    Node* patioUi = nullptr;
    Node* veil = nullptr;
    Node* hud = nullptr;
    Node* sheet = nullptr;
    Node* overlay = nullptr;
    Node* navBar = nullptr;
    Node* flightLayer = nullptr;
    Node* backdrop = nullptr;
    void BuildLayout();
    void ApplySafeArea();
    void RebuildLayout();
    float NavTop() const { return kit.Height() - 187 * kit.Scale(); }
    std::string Zone() const;

    // ---- the alley and its effects (below), the sound (sound.cpp), the HUD and the menus (src/ui)
    // ----
    // The alley, its effects and the field's controls, once per frame (controller.cpp).
    void AnimateAlley();
    void MakeSound();
    void Perf();

    // ==== the alley and its effects (src/ui/alley_view.h, effects.h, sound_cues.h) ====
    std::unique_ptr<AlleyView> alley_;
    std::unique_ptr<Effects> effects_;
    std::unique_ptr<SoundCues> sounds_;
    // ==== end of the alley ====

    // The performance line's count (Perf, every 30 s).
    float perfAt = 30;
    float perfFrames = 0;
    float perfTime = 0;
    // The real clock of the frame being run, from the host.
    double realTime = 0;
    float realDt = 0;

private:
    void WriteSave();

    Host::App& app_;
    Clock utcNow_;
    std::unique_ptr<PurroArt> art_;
    std::unique_ptr<PurroAds> ads_;
    PlatformSaveStorage storage_;
    std::optional<PurroSave> save_;
    bool failed_ = false;
    bool backDown_ = false;
};

}  // namespace Zorvello
