/*
 * Keeps the player's guide progress in a file and turns the next open step into a pointing finger
 * and a text bubble over the alley. Construction settles the progress from the file or the game,
 * so the model must already hold its state by then. Build makes the nodes hidden and calls
 * Animate, which asks Guide::Next for the current step and places them again on each call. Learn
 * feeds the player's operations into the same progress, so a finished step changes what the next
 * Animate shows.
 */
#include "ui/guide.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/log.h"

namespace Zorvello {
namespace {

// Layout units.
constexpr float FingerW = 84, FingerH = 88;
// The fingertip's place across the finger's picture.
constexpr float Tip = 0.42f;
constexpr float BubbleW = 640, BubbleH = 84;
// Below this share of the field's height the hint stands above what it points at.
constexpr float Low = 0.7f;

}  // namespace

GuideHints::GuideHints(const ScreenContext& context, ISaveStorage& storage, std::string folder,
                       bool loadedGame, bool writes)
    : Screen(context),
      storage_(storage),
      path_(std::move(folder) + "/" + std::string(Guide::FileName)),
      writes_(writes) {
    // Load may call Store, so it runs in the body, once path_ and writes_ are set.
    Load(loadedGame);
}

// A readable, valid file wins and returns early. A missing, unreadable or unparsable one leads to
// the same fallback, whose result Store then puts in its place; only a file that exists is worth a
// warning.
void GuideHints::Load(bool loadedGame) {
    if (storage_.Exists(path_)) {
        std::string text;
        const StorageResult read = storage_.ReadFile(path_, text);
        if (read.ok()) {
            if (std::optional<Guide::Progress> kept = Guide::Parse(text)) {
                progress_ = *kept;
                return;
            }
        }
        Host::LogWarning("Cannot read the guide's progress " + path_ + ": " +
                         (read.ok() ? std::string("not a guide document") : read.message) +
                         "; taken from the game instead");
    }
    progress_ = loadedGame ? Guide::FromOldGame(model.S) : Guide::Progress{};
    // Kept at once, so a later start tells a new game's file from a game older than the guide.
    Store();
}

// With writes off the progress lives in memory alone. A failed write is logged and progress_ stays
// as it is, so the next stored step writes the whole document again.
void GuideHints::Store() {
    if (!writes_) return;
    const std::size_t slash = path_.rfind('/');
    if (slash != std::string::npos) storage_.CreateFolder(path_.substr(0, slash));
    if (const StorageResult r = storage_.WriteFile(path_, Guide::Document(progress_)); !r.ok())
        Host::LogError("Cannot save the guide's progress: " + r.message);
}

void GuideHints::Build(Node* patio) {
    // The field is looked up through the patio's parent, so it has to be in place before this
    // runs. Without it Animate returns early and the hint stays hidden.
    Node* field = patio->Parent() ? patio->Parent()->Find("Living patio") : nullptr;
    field_ = field ? field->Handle() : Host::NodeHandle{};

    // The help's own name, as its sheet is titled.
    Node* help = kit.Piece(patio, "ui16/corner-plate", 22, 414, 200, 46);
    help->name = "Shortcut help";
    kit.Text(help, "? CÓMO JUGAR", 10, 4, 180, 38, 26, Palette::Ink);
    kit.Tap(help, [this] { host.Open("help"); });

    hint_ = Kit::Rect("Guide hint", patio, 0, 0, 0, 0);
    finger_ = kit.Piece(hint_, "ui16/finger", 0, 0, FingerW, FingerH);
    finger_->name = "Guide finger";
    // Position and rotation both work about the fingertip, so turning the finger by 180 degrees
    // leaves the tip on its point.
    finger_->pivot = {Tip, 0};
    bubble_ = kit.Piece(hint_, "ui16/legend-chip", 0, 0, BubbleW, BubbleH, 30);
    bubble_->name = "Guide bubble";
    text_ = kit.Text(bubble_, "", 24, 6, BubbleW - 48, BubbleH - 12, 32, Palette::Ink);
    hint_->active = false;
    shown_.reset();
    Animate();
}

void GuideHints::Learn(const Operation& op, bool accepted) {
    if (Guide::Learn(progress_, op, accepted, model.S)) Store();
}

void GuideHints::Animate() {
    Node* field = field_.Get();
    if (!hint_ || !field) return;
    const std::optional<Guide::Hint> hint = Guide::Next(model, progress_);
    shown_ = hint ? std::optional(hint->step) : std::nullopt;
    hint_->active = hint.has_value();
    if (!hint) return;
    if (text_->text->value != hint->text) text_->text->value = hint->text;

    // The field point in the patio's canvas units.
    const float k = kit.Scale();
    const float fx = hint->at.x / FieldSize.x;
    const float fy = hint->at.y / FieldSize.y;
    const float x = field->position.x + fx * field->size.x;
    const float y = field->position.y + fy * field->size.y;
    // At 0.8 of the field's height the hint goes above its point, at 0.7 or less below it.
    const bool above = fy > Low;
    // The sine is shifted into 0 to 1, so the bob runs from 0 to 10 units and moves away from the
    // point, never across it.
    const float bob = model.S.reducedMotion
                          ? 0
                          : 10 * k * (0.5f + 0.5f * std::sin(static_cast<float>(model.S.time) * 6));

    finger_->rotation = above ? 180.0f : 0.0f;
    finger_->position = {x, above ? y - bob : y + bob};
    const float width = kit.Width();
    // Centred on the point but kept 8 units inside both edges: at scale 1 and width 840, x = 100
    // gives -220, clamped to 8. The width must be at least 656 units, or the clamp's bounds cross.
    const float bx = std::clamp(x - BubbleW * k / 2, 8 * k, width - (BubbleW + 8) * k);
    const float by = above ? y - (FingerH + 6 + BubbleH) * k - bob : y + (FingerH + 6) * k + bob;
    bubble_->position = {bx, by};
}

}  // namespace Zorvello
