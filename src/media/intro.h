// The intro: two studio clips, each on its own background colour, then the title card, over the
// game, which it builds on its second frame and releases when the card starts to fade. A tap
// skips the current clip or shortens the card. Every step is logged with "PURRO_INTRO".
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/app.h"
#include "host/ui/canvas.h"
#include "host/video/video_player.h"

namespace Zorvello {

// What the intro needs of the game it starts.
class IntroGame {
public:
    // The game has been built (it has a model).
    virtual bool HasModel() const = 0;
    // Builds the game (loading the save when asked); false when it cannot start.
    virtual bool Initialize(bool loadSave) = 0;
    // While held the game's frame loop waits.
    virtual void SetHeld(bool held) = 0;
    virtual bool ReducedMotion() const = 0;
    // The drawing order of the game's UI layer (lower is drawn first); nothing while it has
    // none, and setting it then does nothing.
    virtual std::optional<int> LayerOrder() const = 0;
    virtual void SetLayerOrder(int order) = 0;

protected:
    ~IntroGame() = default;
};

class PurroIntro {
public:
    struct Clip {
        std::string_view path;
        Host::Color color;
    };
    static constexpr std::array<Clip, 2> Clips = {{
        {"Purro/Intro/brumold", {17 / 255.0f, 13 / 255.0f, 33 / 255.0f, 1}},
        {"Purro/Intro/tolvenar", {246 / 255.0f, 242 / 255.0f, 236 / 255.0f, 1}},
    }};
    static constexpr std::string_view Logo = "intro/binwhisk-logo";
    static constexpr float Crop = 0.6f;
    static constexpr double PrepareTimeout = 3;
    static constexpr double EndSlack = 1.5;
    static constexpr double ColorBlend = 0.3;
    static constexpr double TitleIn = 0.45;
    static constexpr double TitleHold = 1.5;
    static constexpr double TitleOut = 0.5;
    static constexpr Host::Color Dim{14 / 255.0f, 10 / 255.0f, 8 / 255.0f, 217 / 255.0f};
    // The intro's layer is drawn above the game's.
    static constexpr int Order = 1000;
    // True from the start of the intro until it is done or destroyed.
    static inline bool Playing = false;

    // Starts the intro over `game` (null: the intro alone): frame rate 60, portrait, its own
    // layer 1080 reference units wide, built at real time `now`.
    static std::unique_ptr<PurroIntro> Play(IntroGame* game, Host::App& app, double now);
    ~PurroIntro();
    PurroIntro(const PurroIntro&) = delete;
    PurroIntro& operator=(const PurroIntro&) = delete;

    // The per-frame step at real time `now`, then the intro's layer is drawn over what the
    // frame drew before.
    void Frame(double now);
    // Pointer input; the intro takes every pointer while it lasts.
    void Pointer(const Host::PointerInput& input);
    // The card has faded out and the layer is gone: the owner may drop the intro.
    bool Done() const { return done_; }

    Host::Canvas& Layer() { return canvas_; }
    // The real time of the current part's start and of the title card's (-1 before it).
    int Part() const { return part_; }
    double TitleAt() const { return titleAt_; }

private:
    PurroIntro(IntroGame* game, Host::App& app, double now);
    void Build();
    void Load(int n);
    void Next();
    void Step();
    void ClipFrame(double t);
    void TitleFrame();
    void Tap();

    IntroGame* game_;
    Host::Renderer& renderer_;
    const Host::Resources& resources_;
    Host::Canvas canvas_;
    Host::Node* layer_ = nullptr;
    Host::Node* background_ = nullptr;
    Host::Node* logo_ = nullptr;
    Host::Node* screen_ = nullptr;
    Host::TexturePtr ramp_;
    std::array<Host::Node*, 2> edges_{};
    std::array<std::unique_ptr<Host::VideoPlayer>, 2> players_;
    Host::TexturePtr shown_;
    int part_ = -1;
    int frames_ = 0;
    double now_;
    double partAt_ = 0;
    double titleAt_ = -1;
    Host::Color fromColor_;
    bool ended_ = false;
    bool skip_ = false;
    bool built_ = false;
    bool done_ = false;
};

}  // namespace Zorvello
