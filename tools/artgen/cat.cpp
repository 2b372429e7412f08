/*
 * Draws a cat from a style and a pose, using coordinates where the ground is y = 0, up is negative
 * and the cat faces +x. Build turns the pose into joint and paw positions, and DrawCat clamps the
 * paws to the limbs' reach, finds the knees and paints from back to front. Between those steps it
 * calls the optional decor callback with the anchor points, so the order of the calls decides what
 * covers what. DrawCatCell renders the whole cat into its own layer and places it, with its ground
 * shadow, in a 256 x 256 cell.
 */
#include "cat.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "cat_parts.h"

namespace Zorvello::Art {

namespace {

constexpr double O = CatOutline;
constexpr double AtlasFeetLine = 226;

double Len(Pt p) {
    return std::hypot(p.x, p.y);
}

// The middle joint of a two-part limb from a to b; bend picks the side it folds to.
Pt Joint(Pt a, Pt b, double l1, double l2, double bend) {
    Pt d = b - a;
    // The minimum keeps the divisions below finite; if both ends coincide, the joint lands on a.
    double dist = std::max(Len(d), 1e-6);
    if (dist >= l1 + l2) return a + d * (l1 / (l1 + l2));
    // Law of cosines: x is how far along the line a to b the joint lies, h how far off it. With
    // both parts 10 long and the ends 12 apart, x is 6 and h is 8. The max covers ends too close
    // together for unequal parts, where the root would go negative.
    double x = (l1 * l1 - l2 * l2 + dist * dist) / (2 * dist);
    double h = std::sqrt(std::max(0.0, l1 * l1 - x * x));
    Pt dir = d * (1 / dist);
    // With bend 1, a limb pointing straight down folds towards -x, the tail side; -1 mirrors it.
    Pt perp{-dir.y * bend, dir.x * bend};
    return a + dir * x + perp * h;
}

// A joint that never folds below the ground: the other fold is taken, or it is lifted.
Pt JointAboveGround(Pt a, Pt b, double l1, double l2, double bend, double floor) {
    // A larger y is lower on screen. The mirrored fold is taken only if it is higher, and the
    // final clamp may change the drawn lengths of the two parts slightly, which is harmless
    // because Limb just joins the points with lines.
    Pt j = Joint(a, b, l1, l2, bend);
    if (j.y <= floor) return j;
    Pt other = Joint(a, b, l1, l2, -bend);
    if (other.y < j.y) j = other;
    j.y = std::min(j.y, floor);
    return j;
}

// The paw end of a limb, clamped to its reach.
Pt Reach(Pt a, Pt target, double reach) {
    // A target 50 away with a reach of 40 is pulled in along the same line to 80% of the way.
    Pt d = target - a;
    double dist = Len(d);
    return dist <= reach ? target : a + d * (reach / dist);
}

// Strokes one path several times, each narrower than the last: ink, then an optional light edge,
// then fur. What stays visible of each wider stroke forms the outline, with no separate contour to
// compute. An edge with alpha 0 leaves out that layer.
void Limb(cairo_t* cr, Pt a, Pt knee, Pt paw, double w, Rgb fur, Rgb pawColor, Rgb edge) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto path = [&] {
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, knee.x, knee.y);
        cairo_line_to(cr, paw.x, paw.y);
    };
    path();
    cairo_set_line_width(cr, w + 2 * O);
    SetColor(cr, Ink);
    cairo_stroke(cr);
    if (edge.a > 0) {
        path();
        cairo_set_line_width(cr, w);
        SetColor(cr, edge);
        cairo_stroke(cr);
    }
    path();
    // 3.2 less width leaves 1.6 of the light edge showing on each side.
    cairo_set_line_width(cr, edge.a > 0 ? w - 3.2 : w);
    SetColor(cr, fur);
    cairo_stroke(cr);
    // The ellipse is centred 0.05 w above the paw point and is 0.5 w in half height, so its bottom
    // lies 0.45 w below that point. Build lifts grounded paws by that much plus a share of the
    // outline, so the two must change together.
    Ellipse(cr, paw.x + w * 0.15, paw.y - w * 0.05, w * 0.72, w * 0.5);
    FillStroke(cr, pawColor, Ink, O * 0.8);
}

