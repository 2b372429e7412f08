#pragma once

// The parametric side-view cat: a style (size, build, coat) and a pose per atlas cell. Drawn in
// cat units with the feet centred on (0, 0) and y growing downward; the caller places and scales
// it. The drawing reports anchor points so that outfits and props follow every pose.

#include <functional>

#include "canvas.h"

namespace Zorvello::Art {

struct Pt {
    double x = 0, y = 0;
};
inline Pt operator+(Pt a, Pt b) {
    return {a.x + b.x, a.y + b.y};
}
inline Pt operator-(Pt a, Pt b) {
    return {a.x - b.x, a.y - b.y};
}
inline Pt operator*(Pt a, double s) {
    return {a.x * s, a.y * s};
}
inline Pt Lerp(Pt a, Pt b, double t) {
    return a + (b - a) * t;
}

enum class Coat { Solid, Tabby, Tuxedo, Spotted, Calico };

struct CatStyle {
    double scale = 1;  // cat units to pixels of a 256 cell
    double bodyLen = 48, hipR = 16, chestR = 18, belly = 0;
    double legLen = 36, legW = 10, armW = 9;
    double headR = 22, earSize = 1;
    double tailLen = 46, tailW = 7;
    Coat coat = Coat::Solid;
    Rgb fur, furDark, light, eye;
    bool glowEyes = false;  // eyes that shine (the mutant)
    bool scar = false;      // a scar across the brow and a notched ear
    bool rim = false;       // a light halo so that a dark coat reads on dark ground
};

enum class Eyes { Open, Closed, Angry, Scared };

struct CatPose {
    double upright = 0;                    // 0 on four legs, 1 standing on the hind legs
    double lean = 0;                       // extra torso tilt forward (radians)
    double bob = 0;                        // body lift above the standing height
    double frontSwing = 0, backSwing = 0;  // walk: near-leg stride (far legs opposite)
    bool armsFree = false;                 // front limbs reach for the paw targets below
    Pt nearPaw, farPaw;                    // relative to the shoulder
    double headTilt = 0;
    double tailAngle = 0;
    double tailPuff = 1;
    Eyes eyes = Eyes::Open;
    bool mouthOpen = false;
    double boxLift = -1;  // lifting: the box's height in [0, 1]; negative for none
    bool impact = false;  // strike: an impact burst at the near paw
    double crouch = 0;    // hind legs bent this much (lowers the hips)
    double armReach = 1;  // front limb length against the hind legs'
};

// Where an outfit or a prop attaches, in the same cat units.
struct CatAnchors {
    Pt head;
    double headR = 0, headAngle = 0;
    Pt neck, back, chest, hip, shoulder;
    double torsoAngle = 0;  // 0 horizontal facing right, -pi/2 upright
    Pt eyeNear, eyeFar, nose;
    Pt nearPaw, farPaw;
    double upright = 0;
};

enum class CatLayer { Back, Body, Neck, Head, Front };

// Draws extra parts at a layer: Back behind the cat, Body over the torso, Neck over the chin,
// Head over the head, Front over the near arm.
using CatDecor = std::function<void(cairo_t*, CatLayer, const CatAnchors&)>;

const CatStyle& ClassStyle(int cls);
CatPose CellPose(int cell);  // the 16 cells: walk, lift, hit, fight
CatPose PortraitPose();

// Draws the cat with the current cairo transform (cat units), returns its anchors.
CatAnchors DrawCat(cairo_t* cr, const CatStyle& style, const CatPose& pose,
                   const CatDecor& decor = {});

// Draws a cat into a 256 cell of `cr` at its origin: feet at (128, 224), a ground shadow under
// them and the light halo of dark coats.
void DrawCatCell(cairo_t* cr, const CatStyle& style, const CatPose& pose, const CatDecor& decor,
                 double extraScale = 1);

// The small cardboard carton a cat lifts, centred on (cx, cy), side `s`.
void DrawCarton(cairo_t* cr, double cx, double cy, double s);
// A spiky impact burst.
void DrawBurst(cairo_t* cr, double cx, double cy, double r, int spikes = 9);

inline constexpr double CatOutline = 3.6;

}  // namespace Zorvello::Art
