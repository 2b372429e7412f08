// A started game on the headless host: 390 x 844 pixels (one pixel per canvas unit), its own
// data folder, and a wall clock the test moves by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controller/purro_game.h"
#include "host/app.h"
#include "host/log.h"
#include "host/random.h"
#include "ui/alley_view.h"
#include "ui/effects.h"
#include "ui/nav_bar.h"
#include "ui/sheet.h"

namespace Zorvello {

inline std::string TestFolder(std::string_view name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::path(PURRO_TEST_OUTPUT) / std::string(name) /
                                (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Every log line of the test, by level.
class LogCapture {
public:
    LogCapture() {
        Host::SetLogSink([this](Host::LogLevel level, std::string_view line) {
            lines.push_back({level, std::string(line)});
        });
    }
    ~LogCapture() { Host::SetLogSink({}); }
    int Count(Host::LogLevel level, std::string_view text) const {
        int n = 0;
        for (const auto& [l, line] : lines) n += l == level && line == text;
        return n;
    }
    bool Has(Host::LogLevel level, std::string_view part) const {
        for (const auto& [l, line] : lines) {
            if (l == level && line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::pair<Host::LogLevel, std::string>> lines;
};

// The first node of that name anywhere below `root` (itself included), shown or not.
inline Host::Node* Named(Host::Node* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name == name) return root;
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
        if (Host::Node* found = Named(root->Child(i), name)) return found;
    return nullptr;
}

class GameTest : public ::testing::Test {
protected:
    GameTest(int width = 390, int height = 844) {
        Host::AppOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        options.dataDir = TestFolder("data");
        dataDir = options.dataDir;
        Host::RestartJitter();
        app = std::make_unique<Host::App>(options);
        EXPECT_TRUE(app->Init());
        game = std::make_unique<PurroGame>(*app, [this] { return utcNow; });
    }
    ~GameTest() override {
        game.reset();
        app.reset();
    }

    // Builds the game at once, as a host that skips the intro does.
    void Start() {
        game->Initialize(true);
        ASSERT_TRUE(game->Model()) << "the game did not start";
    }
    void Frame(float dt) {
        realTime += dt;
        game->Frame(*app, {dt, realTime});
    }
    // A navigation tab and its dot, found by name; 0..3 are houses, boxes, upgrades, market.
    Host::Node* Tab(std::size_t i) const {
        return Layer("Bottom navigation")->Find("Tab " + NavBar::Menus[i]);
    }
    Host::Node* Dot(std::size_t i) const {
        return Layer("Bottom navigation")->Find("Dot " + NavBar::Menus[i]);
    }
    // What the gem pill shows: only the screens' refresh changes it.
    std::string GemsShown() const {
        return Named(game->Root(), "Gem pill")->Find("Text")->text->value;
    }
    // Runs frames until the screens have just had their own refresh (every 0.2 s of game time),
    // so that for the next few frames only a request refreshes them.
    void SettleRefresh(float dt = 1.0f / 60) {
        const std::string mark = std::to_string(++game->Model()->S.gems);
        for (int i = 0; i < 60 && GemsShown() != mark; ++i) Frame(dt);
    }
    // A layer of the screen by its name: "Patio interface", "Veil", "HUD", "Menu sheet", ...
    Host::Node* Layer(std::string_view name) const { return game->Root()->Find(name); }
    // The open menu's scrolling content in the sheet, or null.
    Host::Node* MenuContent() const { return Named(Layer("Menu sheet"), "Menu content"); }
    std::string SavePath() const { return dataDir + "/purro-v14.json"; }
    bool SaveExists() const { return std::filesystem::exists(SavePath()); }

    std::int64_t utcNow = 1'800'000'000;
    double realTime = 0;
    std::string dataDir;
    std::unique_ptr<Host::App> app;
    std::unique_ptr<PurroGame> game;
};

}  // namespace Zorvello
