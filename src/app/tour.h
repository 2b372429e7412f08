// A walk through every menu for a look at them: once the game runs, each menu opens in turn,
// settles for a second of frames and is saved as a screenshot named after it; then the sheet
// closes and the program quits.
#pragma once

#include <string>
#include <vector>

#include "controller/purro_game.h"
#include "host/app.h"

namespace Zorvello {

class MenuTour : public Host::AppHandler {
public:
    MenuTour(PurroGame& game, std::string folder);

    // Every menu of the menu table, in its order, the item page with the catalog's first item.
    static std::vector<std::string> Menus(const PurroModel& model);
    // A file name for a menu: only letters, digits, '-' and '_' (an item id never picks the
    // folder), the item page's ':' as '-'.
    static std::string FileName(const std::string& menu);

    void Start(Host::App& app) override { game_.Start(app); }
    void Frame(Host::App& app, const Host::FrameTime& time) override;
    void Pause(Host::App& app) override { game_.Pause(app); }
    void Resume(Host::App& app) override { game_.Resume(app); }
    void Quit(Host::App& app) override { game_.Quit(app); }
    void Back(Host::App& app) override { game_.Back(app); }
    void Resize(Host::App& app, int width, int height) override {
        game_.Resize(app, width, height);
    }
    void Pointer(Host::App& app, const Host::PointerInput& input) override {
        game_.Pointer(app, input);
    }

    bool Failed() const { return failed_; }

    // The pages after the menus.
    static constexpr const char* AwayPage = "away";
    static constexpr const char* HidingPage = "hiding";

private:
    void Show(const std::string& page);

    PurroGame& game_;
    std::string folder_;
    std::vector<std::string> menus_;
    std::size_t next_ = 0;
    float settled_ = 0;
    bool started_ = false;
    bool failed_ = false;
};

}  // namespace Zorvello
