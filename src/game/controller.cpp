// Start-up, the frame step, pause, resume, quit and the back key.

#include <charconv>
#include <cmath>

#include "game/art.h"
#include "game/purro_game.h"
#include "host/data_folder.h"
#include "host/log.h"
#include "ui/alley_view.h"
#include "ui/effects.h"
#include "ui/field_controls.h"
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
    intro.reset();
    sounds_.reset();
    Audio.reset();
    // Every texture belongs to the app's renderer, which outlives this object but not the
    // static caches: drop them with the screen.
    canvas.reset();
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
    Model = std::make_unique<PurroModel>(std::move(*catalog.catalog), std::move(state));
    for (const std::string& repair : Model->Repairs)
        Host::LogWarning("Repaired local progress: " + repair);
    if (ModelReady) ModelReady(*Model, loaded);
    Host::LogInfo(std::string("PURRO_GAME ") + (loaded ? "loaded: " : "new: ") +
                  Progress(Model->S));
    // Before any notification is bound, so the time away makes no sounds, flights or stars. In
    // double, since a damaged stamp may lie anywhere in the 64-bit range.
    if (loaded) Model->CatchUp(static_cast<double>(utcNow_()) - static_cast<double>(savedUtc));

    ads_ = std::make_unique<PurroAds>(resources.ReadText(PurroAds::ConfigPath),
                                      [](std::string_view line) { Host::LogWarning(line); });

    art_ = std::make_unique<PurroArt>(app_.GetRenderer(), resources);
    canvas = std::make_unique<Host::Canvas>(app_.GetRenderer(), resources);
    // The click sounds once the tap's action has run, so the sound switch's own click follows
    // the setting it sets: silent when switching sound off, heard when switching it on.
    kit.Attach(
        *art_, canvas->DefaultFont(), [this] { Buzz(); },
        [this] {
            if (Audio) Audio->Play("click", 1);
            uiAt = 0;
        });
    kit.SetFaces(Host::Font::Load(resources, "Purro/Fonts/Fredoka-Bold"),
                 Host::Font::Load(resources, "Purro/Fonts/Baloo2-ExtraBold"));
    canvas->Root().name = "Portrait canvas";
    Root = canvas->Root().AddChild("Safe area");
    Root->Stretch();

    const ScreenContext screens{kit, *Model, *this};
    nav_ = std::make_unique<NavBar>(screens);
    alley_ = std::make_unique<AlleyView>(screens);
    effects_ = std::make_unique<Effects>(screens, *alley_);
    hud_ = std::make_unique<Hud>(screens, *canvas,
                                 [this](bool gem) { return effects_->DisplayBalance(gem); });
    fieldControls_ = std::make_unique<FieldControls>(screens);
    menuSheet_ = std::make_unique<Sheet>(screens, *canvas, [this] { return realTime; });
    ApplySafeArea();
    BuildLayout();
    MakeSound();
    sounds_ = std::make_unique<SoundCues>(*Model, *Audio);
    Model->Currency = [this](double amount, Point p, bool earn, bool gem) {
        effects_->Currency(amount, p, earn, gem);
        uiAt = 0;
    };
    Model->Sfx = [this](std::string_view name, int arg) { sounds_->Play(name, arg); };
    Model->Struck = [this](const Zorvello::Box& b, bool player) { effects_->Struck(b, player); };
    Model->Changed = [this] { uiAt = 0; };
    AnimateAlley();
    UpdateHud();
    if (loaded) ShowAway(Model->LastCatchUp);
    return true;
}

