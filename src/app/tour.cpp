#include "app/tour.h"

#include <filesystem>
#include <system_error>

#include "host/log.h"

namespace Zorvello {

MenuTour::MenuTour(PurroGame& game, std::string folder) : game_(game), folder_(std::move(folder)) {}

std::vector<std::string> MenuTour::Menus(const PurroModel& model) {
    std::vector<std::string> menus{"houses", "boxes", "upgrades", "market",
                                   "events", "wheel", "settings", "album"};
    if (!model.Catalog.items.empty()) menus.push_back("item:" + model.Catalog.items.front().id);
    menus.push_back("outfits");
    menus.push_back("help");
    return menus;
}

std::string MenuTour::FileName(const std::string& menu) {
    std::string name;
    for (const char ch : menu) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                           (ch >= '0' && ch <= '9') || ch == '-' || ch == '_';
        name += plain ? ch : ch == ':' ? '-' : '_';
    }
    return name + ".png";
}

void MenuTour::Frame(Host::App& app, const Host::FrameTime& time) {
    game_.Frame(app, time);
    // The tour starts once the intro has handed the game over.
    if (!game_.Model || game_.Held || game_.intro) return;
    if (!started_) {
        started_ = true;
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        if (error) {
            Host::LogError("Cannot write the tour into " + folder_ + ": " + error.message());
            failed_ = true;
            app.RequestQuit();
            return;
        }
        menus_ = Menus(*game_.Model);
        Host::LogInfo("PURRO_TOUR " + std::to_string(menus_.size()) + " menus into " + folder_);
        game_.Open(menus_[0]);
        return;
    }
    settled_ += time.dt;
    if (settled_ < 1) return;
    const std::string file = (std::filesystem::path(folder_) / FileName(menus_[next_])).string();
    if (!app.GetRenderer().SaveScreenshot(file)) {
        Host::LogError("Cannot write the screenshot " + file);
        failed_ = true;
    }
    settled_ = 0;
    if (++next_ < menus_.size()) {
        game_.Open(menus_[next_]);
        return;
    }
    game_.Open("");
    app.RequestQuit();
}

}  // namespace Zorvello
