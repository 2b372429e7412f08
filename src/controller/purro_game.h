#pragma once

// PurroGame: the controller, the one object that runs the game. It builds the model over the
// stored state and the screens over the model, advances the simulation once per displayed frame,
// refreshes the screens, saves, and reacts to pause, resume, quit and the back key. What a screen
// shows and remembers is the screen's own (src/ui); the controller keeps only the layers they are
// built into, the schedules of the refresh and the save, and the intro's hold.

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

#include "host/app.h"
#include "host/font.h"
#include "host/ui/canvas.h"
#include "host/ui/node.h"
#include "media/ads.h"
#include "media/audio.h"
#include "media/clip_videos.h"
#include "media/intro.h"
#include "model/model.h"
#include "model/purro_save.h"
#include "presentation/art.h"
#include "presentation/format.h"
#include "presentation/kit.h"
#include "presentation/screen.h"
#include "storage/platform_save_storage.h"
#include "ui/away_card.h"

namespace Zorvello {

class AlleyView;
class Effects;
class FieldControls;
class GuideHints;
class Hud;
class NavBar;
class Sheet;
class SoundCues;

class PurroGame : public Host::AppHandler, public IntroGame, public ScreenHost {
public:
    using Node = Host::Node;
    using Clock = std::function<std::int64_t()>;
    // Called by Initialize with the new model, before the time away is caught up; `loaded` says
    // it was built over the stored game. A replay recorder attaches itself here.
    using ModelHook = std::function<void(PurroModel& model, bool loaded)>;

    // `utcNow` is the wall clock in whole seconds since 1970 (a test may set its own).
    explicit PurroGame(Host::App& app, Clock utcNow = Host::UtcSeconds);
    ~PurroGame() override;
    PurroGame(const PurroGame&) = delete;
    PurroGame& operator=(const PurroGame&) = delete;

    // ---- the controller (controller.cpp) ----

    // Builds the game; false (logged, naming the file) when the catalog cannot be read.
    bool Initialize(bool loadSave = true) override;
    // One frame of the game's own work; dt is the real frame time, `back` the back key.
    void Step(float dt, bool back);
    // The alley, its effects and the field's controls: the drawing part of a frame's step.
    void AnimateAlley();
    // Draws the alley and refreshes every screen at once.
    void Refresh();
    // Initialize refused to start.
    bool Failed() const { return failed_; }
    void OnModelReady(ModelHook hook) { modelReady_ = std::move(hook); }
    // Off: the game reads its save but never writes it (a tour of a saved game looks only).
    void SetSaveWrites(bool on) { saveWrites_ = on; }

    void Start(Host::App& app) override;
    void Frame(Host::App& app, const Host::FrameTime& time) override;
    void Pause(Host::App& app) override;
    void Resume(Host::App& app) override;
    void Quit(Host::App& app) override;
    void Back(Host::App& app) override;
    void Resize(Host::App& app, int width, int height) override;
    void Pointer(Host::App& app, const Host::PointerInput& input) override;

    // The "Mientras no estabas" card for a catch-up, and closing it (to the events menu or not).
    void ShowAway(const CatchUpReport& report, bool sound = true);
    void CloseAway(bool openEvents);

    // What the intro asks of the game it starts.
    bool HasModel() const override { return model_ != nullptr; }
    void SetHeld(bool held) override { held_ = held; }
    bool ReducedMotion() const override { return model_ && model_->S.reducedMotion; }
    std::optional<int> LayerOrder() const override {
        return canvas_ ? std::optional(layerOrder_) : std::nullopt;
    }
    void SetLayerOrder(int order) override {
        if (canvas_) layerOrder_ = order;
    }

    // What the screens ask of the controller (ScreenHost).
    void Open(const std::string& name) override;
    const std::string& OpenMenu() const override;
    void Save() override { WriteSave(); }
    void RefreshNow() override { UpdateScreens(); }
    void Rebuild() override;
    bool Confirm(const std::string& action) override;
    bool Asking(const std::string& action) const override;
    void Play(std::string_view sound, float scale = 1) override;
    void Buzz() override;
    void ReleaseCostumes() override;
    void MarketMoved() override;
    PurroAds* Ads() override { return ads_.get(); }

    // ---- what the tour, the replays, the benchmarks and the tests read ----