// A capsule around two circles (hip and chest): the torso outline.
void TorsoPath(cairo_t* cr, Pt c1, double r1, Pt c2, double r2) {
    Pt d = c2 - c1;
    double dist = std::max(Len(d), 1e-3);
    double base = std::atan2(d.y, d.x);
    // phi is the angle at which the straight sides touch both circles; equal radii give a right
    // angle and two half circles. When one circle contains the other, the clamp turns one arc into
    // nothing and the other into a full circle. Cairo joins the arcs with lines, which become the
    // sides.
    double phi = std::acos(std::clamp((r1 - r2) / dist, -1.0, 1.0));
    cairo_new_sub_path(cr);
    cairo_arc(cr, c2.x, c2.y, r2, base - phi, base + phi);
    cairo_arc(cr, c1.x, c1.y, r1, base + phi, base + 2 * M_PI - phi);
    cairo_close_path(cr);
}

// Joint positions before any reach limit is applied. u is the unit vector from hip to shoulder,
// and down is perpendicular to it on the belly side; both must be recomputed whenever angle
// changes.
struct Skeleton {
    Pt hip, shoulder, head, u, down;
    double angle = 0;
    Pt feet[4];  // near front, far front, near back, far back (paws)
    Pt carton;
    double cartonSide = 0;
};

Skeleton Build(const CatStyle& s, const CatPose& p) {
    Skeleton k;
    double t = std::clamp(p.upright, 0.0, 1.0);
    // A crouch lowers the hips, never so far that the haunch meets the ground.
    double hipH = std::max(s.legLen * (0.86 - 0.32 * p.crouch), s.hipR + 6) + p.bob;
    // Blends from almost level on four legs (-0.07) to about -77 degrees upright (-1.35), then
    // adds the lean. Negative angles raise the shoulder.
    k.angle = (-0.07) * (1 - t) + (-M_PI / 2 + 0.22) * t + p.lean;
    k.u = {std::cos(k.angle), std::sin(k.angle)};
    // A quarter turn of u: for a level spine it points at the ground, for an upright one towards
    // +x, the cat's front. Markings and belly can thus be placed the same way in both stances.
    k.down = {-k.u.y, k.u.x};
    k.hip = {(-s.bodyLen / 2) * (1 - t) + (-4) * t, -hipH};
    k.shoulder = k.hip + k.u * s.bodyLen;
    // Leaning forward never pushes the chest into the ground.
    double lowest = -(s.chestR + O + 2);
    // Solves for the spine angle that puts the shoulder exactly at the lowest allowed height,
    // keeping bodyLen. asin stays within a quarter turn either way, so the chest never flips
    // behind the hip. If the hip is too far away for that height, the clamp leaves the spine
    // vertical.
    if (k.shoulder.y > lowest) {
        k.angle = std::asin(std::clamp((lowest - k.hip.y) / s.bodyLen, -1.0, 1.0));
        k.u = {std::cos(k.angle), std::sin(k.angle)};
        k.down = {-k.u.y, k.u.x};
        k.shoulder = k.hip + k.u * s.bodyLen;
    }
    Pt quadHead{s.headR * 0.6, -(s.chestR * 0.5 + s.headR * 0.72)};
    Pt upHead{s.headR * 0.22 + 3, -(s.chestR * 0.3 + s.headR * 0.98)};
    k.head = k.shoulder + Lerp(quadHead, upHead, t);
    // Hind paws: a stride on four legs, a steady stance upright.
    double stance = 8 * t;
    // Paws are drawn around their end point: lift it so the paw's sole touches the ground.
    double sole = -(s.legW * 0.45 + O * 0.45);
    // The two hind paws swing in opposite directions, and the one swung backwards is raised by 5.
    // With a swing of 0.2 and legs of 40, the near paw goes 8 forward and the far one 8 back.
    // Below 0.01 either way both stay on the ground, so a standing cat has no raised paw.
    k.feet[2] = {k.hip.x + stance + p.backSwing * s.legLen, sole};
    k.feet[3] = {k.hip.x - stance - p.backSwing * s.legLen, sole};
    if (p.backSwing > 0.01) k.feet[3].y += -5;
    if (p.backSwing < -0.01) k.feet[2].y += -5;
    // A negative boxLift means no carton. Otherwise the carton wins over armsFree, and both front
    // paws are placed relative to it so they follow as it rises.
    if (p.boxLift >= 0) {
        // A chest radius of 20 gives a side of 31; at lift 0 its centre is at -20.5, so the bottom
        // edge hangs 5 above the ground.
        k.cartonSide = 22 + s.chestR * 0.45;
        // Gripped just off the ground in the first frame, so the paws, not the carton, stand.
        Pt ground{k.shoulder.x + s.chestR + k.cartonSide * 0.45, -k.cartonSide / 2 - 5};
        Pt over{k.head.x + 2, k.head.y - s.headR * 1.15 - k.cartonSide / 2};
        k.carton = Lerp(ground, over, std::clamp(p.boxLift, 0.0, 1.0));
        k.feet[0] = k.carton + Pt{-k.cartonSide * 0.05, k.cartonSide * 0.32};
        k.feet[1] = k.carton + Pt{-k.cartonSide * 0.42, k.cartonSide * 0.12};
    } else if (p.armsFree) {
        // nearPaw and farPaw are offsets from the shoulder, so free arms move along with the body.
        k.feet[0] = k.shoulder + p.nearPaw;
        k.feet[1] = k.shoulder + p.farPaw;
    } else {
        double frontSole = -(s.armW * 0.45 + O * 0.45);
        k.feet[0] = {k.shoulder.x + p.frontSwing * s.legLen, frontSole};
        k.feet[1] = {k.shoulder.x - p.frontSwing * s.legLen, frontSole};
        if (p.frontSwing > 0.01) k.feet[1].y += -5;
        if (p.frontSwing < -0.01) k.feet[0].y += -5;
    }
    return k;
}

