/*
 * Checks how command-line options are read and how the headless application loop drives its
 * handler on a fixed time step. Parse turns a list of strings into an argv for AppOptions.
 * Recorder takes the game's place: the loop calls it, it notes what it was called with, and from
 * inside Frame and Pause it pushes SDL events that come back to it as further calls before the
 * next frame. The life-cycle test compares that record with a fixed list, so moving a push to
 * another frame changes the expected order too.
 */
#include "host/app.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/version.h"

namespace Zorvello::Host {
namespace {

std::optional<AppOptions> Parse(std::vector<std::string> args) {
    // The pointers lead into args, which is this function's own copy and so outlives the parse.
    // Slot 0 holds the program name, as in a real argv.
    std::vector<char*> argv{const_cast<char*>("purro")};
    for (std::string& a : args) argv.push_back(a.data());
    return AppOptions::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(AppOptions, ReadsTheHeadlessRun) {
    const auto o = Parse({"--headless", "--frames", "12", "--fixed-dt", "0.05", "--screenshot",
                          "out.png", "--size", "300x600", "--data-dir", "/tmp/purro"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 12);
    EXPECT_DOUBLE_EQ(o->fixedDt, 0.05);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(o->width, 300);
    EXPECT_EQ(o->height, 600);
    EXPECT_EQ(o->dataDir, "/tmp/purro");
    // Without --frames a headless run stops after one frame, while a plain run has the count 0.
    EXPECT_EQ(Parse({"--headless"})->frames, 1);
    EXPECT_EQ(Parse({})->frames, 0);
    EXPECT_EQ(Parse({})->width, 450);
    EXPECT_EQ(Parse({})->height, 975);
}

TEST(AppOptions, RefusesMalformedArguments) {
    // Besides missing and unreadable values, this covers numbers out of range: a step of zero, a
    // step far too long, and 0x10, which in the WIDTHxHEIGHT form has no width.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--frames"},
                                                                  {"--frames", "x"},
                                                                  {"--frames", "-3"},
                                                                  {"--fixed-dt", "0"},
                                                                  {"--fixed-dt", "1e9"},
                                                                  {"--size", "300"},
                                                                  {"--size", "0x10"},
                                                                  {"--screenshot"},
                                                                  {"--bogus"}}) {
        EXPECT_FALSE(Parse(args)) << args[0];
    }
}

// Records the life-cycle calls and, on chosen frames, pushes SDL events as the system would.
class Recorder : public AppHandler {
public:
    std::vector<std::string> calls;
    std::vector<FrameTime> frames;
    std::vector<PointerInput> pointers;

    void Start(App&) override { calls.push_back("start"); }
    void Frame(App& app, const FrameTime& t) override {
        calls.push_back("frame");
        frames.push_back(t);
        app.GetRenderer().Clear({0, 0, 1, 1});
        if (frames.size() == 1) {
            Push(SDL_APP_WILLENTERBACKGROUND);
            Push(SDL_APP_WILLENTERBACKGROUND);  // a second report changes nothing
        }
        if (frames.size() == 2) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&key);
            SDL_Event down{};
            down.type = SDL_MOUSEBUTTONDOWN;
            down.button.button = SDL_BUTTON_LEFT;
            down.button.x = 10;
            down.button.y = 20;
            SDL_PushEvent(&down);
            // The event carries no size, yet Resize is expected to report 40x80, so the size has
            // to come from the app and not from the event's data fields.
            SDL_Event resized{};
            resized.type = SDL_WINDOWEVENT;
            resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
            SDL_PushEvent(&resized);
            SDL_Event finger{};
            finger.type = SDL_FINGERUP;
            finger.tfinger.fingerId = 7;
            // SDL gives finger positions as fractions of the window: on the 40 x 80 target, 0.5
            // and 0.25 become the point 20, 20.
            finger.tfinger.x = 0.5f;
            finger.tfinger.y = 0.25f;
            SDL_PushEvent(&finger);
        }
    }
    void Pause(App&) override {
        calls.push_back("pause");
        // No Frame call comes between pause and resume, so the event that ends the pause has to be
        // pushed from here.
        Push(SDL_APP_DIDENTERFOREGROUND);
    }
    void Resume(App&) override { calls.push_back("resume"); }
    void Quit(App&) override { calls.push_back("quit"); }
    void Back(App&) override { calls.push_back("back"); }
    void Resize(App&, int w, int h) override {
        calls.push_back("resize " + std::to_string(w) + "x" + std::to_string(h));
    }
    void Pointer(App&, const PointerInput& p) override { pointers.push_back(p); }

private:
    static void Push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
};

TEST(App, HeadlessRunDrivesTheLifeCycleOnAVirtualClock) {
    AppOptions options;
    options.headless = true;
    options.frames = 4;
    options.fixedDt = 0.25;
    options.width = 40;
    options.height = 80;
    options.screenshot = std::string(PURRO_TEST_OUTPUT) + "/app_test.png";
    App app(options);
    ASSERT_TRUE(app.Init());
    EXPECT_EQ(app.SafeArea().w, 40);
    EXPECT_EQ(app.SafeArea().h, 80);
    Recorder r;
    EXPECT_EQ(app.Run(r), 0);

    // The doubled background event gives a single pause. The mouse and finger events of the second
    // frame are missing here because Pointer records them in its own list.
    EXPECT_EQ(r.calls,
              (std::vector<std::string>{"start", "frame", "pause", "resume", "frame", "back",
                                        "resize 40x80", "frame", "frame", "quit"}));
    ASSERT_EQ(r.frames.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(r.frames[i].dt, 0.25f);
        // The clock already includes the current step, so the frames read 0.25, 0.5, 0.75 and 1.0;
        // the pause after the first adds nothing.
        EXPECT_DOUBLE_EQ(r.frames[i].realTime, 0.25 * (i + 1));
    }
    ASSERT_EQ(r.pointers.size(), 2u);
    EXPECT_EQ(r.pointers[0].kind, PointerInput::Kind::Down);
    // The mouse reports the id -1, while a finger keeps the id SDL gave it.
    EXPECT_EQ(r.pointers[0].id, -1);
    EXPECT_FLOAT_EQ(r.pointers[0].position.x, 10);
    EXPECT_EQ(r.pointers[1].kind, PointerInput::Kind::Up);
    EXPECT_EQ(r.pointers[1].id, 7);
    EXPECT_FLOAT_EQ(r.pointers[1].position.x, 20);
    EXPECT_FLOAT_EQ(r.pointers[1].position.y, 20);

    SurfacePtr shot(IMG_Load(options.screenshot.c_str()));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 40);
    EXPECT_EQ(shot->h, 80);
}

TEST(App, VersionComesFromTheBuild) {
    EXPECT_STREQ(AppVersion(), PURRO_VERSION);
}

}  // namespace
}  // namespace Zorvello::Host
