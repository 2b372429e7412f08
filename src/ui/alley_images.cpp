// The pool of world images under the field: one image per identity, touched only where its
// sprite, colour, place, size, mirroring or rotation changed, hidden when its thing is gone and
// pruned when too many wait hidden.

#include <algorithm>
#include <set>

#include "model/tables.h"
#include "presentation/art.h"
#include "presentation/world_rules.h"
#include "ui/alley_view.h"

namespace Zorvello {
namespace {

// Loaded sprites stand on their feet: centred, one eighth of their height above the bottom.
constexpr Host::Vec2 Feet{0.5f, 0.875f};
// Hidden images kept for reuse beyond those drawn; more are destroyed in one sweep.
constexpr std::size_t HiddenImages = 140;

float Squared(Host::Vec2 a, Host::Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

float Squared(Host::Color a, Host::Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

}  // namespace

float AlleyView::FieldAspect() const {
    if (!field_) return 1;
    return Alley::FieldAspect(field_->size.x, field_->size.y);
}

Host::Vec2 AlleyView::FieldPoint(Point p) const {
    const Host::Vec2 size =
        field_ ? field_->size : Host::Vec2{kit.Width(), kit.Height() - 389 * kit.Scale()};
    return {p.x * size.x / FieldSize.x, 250 * kit.Scale() + p.y * size.y / FieldSize.y};
}

void AlleyView::ReleaseCostumes() {
    std::set<std::string> keep;
    for (int c = 0; c < CatClasses; ++c)
        keep.insert(CatKey(c, model.S.equipped[static_cast<std::size_t>(c)]));
    kit.Art().ReleaseCatAtlases(keep);
}

AlleyView::Shown* AlleyView::Find(const Draw& d, bool& fresh) {
    auto known = byId_.find(d.id);
    if (known != byId_.end()) return known->second;
    auto it = world_.find(*d.id);
    if (it == world_.end()) {
        fresh = true;
        // Named by its thing, so a test finds the image of "cat 12" among the field's.
        Node* image = field_->AddChild(*d.id);
        image->GetImage().color = Palette::Paper;
        image->size = {1, 1};
        image->pivot = Feet;
        image->raycast = false;
        Shown created;
        created.image = image;
        it = world_.emplace(*d.id, created).first;
    }
    byId_.emplace(d.id, &it->second);
    return &it->second;
}

void AlleyView::Reconcile() {
    ++drawCount_;
    Node* const field = field_;
    const float sx = field->size.x / FieldSize.x;
    const float sy = field->size.y / FieldSize.y;

    bool reorder = draws_.size() != drawOrder_.size();
    for (std::size_t i = 0; !reorder && i < draws_.size(); ++i)
        reorder = draws_[i]->id != drawOrder_[i];
    if (reorder) {
        drawOrder_.clear();
        orderShown_.clear();
        for (const Draw* d : draws_) drawOrder_.push_back(d->id);
    }

    raised_.clear();
    for (std::size_t i = 0; i < draws_.size(); ++i) {
        const Draw* d = draws_[i];
        bool fresh = false;
        if (reorder) orderShown_.push_back(Find(*d, fresh));
        Shown& shown = *orderShown_[i];
        shown.drawn = drawCount_;
        Node* image = shown.image;
        if (!image->active) image->active = true;
        // Keys come from tables and caches, so the same key is the same string.
        if (d->key != shown.key || d->frame != shown.frame) {
            image->GetImage().sprite = kit.Art().Get(*d->key, d->frame);
            shown.key = d->key;
            shown.frame = d->frame;
        }
        if (fresh || Squared(d->color, shown.color) >= 1e-10f) {
            image->GetImage().color = d->color;
            shown.color = d->color;
        }
        if (fresh || reorder) raised_.push_back(image);
        const Host::Vec2 position{sx * d->position.x, sy * d->position.y};
        if (fresh || Squared(position, shown.position) >= 1e-10f) {
            image->position = position;
            shown.position = position;
        }
        const Host::Vec2 size{sx * d->size, sx * d->size};
        if (fresh || size.x != shown.size.x || size.y != shown.size.y) {
            image->size = size;
            shown.size = size;
        }
        const float scale = d->left ? -1.0f : 1.0f;
        if (scale != shown.scale) {
            image->scale = {scale, 1};
            shown.scale = scale;
        }
        if (fresh || d->rotation != shown.rotation) {
            image->rotation = d->rotation;
            shown.rotation = d->rotation;
        }
    }

    // One pass over the field's children: moving ~500 images one at a time cost the most of
    // the game's own frame whenever the order changed.
    field->MoveToEnd(raised_);

    // The same things as the frame before, in the same order: what is not drawn was hidden then,
    // and the pool has not grown.
    if (!reorder) return;

    for (auto& [id, shown] : world_)
        if (shown.drawn != drawCount_ && shown.image->active) shown.image->active = false;

    // Too many images wait hidden: destroy them all and start the id caches afresh.
    if (world_.size() > draws_.size() + HiddenImages) {
        std::erase_if(world_, [&](auto& entry) {
            if (entry.second.drawn == drawCount_) return false;
            entry.second.image->Destroy();
            return true;
        });
        for (auto& cache : ids_) cache.clear();
        cargoIds_.clear();
        byId_.clear();
        // The order held ids of the caches just emptied.
        drawOrder_.clear();
        orderShown_.clear();
    }
}

}  // namespace Zorvello