    // Null before Initialize has built them.
    PurroModel* Model() const { return model_.get(); }
    PurroAudio* Audio() const { return audio_.get(); }
    PurroIntro* Intro() const { return intro_.get(); }
    // The game's own rewarded videos, attached to Ads() at start-up.
    ClipVideos* Videos() const { return videos_.get(); }
    Host::Canvas* Canvas() const { return canvas_.get(); }
    // The safe area every layer of the screen is built under (its layers are named: "Backdrop",
    // "Living patio", "Patio interface", "Veil", "HUD", "Menu sheet", "Bottom navigation",
    // "Coin flights").
    Node* Root() const { return root_; }
    // The screens; only after Initialize.
    Sheet& MenuSheet() { return *menuSheet_; }
    AlleyView& Alley() { return *alley_; }
    Zorvello::Effects& Effects() { return *effects_; }
    SoundCues& Sounds() { return *sounds_; }
    GuideHints& Guidance() { return *guide_; }
    // The widget kit every screen builds with, and the sprites it draws.
    Kit& Widgets() { return kit_; }
    PurroArt& Art() { return *art_; }
    // The intro holds the game: nothing runs.
    bool Held() const { return held_; }
    // Between a pause and the resume.
    bool Suspended() const { return suspended_; }
    // The top of the navigation bar, in canvas units: the sheet's lists end above it.
    float NavTop() const { return kit_.Height() - 187 * kit_.Scale(); }
    // The widest shape, width over height, the game keeps; a wider window gets backdrop sides.
    static constexpr float WidestPortrait = 9.0f / 16.0f;

private:
    // ---- the screen's layers (layout.cpp) ----
    void BuildLayout();
    void ApplySafeArea();
    void RebuildLayout();
    // The sprite of the market's terrain.
    std::string Zone() const;
    // Runs every screen's refresh: the HUD's, the navigation bar's and every built menu's.
    void UpdateScreens();
    void MakeSound();
    void Perf();
    void WriteSave();

    Host::App& app_;
    Clock utcNow_;
    ModelHook modelReady_;
    std::unique_ptr<PurroModel> model_;
    std::unique_ptr<PurroAudio> audio_;
    std::unique_ptr<PurroArt> art_;
    std::unique_ptr<PurroAds> ads_;
    std::shared_ptr<ClipVideos> videos_;
    PlatformSaveStorage storage_;
    std::optional<PurroSave> save_;
    // Plays over the game from the start until its title card has faded.
    std::unique_ptr<PurroIntro> intro_;
    std::unique_ptr<Host::Canvas> canvas_;
    Kit kit_;

    // The screens, made with the model and built into their layers with each layout.
    std::unique_ptr<NavBar> nav_;
    std::unique_ptr<Hud> hud_;
    std::unique_ptr<FieldControls> fieldControls_;
    std::unique_ptr<GuideHints> guide_;
    std::unique_ptr<Sheet> menuSheet_;
    std::unique_ptr<AlleyView> alley_;
    std::unique_ptr<Zorvello::Effects> effects_;
    std::unique_ptr<SoundCues> sounds_;
    // The card after a start or resume with time away, until it is closed.
    std::unique_ptr<AwayCard> away_;

    // The layers, in drawing order (later ones on top, and first to take a pointer).
    Node* root_ = nullptr;
    Node* backdrop_ = nullptr;
    Node* field_ = nullptr;
    Node* patioUi_ = nullptr;
    Node* veil_ = nullptr;
    Node* hudLayer_ = nullptr;
    Node* sheetLayer_ = nullptr;
    Node* navLayer_ = nullptr;
    Node* flightLayer_ = nullptr;
    Host::NodeHandle sideBackdrop_;

    // The canvas is drawn below the intro's layer while this is lower than the intro's order.
    int layerOrder_ = 0;
    // Game times of the next refresh and the next save.
    double uiAt_ = 0;
    double saveAt_ = 0;
    std::int64_t suspendedAt_ = 0;
    bool suspended_ = false;
    bool held_ = false;
    bool failed_ = false;
    bool backDown_ = false;
    bool saveWrites_ = true;
    // The real clock of the frame being run, from the host.
    double realTime_ = 0;
    float realDt_ = 0;
    // The performance line's count (every 30 s).
    float perfAt_ = 30;
    float perfFrames_ = 0;
    float perfTime_ = 0;
};

}  // namespace Zorvello
