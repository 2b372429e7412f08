#pragma once

// The alley view: the world drawn from the game state once per frame as pooled images under the
// field, one per thing, each named by its thing's id ("box 7", "junk 3", "cat 12", "cargo 12-0",
// "rival 2", "house 0", "shop", "shop-pancha", "shop-front", "shop-led", "can", "pancha"); the
// shake of the can; and the taps on the field, handed to the model. Its sources: the draw list
// (alley_view.cpp), the pooled images and the field's geometry (alley_images.cpp), the taps
// (alley_taps.cpp). The rules it follows are plain functions in world_rules.h and tap_rules.h.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/tables.h"
#include "presentation/screen.h"

namespace Zorvello {

class AlleyView final : public Screen {
public:
    using Screen::Screen;

    // Puts the pointer catcher into the field the layout has just made; the images made under
    // the old field went with it.
    void Build(Node* field) override;
    // Once per frame: the draw list built from the state, sorted back to front and brought onto
    // the pooled images.
    void Animate() override;

    // The field the alley is drawn in (null before the first layout).
    Node* Field() const { return field_; }
    // The field point under a screen pixel (field units, FieldSize).
    Point FieldTap(Host::Vec2 screen) const;
    // A field point in canvas units.
    Host::Vec2 FieldPoint(Point p) const;
    // Vertical field units that one horizontal field unit spans on screen.
    float FieldAspect() const;

    // A tap at field point p goes to the first thing that wants it (tap_rules.h).
    void Tap(Point p);
    // Lets go of the cat atlases nobody wears.
    void ReleaseCostumes();

    // What the last frame drew, and the images kept (shown and waiting hidden).
    std::size_t Drawn() const { return draws_.size(); }
    std::size_t Images() const { return world_.size(); }

private:
    using Color = Host::Color;

    // One draw request. `id` and `key` point at strings of the static tables or the caches
    // below, which live as long as the requests that use them, so equal keys are the same object
    // and nothing is copied per frame.
    struct Draw {
        const std::string* id = nullptr;
        const std::string* key = nullptr;
        Point position;  // field units: where the image's feet go
        float size = 0;  // side of the square, horizontal field units
        float sort = 0;  // lower is further back
        int frame = -1;  // atlas cell 0..15, or -1 for the whole texture
        int order = 0;   // index in this frame's list: the tie-break
        bool left = false;
        float rotation = 0;  // degrees
        Color color{1, 1, 1, 1};
    };
    // One persistent world image and the values last applied to it (canvas units).
    struct Shown {
        Node* image = nullptr;
        const std::string* key = nullptr;
        int frame = -1;
        Color color{1, 1, 1, 1};
        Host::Vec2 position;
        Host::Vec2 size;
        float scale = 0;  // the horizontal scale last applied: 1 or -1; 0 before the first
        float rotation = 0;
        std::uint64_t drawn = 0;  // the frame that last drew it
    };

    static const std::array<std::string, 7> BoxKinds;
    static const std::array<std::string, 3> ShopMoods;
    static const std::array<std::string, 4> IdPrefix;
    static const std::array<std::array<std::string, 7>, MaterialCount> BoxKeys;
    static const std::array<std::array<std::string, 4>, 3> ShopPancha;
    static const std::array<std::array<std::string, 4>, 3> RivalKeys;
    static const std::array<std::string, 5> Markets;
    static const std::array<std::string, 5> Fronts;
    static const std::array<std::string, CatClasses> Houses;
    static const std::array<std::string, CatClasses> HouseIds;
    static const std::array<std::string, 6> CanKeys;
    static const std::array<std::string, 4> Sweeps;
    static bool BySort(const Draw& a, const Draw& b);

    // `id` and `key` must outlive this frame's list (tables and caches do).
    Draw& Put(const std::string& id, const std::string& key, Point position, float size,
              float sort);
    const std::string& Id(int kind, std::int64_t id);
    const std::string& CargoId(std::int64_t helper, int n);
    const std::string& JunkKey(const std::string& item);
    const std::string& CatKey(int type, const std::string& outfit);
    // The pooled image of a request's id, made (`fresh`) the first time the id is drawn.
    Shown* Find(const Draw& d, bool& fresh);
    void Reconcile();
    void TapCan();

    Node* field_ = nullptr;
    // The can shakes from this game time: a tap that drops a box, or a box flying out of it.
    double shakeAt_ = -100;

    std::vector<Draw*> draws_;
    std::vector<std::unique_ptr<Draw>> drawPool_;
    std::unordered_map<std::string, Shown> world_;
    // The same images by the address of their id string: an id comes from a table or a cache,
    // so one id is one string for as long as the caches keep it, and finding it needs no hashing
    // of its text. Emptied with the caches and the pool.
    std::unordered_map<const std::string*, Shown*> byId_;
    std::vector<const std::string*> drawOrder_;
    // The images of drawOrder_, in its order: a frame that draws the same things in the same
    // order as the one before finds each image here without a lookup.
    std::vector<Shown*> orderShown_;
    std::vector<Node*> raised_;  // the images to move to the end of the field, in order
    std::vector<std::int64_t> pendingBoxes_;  // sorted
    std::array<std::unordered_map<std::int64_t, std::string>, 4> ids_;
    std::unordered_map<std::int64_t, std::array<std::string, 3>> cargoIds_;
    std::unordered_map<std::string, std::string> junkKeys_;
    std::array<std::unordered_map<std::string, std::string>, CatClasses> catKeys_;
    std::uint64_t drawCount_ = 0;
};

}  // namespace Zorvello
