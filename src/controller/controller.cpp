// Start-up, the frame step, pause, resume, quit and the back key.

#include <charconv>
#include <cmath>

#include "controller/purro_game.h"
#include "host/data_folder.h"
#include "host/log.h"
#include "presentation/art.h"
#include "ui/alley_view.h"
#include "ui/effects.h"
#include "ui/field_controls.h"
#include "ui/guide.h"
#include "ui/hud.h"
#include "ui/nav_bar.h"
#include "ui/sheet.h"
#include "ui/sound_cues.h"

namespace Zorvello {
namespace {

// The progress a save carries, for the log: what was written at a pause is what a start reads.
std::string Progress(const GameState& s) {
    char fish[32];
    const std::to_chars_result end = std::to_chars(fish, fish + sizeof fish, s.fish);
    return "fish " + std::string(fish, end.ptr) + ", cats " + std::to_string(s.helpers.size());
}

}  // namespace

PurroGame::PurroGame(Host::App& app, Clock utcNow) : app_(app), utcNow_(std::move(utcNow)) {}

PurroGame::~PurroGame() {
    intro_.reset();
    videos_.reset();
    sounds_.reset();
    audio_.reset();
    // Every texture belongs to the app's renderer, which outlives this object but not the
    // static caches: drop them with the screen.
    canvas_.reset();
    art_.reset();
}

bool PurroGame::Initialize(bool loadSave) {
    app_.SetTargetFps(60);
    Host::RequestPortrait();
    Host::Resources& resources = app_.GetResources();

    // Without its catalog the game has nothing to show: the start stops here, naming the file.
    const std::string source = resources.Root() + "/Purro/catalog.json";
    const std::optional<std::string> text = resources.ReadText("Purro/catalog");
    if (!text) {
        Host::LogError("Cannot start: the catalog " + source + " is missing or unreadable");
        failed_ = true;
        return false;
    }
    CatalogLoad catalog = ParseCatalog(*text, source);
    if (!catalog.catalog) {
        Host::LogError("Cannot start: " + catalog.error);
        failed_ = true;
        return false;
    }

    save_.emplace(storage_, Host::DataFolder(), [](SaveLogLevel level, const std::string& line) {
        if (level == SaveLogLevel::Error) {
            Host::LogError(line);
        } else if (level == SaveLogLevel::Warning) {
            Host::LogWarning(line);
        } else {
            Host::LogInfo(line);
        }
    });
    std::optional<GameState> state;
    if (loadSave) state = save_->Load();
    // Plain values rather than an optional: GCC 12 takes an optional read after the ModelReady
    // call below for one that may be unset.
    const bool loaded = state.has_value();
    const std::int64_t savedUtc = loaded ? state->savedUtc : 0;
    model_ = std::make_unique<PurroModel>(std::move(*catalog.catalog), std::move(state));
    for (const std::string& repair : model_->Repairs)
        Host::LogWarning("Repaired local progress: " + repair);
    if (modelReady_) modelReady_(*model_, loaded);
    Host::LogInfo(std::string("PURRO_GAME ") + (loaded ? "loaded: " : "new: ") +
                  Progress(model_->S));
    // Before any notification is bound, so the time away makes no sounds, flights or stars. In
    // double, since a damaged stamp may lie anywhere in the 64-bit range.
    if (loaded) model_->CatchUp(static_cast<double>(utcNow_()) - static_cast<double>(savedUtc));

    ads_ = std::make_unique<PurroAds>(resources.ReadText(PurroAds::ConfigPath),
                                      [](std::string_view line) { Host::LogWarning(line); });
    videos_ = std::make_shared<ClipVideos>(app_.GetRenderer(), resources);
    ads_->Attach(videos_);

    art_ = std::make_unique<PurroArt>(app_.GetRenderer(), resources);
    canvas_ = std::make_unique<Host::Canvas>(app_.GetRenderer(), resources);
    // The click sounds once the tap's action has run, so the sound switch's own click follows
    // the setting it sets: silent when switching sound off, heard when switching it on.
    kit_.Attach(
        *art_, canvas_->DefaultFont(), [this] { Buzz(); },
        [this] {
            if (audio_) audio_->Play("click", 1);
            uiAt_ = 0;
        });
    kit_.SetFaces(Host::Font::Load(resources, "Purro/Fonts/Fredoka-Bold"),
                  Host::Font::Load(resources, "Purro/Fonts/Baloo2-ExtraBold"));
    canvas_->Root().name = "Portrait canvas";
    root_ = canvas_->Root().AddChild("Safe area");
    root_->Stretch();

    const ScreenContext screens{kit_, *model_, *this};
    nav_ = std::make_unique<NavBar>(screens);
    alley_ = std::make_unique<AlleyView>(screens);
    effects_ = std::make_unique<Zorvello::Effects>(screens, *alley_);
    hud_ = std::make_unique<Hud>(screens, *canvas_,
                                 [this](bool gem) { return effects_->DisplayBalance(gem); });
    fieldControls_ = std::make_unique<FieldControls>(screens);
    guide_ = std::make_unique<GuideHints>(screens, storage_, Host::DataFolder(), loaded,
                                          saveWrites_);
    // The guide follows the player's own operations, after whoever listened before (a replay's
    // recorder).
    model_->Played = [this, before = model_->Played](const Operation& op, bool accepted) {
        if (before) before(op, accepted);
        guide_->Learn(op, accepted);
    };
    menuSheet_ = std::make_unique<Sheet>(screens, *canvas_, [this] { return realTime_; });
    ApplySafeArea();
    BuildLayout();
    MakeSound();
    sounds_ = std::make_unique<SoundCues>(*model_, *audio_);
    model_->Currency = [this](double amount, Point p, bool earn, bool gem) {
        effects_->Currency(amount, p, earn, gem);
        uiAt_ = 0;
    };
    model_->Sfx = [this](std::string_view name, int arg) { sounds_->Play(name, arg); };
    model_->Struck = [this](const Zorvello::Box& b, bool player) { effects_->Struck(b, player); };
    model_->Changed = [this] { uiAt_ = 0; };
    AnimateAlley();
    UpdateScreens();
    if (loaded) ShowAway(model_->LastCatchUp);
    return true;
}

void PurroGame::Step(float dt, bool back) {
    if (!model_ || suspended_ || held_) return;
    model_->Tick(std::min(0.1f, dt));
    AnimateAlley();
    kit_.ApplyFits();
    sounds_->Animate();
    if (menuSheet_) menuSheet_->Animate();
    if (away_) away_->Animate(realTime_, model_->S.reducedMotion);
    Perf();
    const double time = model_->S.time;
    if (time >= uiAt_) {
        uiAt_ = time + 0.2;
        UpdateScreens();
    }
    if (time >= saveAt_) {
        saveAt_ = time + 10;
        WriteSave();  // reads the state afresh: a market move replaces it
    }
    if (!back) return;
    if (videos_ && videos_->Playing()) {
        videos_->Close();
    } else if (away_) {
        CloseAway(false);
    } else {
        Open(OpenMenu().empty() ? "settings" : "");
    }
}

// The sheet opens, switches and closes the menus; the controller is where the screens ask.
void PurroGame::Open(const std::string& name) {
    if (menuSheet_) menuSheet_->Open(name);
}

const std::string& PurroGame::OpenMenu() const {
    static const std::string none;
    return menuSheet_ ? menuSheet_->Name() : none;
}

void PurroGame::Rebuild() {
    if (menuSheet_) menuSheet_->Rebuild();
}

bool PurroGame::Confirm(const std::string& action) {
    return menuSheet_ && menuSheet_->Confirm(action);
}

bool PurroGame::Asking(const std::string& action) const {
    return menuSheet_ && menuSheet_->Asking(action);
}

void PurroGame::ShowAway(const CatchUpReport& report, bool sound) {
    away_.reset();
    if (!AwayCard::Worth(report) || !root_) return;
    away_ = std::make_unique<AwayCard>(
        kit_, root_, report, realTime_, [this] { CloseAway(true); }, [this] { CloseAway(false); });
    canvas_->LayOut();
    if (sound && audio_) audio_->Play("menu_open");
}

// From a button's tap, so the card's nodes are only marked here and freed after the frame.
void PurroGame::CloseAway(bool openEvents) {
    if (!away_) return;
    away_.reset();
    if (openEvents) {
        Open("events");
    } else if (audio_) {
        audio_->Play("menu_close");
    }
}

void PurroGame::UpdateScreens() {
    if (hud_) hud_->Refresh();
    if (nav_) nav_->Refresh();
    if (menuSheet_) menuSheet_->Refresh();
    kit_.ApplyFits();
}

void PurroGame::AnimateAlley() {
    if (!alley_) return;
    alley_->Animate();
    effects_->Animate();
    if (fieldControls_) fieldControls_->Draw();
    if (guide_) guide_->Animate();
    if (hud_) hud_->Animate();
}

void PurroGame::Refresh() {
    AnimateAlley();
    UpdateScreens();
}

void PurroGame::Buzz() {
    if (effects_) effects_->Buzz();
}

void PurroGame::ReleaseCostumes() {
    if (alley_) alley_->ReleaseCostumes();
}

void PurroGame::Perf() {
    perfFrames_ += 1;
    perfTime_ += realDt_;
    if (static_cast<float>(realTime_) < perfAt_) return;
    perfAt_ = static_cast<float>(realTime_) + 30;
    const float fps = perfFrames_ / std::max(0.01f, perfTime_);
    const std::size_t boxes = model_ ? model_->S.boxes.size() : 0;
    const std::size_t cats = model_ ? model_->S.helpers.size() : 0;
    Host::LogInfo("PURRO_PERF fps " + std::to_string(static_cast<long long>(std::nearbyint(fps))) +
                  ", boxes " + std::to_string(boxes) + ", cats " + std::to_string(cats) +
                  ", menu " + (OpenMenu().empty() ? std::string("-") : OpenMenu()));
    perfFrames_ = 0;
    perfTime_ = 0;
}

void PurroGame::WriteSave() {
    if (save_ && model_ && saveWrites_) save_->Write(model_->S, utcNow_());
}

void PurroGame::Start(Host::App& app) {
    if (model_) return;
    // The intro builds the game on its own second frame.
    intro_ = PurroIntro::Play(this, app, 0);
}

void PurroGame::Frame(Host::App& app, const Host::FrameTime& time) {
    if (audio_) audio_->Update(time.realTime);
    // A back key pressed while the game waits is dropped, not kept for later.
    const bool back = std::exchange(backDown_, false);
    realTime_ = time.realTime;
    realDt_ = time.dt;
    Step(time.dt, back);
    app.GetRenderer().Clear({0, 0, 0, 1});
    const bool introFirst = intro_ && layerOrder_ >= PurroIntro::Order;
    if (introFirst) intro_->Frame(time.realTime);
    if (canvas_) canvas_->Frame(time.realTime);
    if (intro_ && !introFirst) intro_->Frame(time.realTime);
    if (intro_ && intro_->Done()) intro_.reset();
    if (videos_) videos_->Frame(time.realTime);
    if (failed_) app.RequestQuit();
}

void PurroGame::Pause(Host::App&) {
    if (!model_) return;
    // Leaving the game stops a video as its close button does: unwatched, it earns nothing.
    if (videos_ && videos_->Playing()) videos_->Close();
    suspended_ = true;
    suspendedAt_ = utcNow_();
    WriteSave();
    Host::LogInfo("PURRO_GAME saved at pause: " + Progress(model_->S));
}

void PurroGame::Resume(Host::App&) {
    if (!suspended_) return;
    suspended_ = false;
    model_->CatchUp(static_cast<double>(utcNow_() - suspendedAt_));
    UpdateScreens();
    ShowAway(model_->LastCatchUp);
}

void PurroGame::Quit(Host::App&) {
    if (model_) WriteSave();
}

void PurroGame::Back(Host::App&) {
    backDown_ = true;
}

void PurroGame::Resize(Host::App&, int, int) {
    if (!root_) return;
    ApplySafeArea();
    RebuildLayout();
}

void PurroGame::Pointer(Host::App&, const Host::PointerInput& input) {
    // The intro takes every pointer while it lasts, and a video while it plays.
    if (intro_) {
        intro_->Pointer(input);
    } else if (videos_ && videos_->Playing()) {
        videos_->Pointer(input);
    } else if (canvas_) {
        canvas_->Pointer(input);
    }
}

}  // namespace Zorvello