// Rotates a head-local point, then moves it to the head. This matches the translate and rotate
// that DrawCat applies around DrawHead, so anchors and drawn features agree.
Pt ToWorld(Pt head, double angle, Pt local) {
    double c = std::cos(angle), s = std::sin(angle);
    return {head.x + local.x * c - local.y * s, head.y + local.x * s + local.y * c};
}

// Clipping to the torso capsule lets stripes and patches run past its edge without spilling onto
// the outline. The belly bulge outside the capsule gets no markings here.
void CoatOnTorso(cairo_t* cr, const CatStyle& s, const Skeleton& k) {
    cairo_save(cr);
    TorsoPath(cr, k.hip, s.hipR, k.shoulder, s.chestR);
    cairo_clip(cr);
    if (s.coat == Coat::Tabby) {
        // Five bands between 0.05 and 0.93 of the way from hip to shoulder, each running from the
        // back down to the belly.
        for (int i = 0; i < 5; ++i) {
            Pt c = Lerp(k.hip, k.shoulder, 0.05 + 0.22 * i) + k.down * -(s.hipR * 0.9);
            StrokeLine(cr, c + k.u * 3, c + k.down * (s.hipR * 1.1) - k.u * 2, s.hipR * 0.28,
                       s.furDark);
        }
    } else if (s.coat == Coat::Spotted) {
        for (int i = 0; i < 4; ++i) {
            Pt c = Lerp(k.hip, k.shoulder, 0.1 + 0.27 * i) +
                   k.down * (-(s.hipR * 0.35) + (i % 2) * s.hipR * 0.5);
            Ellipse(cr, c.x, c.y, s.hipR * 0.32, s.hipR * 0.24);
        }
        SetColor(cr, s.furDark);
        cairo_fill(cr);
    } else if (s.coat == Coat::Calico) {
        Pt c = Lerp(k.hip, k.shoulder, 0.3) + k.down * -(s.hipR * 0.5);
        Ellipse(cr, c.x, c.y, s.hipR * 0.9, s.hipR * 0.6);
        SetColor(cr, Hex(0xD9822B));
        cairo_fill(cr);
        c = Lerp(k.hip, k.shoulder, 0.75) + k.down * -(s.hipR * 0.6);
        Ellipse(cr, c.x, c.y, s.hipR * 0.6, s.hipR * 0.5);
        SetColor(cr, Hex(0x3B3130));
        cairo_fill(cr);
    }
    // The lighter chest and belly (the tuxedo's white shirt front).
    Pt chest = k.shoulder + k.down * (s.chestR * 0.75) + k.u * (s.chestR * 0.35);
    // Chest and belly ellipses share one path and one fill, so they merge without a seam.
    Ellipse(cr, chest.x, chest.y, s.chestR * (s.coat == Coat::Tuxedo ? 0.85 : 0.6),
            s.chestR * (s.coat == Coat::Tuxedo ? 0.85 : 0.6));
    Pt belly = Lerp(k.hip, k.shoulder, 0.5) + k.down * (s.hipR * 0.95 + s.belly * 0.6);
    Ellipse(cr, belly.x, belly.y, s.bodyLen * 0.38, s.hipR * 0.45 + s.belly * 0.5);
    SetColor(cr, s.light);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void DrawCarton(cairo_t* cr, double cx, double cy, double s) {
    RoundRect(cr, cx - s / 2, cy - s / 2, s, s, s * 0.08);
    FillStroke(cr, Cardboard, Ink, O * 0.8);
    cairo_rectangle(cr, cx - s * 0.12, cy - s / 2 + 1.5, s * 0.24, s * 0.35);
    SetColor(cr, Hex(0xE8D3A8));
    cairo_fill(cr);
    StrokeLine(cr, {cx - s / 2 + 2, cy - s * 0.12}, {cx + s / 2 - 2, cy - s * 0.12}, 1.6,
               Darker(Cardboard, 0.3));
}

void DrawBurst(cairo_t* cr, double cx, double cy, double r, int spikes) {
    // The first pass draws the outlined star, the second a pale copy at 55% size. Points alternate
    // between full and half radius, so 6 spikes take 12 points, 30 degrees apart.
    for (int pass = 0; pass < 2; ++pass) {
        double rr = pass ? r * 0.55 : r;
        for (int i = 0; i < spikes * 2; ++i) {
            double a = -M_PI / 2 + i * M_PI / spikes;
            double d = (i % 2) ? rr * 0.5 : rr;
            if (i == 0)
                cairo_move_to(cr, cx + std::cos(a) * d, cy + std::sin(a) * d);
            else
                cairo_line_to(cr, cx + std::cos(a) * d, cy + std::sin(a) * d);
        }
        cairo_close_path(cr);
        if (pass == 0)
            FillStroke(cr, Mustard, Ink, O * 0.8);
        else {
            SetColor(cr, Hex(0xFFF6D8));
            cairo_fill(cr);
        }
    }
}

// Expects the origin of cr on the ground under the cat and returns the anchor points handed to the
// decor. Moving any drawing step also changes what it covers, including the decor painted between
// the steps.
CatAnchors DrawCat(cairo_t* cr, const CatStyle& s, const CatPose& p, const CatDecor& decor) {
    Skeleton k = Build(s, p);
    CatAnchors a;
    a.headR = s.headR;
    a.headAngle = p.headTilt + (p.upright > 0.5 ? 0.0 : -0.05);
    a.head = k.head;
    a.hip = k.hip;
    a.shoulder = k.shoulder;
    a.torsoAngle = k.angle;
    a.upright = p.upright;
    a.neck = Lerp(k.shoulder, k.head, 0.4) + Pt{s.headR * 0.15, 0};
    a.back = Lerp(k.hip, k.shoulder, 0.45) + k.down * -(s.hipR * 0.95);
    a.chest = k.shoulder + k.down * (s.chestR * 0.5) + k.u * (s.chestR * 0.4);
    a.eyeNear = ToWorld(k.head, a.headAngle, {s.headR * 0.46, -s.headR * 0.1});
    a.eyeFar = ToWorld(k.head, a.headAngle, {s.headR * 0.02, -s.headR * 0.12});
    a.nose = ToWorld(k.head, a.headAngle, {s.headR * 0.94, s.headR * 0.16});
    // Both halves of a limb are equally long, so its reach is twice one half. armReach stretches
    // only the front limbs: legs of 40 with 1.2 give arm halves of 24 and a reach of 48.
    double hl = s.legLen * 0.5, al = s.legLen * 0.5 * p.armReach;
    // The far limbs start slightly behind and above the near ones, which together with their
    // darker fur gives depth.
    Pt shoulderFar = k.shoulder + k.u * -3 + Pt{-2, -2};
    Pt hipFar = k.hip + Pt{-3, -2};
    // Clamped before the joints are computed, so each limb ends exactly at a paw it can reach. The
    // carton stays where Build put it, even if a paw falls short.
    Pt paws[4] = {Reach(k.shoulder, k.feet[0], 2 * al), Reach(shoulderFar, k.feet[1], 2 * al),
                  Reach(k.hip, k.feet[2], 2 * hl), Reach(hipFar, k.feet[3], 2 * hl)};
    a.nearPaw = paws[0];
    a.farPaw = paws[1];
    const double frontBend = 1;
    Rgb farFur = Darker(s.fur, 0.28);
    Rgb pawLight = s.coat == Coat::Tuxedo ? s.light : Lighter(s.fur, 0.25);
    Rgb farPaw = Darker(pawLight, 0.25);
    Rgb edge = s.rim ? Lighter(s.fur, 0.4) : Rgb{0, 0, 0, 0};
    Rgb farEdge = s.rim ? Lighter(farFur, 0.35) : Rgb{0, 0, 0, 0};
    // Captures the anchors by reference, so each layer sees their values at the time of its call.
    // An empty decor is skipped.
    auto call = [&](CatLayer l) {
        if (decor) decor(cr, l, a);
    };

    call(CatLayer::Back);
    // Far limbs, then the tail, behind the torso.
    Limb(cr, hipFar, JointAboveGround(hipFar, paws[3], hl, hl, 1, -s.legW), paws[3], s.legW * 0.95,
         farFur, farPaw, farEdge);
    Limb(cr, shoulderFar, JointAboveGround(shoulderFar, paws[1], al, al, frontBend, -s.armW),
         paws[1], s.armW * 0.95, farFur, farPaw, farEdge);
    {
        // The tail is one curve whose points are fractions of its length, relative to its base. A
        // 50 long tail ends 49 above the base on four legs and 30 above it upright; tailAngle then
        // turns the whole curve around the base.
        double t = std::clamp(p.upright, 0.0, 1.0), L = s.tailLen;
        Pt base = k.hip + k.u * -(s.hipR * 0.6) + k.down * -(s.hipR * 0.25);
        Pt c1 = Lerp({-L * 0.45, -L * 0.05}, {-L * 0.55, L * 0.1}, t);
        Pt c2 = Lerp({-L * 0.8, -L * 0.55}, {-L * 0.95, -L * 0.15}, t);
        Pt end = Lerp({-L * 0.55, -L * 0.98}, {-L * 0.85, -L * 0.6}, t);
        double ca = std::cos(p.tailAngle), sa = std::sin(p.tailAngle);
        auto rot = [&](Pt q) { return base + Pt{q.x * ca - q.y * sa, q.x * sa + q.y * ca}; };
        Pt q1 = rot(c1), q2 = rot(c2), q3 = rot(end);
        double w = s.tailW * p.tailPuff;
        auto path = [&] {
            cairo_move_to(cr, base.x, base.y);
            cairo_curve_to(cr, q1.x, q1.y, q2.x, q2.y, q3.x, q3.y);
        };
        path();
        cairo_set_line_width(cr, w + 2 * O);
        SetColor(cr, Ink);
        cairo_stroke(cr);
        path();
        cairo_set_line_width(cr, w);
        SetColor(cr, s.fur);
        cairo_stroke(cr);
        if (s.coat == Coat::Tabby || s.coat == Coat::Spotted) {
            path();
            // Butt caps are needed: round ones would add 0.45 w to both ends of every dash and
            // shrink the 1.1 w gaps to 0.2 w. Dash and cap are reset afterwards because later
            // strokes use the same context.
            double dash[2] = {w * 0.7, w * 1.1};
            cairo_set_dash(cr, dash, 2, w * 0.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            cairo_set_line_width(cr, w * 0.9);
            SetColor(cr, s.furDark);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        }
        if (s.coat == Coat::Tuxedo || s.coat == Coat::Calico) {
            cairo_arc(cr, q3.x, q3.y, w * 0.5, 0, 2 * M_PI);
            SetColor(cr, s.light);
            cairo_fill(cr);
        }
    }
    // Torso: hip, chest and belly outlined as one shape.
    {
        Pt belly = Lerp(k.hip, k.shoulder, 0.48) + k.down * (s.hipR * 0.25 + s.belly * 0.4);
        double rx = s.bodyLen * 0.42, ry = s.hipR * 0.65 + s.belly * 0.8;
        // The belly never sinks below the paws, however low the pose.
        double reach = std::hypot(rx * std::sin(k.angle), ry * std::cos(k.angle));
        // reach is the vertical half extent of the rotated ellipse, so sink is how far its lowest
        // point drops below the limit. Flattening is tried first, up to half of ry, and lifting
        // makes up the rest. For a level torso with ry 20 and sink 14, ry shrinks to 10 and the
        // belly rises by 4.
        double sink = belly.y + reach - (-O);
        if (sink > 0) {
            double cut = std::min(sink, ry * 0.5);
            ry -= cut / std::max(0.2, std::abs(std::cos(k.angle)));
            belly.y -= std::max(0.0, sink - cut);
        }
        // Capsule and belly go into one path. Stroking it at twice the outline width and then
        // filling it hides every line inside the union, so only the outer contour remains, O wide.
        auto path = [&] {
            TorsoPath(cr, k.hip, s.hipR, k.shoulder, s.chestR);
            cairo_save(cr);
            cairo_translate(cr, belly.x, belly.y);
            cairo_rotate(cr, k.angle);
            cairo_scale(cr, rx, ry);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
        };
        path();
        cairo_set_line_width(cr, 2 * O);
        SetColor(cr, Ink);
        cairo_stroke(cr);
        path();
        SetColor(cr, s.fur);
        cairo_fill(cr);
        CoatOnTorso(cr, s, k);
        if (s.belly > 4) {
            cairo_save(cr);
            cairo_translate(cr, belly.x, belly.y);
            cairo_rotate(cr, k.angle);
            cairo_scale(cr, rx * 0.72, ry * 0.7);
            // The patch is shifted down by 0.22 of its own radius, so its lowest point lies at
            // 1.22 * 0.7 = 0.85 of ry and fur still shows below it.
            cairo_arc(cr, 0, 0.22, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            SetColor(cr, s.light);
            cairo_fill(cr);
        }
    }
    // Near hind leg with its haunch.
    {
        Pt knee = JointAboveGround(k.hip, paws[2], hl, hl, 1, -s.legW);
        Limb(cr, k.hip, knee, paws[2], s.legW, s.fur, pawLight, edge);
        Pt h = k.hip + Pt{1, 2};
        // Drawn over the top of the leg, so the limb seems to grow out of the thigh.
        Ellipse(cr, h.x, h.y, s.hipR * 0.72, s.hipR * 0.85);
        FillStroke(cr, s.fur, Ink, O * 0.8);
        if (edge.a > 0) {
            Ellipse(cr, h.x, h.y, s.hipR * 0.72 - 1.2, s.hipR * 0.85 - 1.2);
            cairo_set_line_width(cr, 2.2);
            SetColor(cr, edge);
            cairo_stroke(cr);
        }
        if (s.coat == Coat::Tabby) {
            StrokeLine(cr, h + Pt{-s.hipR * 0.4, -s.hipR * 0.3},
                       h + Pt{s.hipR * 0.3, -s.hipR * 0.1}, s.hipR * 0.18, s.furDark);
        }
    }
    call(CatLayer::Body);
    // Raised overhead, the carton goes behind the head so that hats stay in sight.
    bool overhead = p.boxLift >= 0.8;
    if (overhead) DrawCarton(cr, k.carton.x, k.carton.y, k.cartonSide);
    cairo_save(cr);
    cairo_translate(cr, k.head.x, k.head.y);
    cairo_rotate(cr, a.headAngle);
    DrawHead(cr, s, p, a);
    cairo_restore(cr);
    // Neckwear goes over the chin, so the head does not hide it.
    call(CatLayer::Neck);
    a.eyeNear = ToWorld(k.head, a.headAngle, a.eyeNear);
    a.eyeFar = ToWorld(k.head, a.headAngle, a.eyeFar);
    a.nose = ToWorld(k.head, a.headAngle, a.nose);
    call(CatLayer::Head);
    // A carton lifted less than 0.8 is drawn over the head instead. In both cases the near arm
    // comes later, so its paw appears to grip the front.
    if (p.boxLift >= 0 && !overhead) DrawCarton(cr, k.carton.x, k.carton.y, k.cartonSide);
    // Near front leg or arm, in front of everything.
    Limb(cr, k.shoulder, JointAboveGround(k.shoulder, paws[0], al, al, frontBend, -s.armW), paws[0],
         s.armW, s.fur, pawLight, edge);
    call(CatLayer::Front);
    // Placed at the near paw's clamped position, on top of even the front decor.
    if (p.impact) DrawBurst(cr, paws[0].x + 14, paws[0].y - 4, 20);
    return a;
}

void DrawCatCell(cairo_t* cr, const CatStyle& style, const CatPose& pose, const CatDecor& decor,
                 double extraScale) {
    // The cat needs a layer of its own because the halo is made from its complete silhouette. The
    // layer is placed at the origin of cr, so the caller must have moved that to the cell's
    // corner.
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 256, 256);
    cairo_t* lc = cairo_create(layer);
    cairo_set_line_join(lc, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(lc, CAIRO_LINE_CAP_ROUND);
    // Puts the ground line at y = 224, centred across the cell, so scaling keeps the feet in
    // place.
    cairo_translate(lc, 128, 224);
    cairo_scale(lc, style.scale * extraScale, style.scale * extraScale);
    DrawCat(lc, style, pose, decor);
    cairo_destroy(lc);
    // Ground shadow, then the light halo of dark coats, then the cat.
    double sw = (style.bodyLen * 0.55 + 14) * style.scale * extraScale;
    // The half width follows the body: a length of 60 at scale 1 gives 33 + 14 = 47.
    Ellipse(cr, 128, 225, sw, 5.5 * style.scale);
    SetColor(cr, Alpha(Ink, 0.28));
    cairo_fill(cr);
    if (style.rim) {
        // The halo lights the cat's edge, not the ground it stands on.
        cairo_save(cr);
        // The clip ends two pixels below the ground line; the blur would otherwise spread light
        // under the paws.
        cairo_rectangle(cr, 0, 0, 256, AtlasFeetLine);
        cairo_clip(cr);
        SoftShadow(cr, layer, 0, 0, 6, Hex(0xFFF1D6, 0.75));
        cairo_restore(cr);
    }
    cairo_set_source_surface(cr, layer, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(layer);
}

}  // namespace Zorvello::Art
