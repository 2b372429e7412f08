#include "app/tour.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "host/log.h"
#include "ui/menus.h"

namespace Zorvello {

// The tour only looks: the game it runs never writes its save, whatever the pages do to it.
MenuTour::MenuTour(PurroGame& game, std::string folder) : game_(game), folder_(std::move(folder)) {
    game_.SetSaveWrites(false);
}

std::vector<std::string> MenuTour::Menus(const PurroModel& model) {
    // The item page shows the first item the player has found, as the album opens it; with none
    // found, the first of the catalog, which the page shows as the album's unknown card.
    const std::vector<JunkDef>& items = model.Catalog.items;
    const auto found = std::find_if(items.begin(), items.end(), [&](const JunkDef& item) {
        return std::find(model.S.album.begin(), model.S.album.end(), item.id) !=
               model.S.album.end();
    });
    std::vector<std::string> menus;
    for (const MenuEntry& entry : MenuTable()) {
        if (!entry.takesArgument) {
            menus.emplace_back(entry.name);
        } else if (!items.empty()) {
            menus.push_back(std::string(entry.name) + ":" +
                            (found != items.end() ? found : items.begin())->id);
        }
    }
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
    if (!game_.Model() || game_.Held() || game_.Intro()) return;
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
        menus_ = Menus(*game_.Model());
        Host::LogInfo("PURRO_TOUR " + std::to_string(menus_.size()) + " menus into " + folder_);
        menus_.push_back(AwayPage);
        menus_.push_back(HidingPage);
        game_.CloseAway(false);  // a saved game's own time away would cover every menu
        Show(menus_[0]);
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
        Show(menus_[next_]);
        return;
    }
    game_.CloseAway(false);
    game_.Open("");
    app.RequestQuit();
}

// A menu, or one of the two pages after them: the card after a day away and the alley while
// rivals keep every cat hidden.
void MenuTour::Show(const std::string& page) {
    if (page == AwayPage) {
        game_.Open("");
        game_.Model()->CatchUp(86400);
        game_.Refresh();
        game_.ShowAway(game_.Model()->LastCatchUp);
        return;
    }
    if (page == HidingPage) {
        game_.CloseAway(false);
        // A day away mostly ends with every cat hidden; where a truce kept them out, rivals come.
        PurroModel& m = *game_.Model();
        m.S.shieldUntil = std::min(m.S.shieldUntil, m.S.time);
        m.S.guardUntil = std::min(m.S.guardUntil, m.S.time);
        for (int i = 0; i < 3000 && !m.AllHiding(); ++i) {
            if (m.ActiveRivals() < 5 && i % 50 == 0) m.StartRival();
            m.Tick(0.1f);
        }
        game_.Refresh();
        return;
    }
    game_.Open(page);
}

}  // namespace Zorvello
