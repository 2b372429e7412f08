#pragma once

// The first minutes' guidance over the alley: a finger that points at what to do next, with a
// line of what it is ("Guide hint", its "Guide finger" and "Guide bubble"), one step at a time
// (game/guide_rules.h); and the way to the help from the first screen ("Shortcut help"). Built
// into the patio's layer, so it hides with the corner shortcuts while a menu is open; it never
// takes a tap meant for the alley below.

#include <optional>
#include <string>

#include "presentation/guide_rules.h"
#include "presentation/screen.h"
#include "model/save_storage.h"

namespace Zorvello {

class GuideHints final : public Screen {
public:
    // Reads the progress from the guide's file in `folder`, and writes it there as steps are
    // done unless `writes` is off. Without a file, a new game starts from nothing and a loaded
    // one from what its state shows (Guide::FromOldGame).
    GuideHints(const ScreenContext& context, ISaveStorage& storage, std::string folder,
               bool loadedGame, bool writes);

    // Into the patio's layer; the field it points into is its sibling "Living patio".
    void Build(Node* patio) override;
    // Follows what the player has just done (PurroModel::Played).
    void Learn(const Operation& op, bool accepted);
    // Places the hint over what it points at, once per frame.
    void Animate() override;

    const Guide::Progress& Progress() const { return progress_; }
    // The step shown now; nothing while no hint is up.
    std::optional<Guide::Step> Shown() const { return shown_; }

private:
    void Load(bool loadedGame);
    void Store();

    ISaveStorage& storage_;
    std::string path_;
    bool writes_;
    Guide::Progress progress_;
    Host::NodeHandle field_;
    Node* hint_ = nullptr;
    Node* finger_ = nullptr;
    Node* bubble_ = nullptr;
    Node* text_ = nullptr;
    std::optional<Guide::Step> shown_;
};

}  // namespace Zorvello