void PurroGame::Step(float dt, bool back) {
    if (!Model || suspended || Held) return;
    Model->Tick(std::min(0.1f, dt));
    AnimateAlley();
    kit.ApplyFits();
    sounds_->Animate();
    if (menuSheet_) menuSheet_->Animate();
    if (away_) away_->Animate(realTime, Model->S.reducedMotion);
    Perf();
    const double time = Model->S.time;
    if (time >= uiAt) {
        uiAt = time + 0.2;
        UpdateHud();
    }
    if (time >= saveAt) {
        saveAt = time + 10;
        WriteSave();  // reads the state afresh: a market move replaces it
    }
    if (!back) return;
    if (away_) {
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
    if (!AwayCard::Worth(report) || !Root) return;
    away_ = std::make_unique<AwayCard>(
        kit, Root, report, realTime, [this] { CloseAway(true); }, [this] { CloseAway(false); });
    canvas->LayOut();
    if (sound && Audio) Audio->Play("menu_open");
}

// From a button's tap, so the card's nodes are only marked here and freed after the frame.
void PurroGame::CloseAway(bool openEvents) {
    if (!away_) return;
    away_.reset();
    if (openEvents) {
        Open("events");
    } else if (Audio) {
        Audio->Play("menu_close");
    }
}

void PurroGame::UpdateHud() {
    if (hud_) hud_->Refresh();
    if (nav_) nav_->Refresh();
    if (menuSheet_) menuSheet_->Refresh();
    kit.ApplyFits();
}

void PurroGame::AnimateAlley() {
    if (!alley_) return;
    alley_->Animate();
    effects_->Animate();
    if (fieldControls_) fieldControls_->Draw();
    if (hud_) hud_->Animate();
}

void PurroGame::Refresh() {
    AnimateAlley();
    UpdateHud();
}

void PurroGame::Buzz() {
    if (effects_) effects_->Buzz();
}

void PurroGame::ReleaseCostumes() {
    if (alley_) alley_->ReleaseCostumes();
}

void PurroGame::Perf() {
    perfFrames += 1;
    perfTime += realDt;
    if (static_cast<float>(realTime) < perfAt) return;
    perfAt = static_cast<float>(realTime) + 30;
    const float fps = perfFrames / std::max(0.01f, perfTime);
    const std::size_t boxes = Model ? Model->S.boxes.size() : 0;
    const std::size_t cats = Model ? Model->S.helpers.size() : 0;
    Host::LogInfo("PURRO_PERF fps " + std::to_string(static_cast<long long>(std::nearbyint(fps))) +
                  ", boxes " + std::to_string(boxes) + ", cats " + std::to_string(cats) +
                  ", menu " + (OpenMenu().empty() ? std::string("-") : OpenMenu()));
    perfFrames = 0;
    perfTime = 0;
}

void PurroGame::WriteSave() {
    if (save_ && Model) save_->Write(Model->S, utcNow_());
}

void PurroGame::Start(Host::App& app) {
    if (Model) return;
    // The intro builds the game on its own second frame.
    intro = PurroIntro::Play(this, app, 0);
}

void PurroGame::Frame(Host::App& app, const Host::FrameTime& time) {
    if (Audio) Audio->Update(time.realTime);
    // A back key pressed while the game waits is dropped, not kept for later.
    const bool back = std::exchange(backDown_, false);
    realTime = time.realTime;
    realDt = time.dt;
    Step(time.dt, back);
    app.GetRenderer().Clear({0, 0, 0, 1});
    const bool introFirst = intro && layerOrder >= PurroIntro::Order;
    if (introFirst) intro->Frame(time.realTime);
    if (canvas) canvas->Frame(time.realTime);
    if (intro && !introFirst) intro->Frame(time.realTime);
    if (intro && intro->Done()) intro.reset();
    if (failed_) app.RequestQuit();
}

void PurroGame::Pause(Host::App&) {
    if (!Model) return;
    suspended = true;
    suspendedAt = utcNow_();
    WriteSave();
    Host::LogInfo("PURRO_GAME saved at pause: " + Progress(Model->S));
}

void PurroGame::Resume(Host::App&) {
    if (!suspended) return;
    suspended = false;
    Model->CatchUp(static_cast<double>(utcNow_() - suspendedAt));
    UpdateHud();
    ShowAway(Model->LastCatchUp);
}

void PurroGame::Quit(Host::App&) {
    if (Model) WriteSave();
}

void PurroGame::Back(Host::App&) {
    backDown_ = true;
}

void PurroGame::Resize(Host::App&, int, int) {
    if (!Root) return;
    ApplySafeArea();
    RebuildLayout();
}

void PurroGame::Pointer(Host::App&, const Host::PointerInput& input) {
    // The intro takes every pointer while it lasts.
    if (intro) {
        intro->Pointer(input);
    } else if (canvas) {
        canvas->Pointer(input);
    }
}

}  // namespace Zorvello
