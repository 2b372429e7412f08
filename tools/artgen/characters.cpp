// Pancha behind the counter in three moods and out sweeping, and the rivals walking, fleeing
// and brawling. Every frame stands on row 224, centred, like the cats.

#include "characters.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "emoji.h"
#include "painters.h"

namespace Zorvello::Art {

namespace {

// Paints the shopkeeper and the rivals by reusing the shared cat drawing with altered styles,
// custom poses and decor callbacks, then adding effects on top. A string key selects the scene and
// carries its frame number, and the scene builds a pose and hands it to the cell drawing with the
// matching style. Decor works in cat units and follows the anchors, whereas sparkles, steam, sweat
// and dust are placed in pixels of the 256 cell. The brawl is the exception: it has no full cat,
// only limbs around a cloud of puffs.
constexpr double O = CatOutline;

// Starts from a copy of class 2, so the rival keeps that build, limb thickness and scale, and
// changes to that class change the rival too. The coat must be replaced, since class 2 is a
// tuxedo.
CatStyle MakeRival() {
    CatStyle s = ClassStyle(2);
    s.coat = Coat::Tabby;
    s.fur = Hex(0x7E6E93);
    s.furDark = Hex(0x4E4260);
    s.light = Hex(0xC9BFD6);
    s.eye = Hex(0xFF6A3A);
    s.scar = true;
    s.rim = true;
    s.earSize = 1.1;
    return s;
}

CatStyle MakePancha() {
    // The round build comes from class 1, with the scale cut from 1.09 to 1 and the belly from 11
    // to 8. The fur set here is the ground colour under the calico patches, which DrawHead paints
    // in its own fixed colours.
    CatStyle s = ClassStyle(1);
    s.scale = 1.0;
    s.coat = Coat::Calico;
    s.fur = Hex(0xF5EEE2);
    s.furDark = Hex(0xB9AC98);
    s.light = Hex(0xFFFFFF);
    s.eye = Hex(0x5FB85A);
    s.belly = 8;
    return s;
}

// The handle runs through the near paw, so the broom follows the arm. Sweep shifts the head
// sideways from the grip: -0.8 puts it 9.2 units ahead and 0.6 puts it 31.6 ahead.
void Broom(cairo_t* cr, const CatAnchors& a, double sweep) {
    Pt grip = a.nearPaw;
    // The bristles brush just above the ground line, so Pancha's paws are what she stands on.
    Pt head{grip.x + 22 + sweep * 16, -36};
    // Extends the handle beyond the paw, away from the bristles, by 55% of the distance from grip
    // to head.
    Pt top = grip + (grip - head) * 0.55;
    cairo_move_to(cr, top.x, top.y);
    cairo_line_to(cr, head.x, head.y);
    // The ink stroke is one outline wider on each side than the wood laid over it, 13.2 against 6.
    // Stroking clears the path, so the line is built again for the second pass.
    cairo_set_line_width(cr, 6 + 2 * O);
    SetColor(cr, Ink);
    cairo_stroke(cr);
    cairo_move_to(cr, top.x, top.y);
    cairo_line_to(cr, head.x, head.y);
    cairo_set_line_width(cr, 6);
    SetColor(cr, Hex(0xB77A3E));
    cairo_stroke(cr);
    Pt d = head - grip;
    // Turns the frame so that its +y runs down the handle: a handle pointing straight down gives
    // pi/2 - pi/2 = 0. The bristles reach y 26 in this frame, so with the head at -36 they end
    // near -10.
    double ang = std::atan2(d.y, d.x) - M_PI / 2;
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    cairo_rotate(cr, ang);
    cairo_move_to(cr, -9, -4);
    cairo_line_to(cr, 9, -4);
    cairo_line_to(cr, 20, 26);
    cairo_line_to(cr, -20, 26);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xE8C35A), Ink, O);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, i * 3.0, 0);
        cairo_line_to(cr, i * 7.0, 24);
    }
    cairo_set_line_width(cr, 1.8);
    SetColor(cr, Hex(0xB08A2A));
    cairo_stroke(cr);
    // The binding goes last to cover the joint between handle and bristles.
    RoundRect(cr, -11, -8, 22, 7, 3);
    FillStroke(cr, Brick, Ink, O * 0.7);
    cairo_restore(cr);
}

void Apron(cairo_t* cr, const CatAnchors& a) {
    // `u` runs along the torso towards the chest and `down` towards the belly. On four legs they
    // are (1, 0) and (0, 1); upright they become (0, -1) and (1, 0), so the apron stays on the
    // cat's front as the torso turns.
    Pt u{std::cos(a.torsoAngle), std::sin(a.torsoAngle)};
    Pt down{-u.y, u.x};
    double r = a.headR;
    Pt top = a.chest + u * (r * 0.2);
    Pt bottom = a.hip + down * (r * 0.9) + u * (r * 0.3);
    Pt side = down * (r * 0.55);
    cairo_move_to(cr, top.x - side.x * 0.2, top.y - side.y * 0.2);
    cairo_line_to(cr, top.x + side.x * 0.9, top.y + side.y * 0.9);
    cairo_line_to(cr, bottom.x + side.x * 0.6, bottom.y + side.y * 0.6);
    cairo_line_to(cr, bottom.x - u.x * r * 0.9, bottom.y - u.y * r * 0.9);
    cairo_close_path(cr);
    FillStroke(cr, Teal, Ink, O);
    Pt pocket = Lerp(top, bottom, 0.6) + side * 0.3;
    // With y growing downward, 0 to pi is the lower half of the circle. The frame is not rotated
    // here, so the pocket opens upward on the cat's canvas whatever the torso's tilt.
    cairo_arc(cr, pocket.x, pocket.y, r * 0.22, 0, M_PI);
    cairo_set_line_width(cr, 2.4);
    SetColor(cr, Cream);
    cairo_stroke(cr);
}

void Headscarf(cairo_t* cr, const CatAnchors& a) {
    double r = a.headR;
    cairo_save(cr);
    cairo_translate(cr, a.head.x, a.head.y);
    cairo_rotate(cr, a.headAngle);
    // The arc runs over the crown from the back of the head to the front, ending near (1.02r,
    // -0.41r). The curve then returns across the forehead almost to the arc's start, leaving
    // closing the path only a tiny edge to add.
    cairo_arc(cr, 0, -0.15 * r, 1.05 * r, M_PI * 1.08, M_PI * 1.92);
    cairo_curve_to(cr, 0.5 * r, -0.65 * r, -0.5 * r, -0.7 * r, -1.0 * r, -0.4 * r);
    cairo_close_path(cr);
    FillStroke(cr, Brick, Ink, O);
    for (Pt d : {Pt{-0.45, -0.9}, Pt{0.05, -1.05}, Pt{0.55, -0.85}}) {
        cairo_arc(cr, d.x * r, d.y * r, 0.09 * r, 0, 2 * M_PI);
        SetColor(cr, Cream);
        cairo_fill(cr);
    }
    // The loose end of the scarf hangs behind the head, on the side away from the nose.
    cairo_move_to(cr, -0.9 * r, -0.45 * r);
    cairo_line_to(cr, -1.5 * r, -0.2 * r);
    cairo_line_to(cr, -1.3 * r, 0.1 * r);
    cairo_close_path(cr);
    FillStroke(cr, Darker(Brick, 0.15), Ink, O * 0.8);
    cairo_restore(cr);
}

// Pancha behind the counter: upright, paws resting on (or waving above) the counter.
CatPose ShopPose(int mood, int f) {
    // Paw targets are relative to the shoulder. The boredom case tells four frames apart, while
    // the other moods alternate between two by the parity of `f`.
    CatPose p;
    p.upright = 1;
    p.armsFree = true;
    p.nearPaw = {22, 30};
    p.farPaw = {14, 32};
    switch (mood) {
        case 0:  // bored: looks about, yawns
            p.headTilt = (f == 1 ? 0.12 : f == 3 ? -0.08 : 0.02);
            p.eyes = f == 2 ? Eyes::Closed : Eyes::Open;
            p.mouthOpen = f == 2;
            p.nearPaw = f == 2 ? Pt{34, -8} : Pt{22, 30};
            break;
        case 1:  // happy: holding out a fish, bouncing
            p.armReach = 1.4;
            p.nearPaw = f % 2 ? Pt{56, -6} : Pt{58, 2};
            p.farPaw = {20, 28};
            p.bob = (f % 2) ? 3 : 0;
            p.eyes = Eyes::Closed;
            p.mouthOpen = true;
            p.headTilt = (f % 2) ? 0.08 : -0.06;
            break;
        default:  // angry: a fist shaken over the counter
            p.armReach = 1.4;
            p.nearPaw = f % 2 ? Pt{56, -8} : Pt{52, 0};
            p.farPaw = {20, 28};
            p.eyes = Eyes::Angry;
            p.mouthOpen = f % 2 == 0;
            p.headTilt = (f % 2) ? 0.05 : -0.05;
            break;
    }
    return p;
}

void HappySparkles(cairo_t* cr, int f) {
    // Two sets of positions alternate with the frame, which makes the sparkles appear to jump.
    const Pt at[2][3] = {{{40, 60}, {214, 40}, {200, 120}}, {{56, 36}, {220, 84}, {44, 120}}};
    for (Pt s : at[f % 2]) {
        Sparkle(cr, s.x, s.y, 14, Hex(0xFFE27A));
    }
}

void Steam(cairo_t* cr, int f) {
    // Odd frames shift the puffs 6 pixels right and up; within a frame they step up and to the
    // right while their radii shrink from 9 to 7.
    double x = 176 + (f % 2) * 6, y = 42 - (f % 2) * 6;
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, x + i * 13, y - i * 7, 9 - i, 0, 2 * M_PI);
        FillStroke(cr, Hex(0xFFFFFF, 0.9), Ink, 2.5);
    }
}

void Sweat(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y - 10);
    cairo_curve_to(cr, x + 7, y, x + 6, y + 7, x, y + 7);
    cairo_curve_to(cr, x - 6, y + 7, x - 7, y, x, y - 10);
    FillStroke(cr, Hex(0x8FD3FF), Ink, 2);
}

// `variant` must be 0 or 1, because it indexes the tables directly.
void DustCloud(cairo_t* cr, int variant) {
    const Pt puffs[2][7] = {
        {{128, 150}, {92, 168}, {164, 170}, {110, 120}, {152, 118}, {80, 196}, {176, 198}},
        {{128, 146}, {96, 176}, {160, 162}, {118, 112}, {160, 128}, {84, 190}, {172, 200}}};
    const double radius[7] = {46, 36, 38, 32, 30, 26, 26};
    // Limbs and tails sticking out of the brawl.
    const Rgb furs[3] = {RivalStyle().fur, ClassStyle(1).fur, ClassStyle(2).fur};
    const Pt limbs[2][5][2] = {{{{70, 130}, {34, 112}},
                                {{186, 128}, {224, 104}},
                                {{90, 200}, {66, 214}},
                                {{170, 92}, {196, 62}},
                                {{150, 210}, {182, 216}}},
                               {{{76, 150}, {36, 152}},
                                {{180, 110}, {214, 84}},
                                {{110, 84}, {92, 50}},
                                {{184, 186}, {220, 200}},
                                {{86, 206}, {56, 214}}}};
    // The limbs are painted before the dust, so a puff covers whatever part of a limb it overlaps.
    // Fur colours cycle through rival, class 1 and class 2, giving limbs 0 and 3 the rival's.
    for (int i = 0; i < 5; ++i) {
        Pt a = limbs[variant][i][0], b = limbs[variant][i][1];
        Rgb fur = furs[i % 3];
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_set_line_width(cr, 13 + 2 * O);
        SetColor(cr, Ink);
        cairo_stroke(cr);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_set_line_width(cr, 13);
        SetColor(cr, fur);
        cairo_stroke(cr);
        cairo_arc(cr, b.x, b.y, 8, 0, 2 * M_PI);
        FillStroke(cr, Lighter(fur, 0.3), Ink, O * 0.8);
    }
    // All the ink rings are stroked before any puff is filled. The fills then erase the ink inside
    // the cloud and leave one outline around the whole shape; doing both per puff would show every
    // circle.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 7; ++i) {
            Pt p = puffs[variant][i];
            // Raises a puff whose fill would pass row 222: a centre at 198 with radius 26 would
            // reach 224, so it moves to 196.
            if (p.y + radius[i] > 222) p.y = 222 - radius[i];
            cairo_arc(cr, p.x, p.y, radius[i], 0, 2 * M_PI);
            if (pass == 0) {
                cairo_set_line_width(cr, 2 * O + 2);
                SetColor(cr, Ink);
                cairo_stroke(cr);
            } else {
                SetColor(cr, i % 2 ? Hex(0xE9E1D3) : Hex(0xD8CDBB));
                cairo_fill(cr);
            }
        }
    // Stars and a cross-eyed face in the dust.
    for (Pt s : {Pt{variant ? 100.0 : 150.0, 130}, Pt{variant ? 160.0 : 104.0, 170}}) {
        DrawBurst(cr, s.x, s.y, 14, 5);
    }
    PaintEmoji(cr, variant ? 0x1F4A2 : 0x1F4A5, variant ? 190 : 66, variant ? 60 : 70, 44);
}

void PaintShop(Canvas& c, int mood, int f) {
    // The callback keeps its own copy of the outfit and draws it first, then lays the fish over
    // the near arm. Placing the fish from the paw anchor makes it bounce with the pose.
    CatDecor decor = [dress = PanchaDecor(false), mood](cairo_t* cr, CatLayer l,
                                                        const CatAnchors& a) {
        dress(cr, l, a);
        if (mood == 1 && l == CatLayer::Front)
            PaintEmoji(cr, 0x1F41F, a.nearPaw.x + 4, a.nearPaw.y - 10, 30, -0.4);
    };
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Behind the counter only her top half shows, so she is drawn large.
    DrawCatCell(cr, PanchaStyle(), ShopPose(mood, f), decor, 1.6);
    cairo_restore(cr);
    // Effects follow the restore because their coordinates are cell pixels, not the enlarged cat's
    // units; drawn after her, they also lie in front.
    if (mood == 1) HappySparkles(cr, f);
    if (mood == 2) {
        // The shop is dirty: flies buzz about while she fumes.
        Steam(cr, f);
        const Pt fly[2][2] = {{{44, 120}, {214, 150}}, {{60, 104}, {200, 132}}};
        for (Pt p : fly[f % 2]) PaintEmoji(cr, 0x1FAB0, p.x, p.y, 30, (f % 2) ? 0.3 : -0.3);
    }
}

void PaintSweep(Canvas& c, int f) {
    CatPose p;
    p.upright = 0.9;
    p.armsFree = true;
    // One sweep value per frame drives the paws, tail, broom and dust, which keeps them in step.
    // `f` must be from 0 to 3. Between frames 0 and 2 the paw targets move 8.4 units and the broom
    // head gains another 22.4 relative to the grip.
    const double sweep[4] = {-0.8, -0.2, 0.6, 0.1};
    p.nearPaw = {14 + sweep[f] * 6, 8};
    p.farPaw = {6 + sweep[f] * 6, 14};
    p.lean = 0.15;
    p.bob = (f % 2) ? 2 : 0;
    p.tailAngle = 0.15 * sweep[f];
    // The outfit is requested without its broom because that one has a fixed sweep; this callback
    // draws one that follows the frame.
    CatDecor decor = [d = PanchaDecor(false), s = sweep[f]](cairo_t* cr, CatLayer l,
                                                            const CatAnchors& a) {
        d(cr, l, a);
        if (l == CatLayer::Front) Broom(cr, a, s);
    };
    DrawCatCell(c.cr(), PanchaStyle(), p, decor, 0.88);
    // Dust kicked up by the broom.
    cairo_t* cr = c.cr();
    for (int i = 0; i < 3; ++i) {
        double x = 176 + sweep[f] * 18 + i * 14, y = 214 - i * 9 - (f % 2) * 4;
        cairo_arc(cr, x, y, 7 - i * 1.5, 0, 2 * M_PI);
        SetColor(cr, Hex(0xD8CDBB, 0.5));
        cairo_fill(cr);
    }
}

void PaintRival(Canvas& c, bool retreat, int f) {
    // `f` has to stay within 0 to 3, since cells from 4 on are the lifting and fighting poses.
    CatPose p = CellPose(f);  // the walk cycle
    if (retreat) {
        // Running off: a longer stride, ears back, eyes wide.
        p.frontSwing *= 1.4;
        p.backSwing *= 1.4;
        p.eyes = Eyes::Scared;
        p.tailPuff = 1.6;
        p.tailAngle = 0.5;
        p.lean = -0.05;
        p.mouthOpen = true;
    } else {
        p.eyes = Eyes::Angry;
    }
    DrawCatCell(c.cr(), RivalStyle(), p, {}, 1.0);
    if (retreat) {
        Sweat(c.cr(), 190, 84 + (f % 2) * 6);
        // Speed lines trail behind the cat, which faces right; each is 4 pixels shorter than the
        // one above.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(c.cr(), 22, 150 + i * 18);
            cairo_line_to(c.cr(), 46 - i * 4, 150 + i * 18);
            cairo_set_line_width(c.cr(), 4);
            SetColor(c.cr(), Hex(0xFFFFFF, 0.9));
            cairo_stroke(c.cr());
        }
    }
}

}  // namespace

const CatStyle& RivalStyle() {
    // Built on the first call and kept for the whole run, so returned references stay valid.
    // Building it lazily also avoids depending on whether the class table in another source is
    // initialised before this one.
    static const CatStyle s = MakeRival();
    return s;
}

const CatStyle& PanchaStyle() {
    static const CatStyle s = MakePancha();
    return s;
}

CatDecor PanchaDecor(bool broom) {
    // The flag is captured by value, so the callback may outlive this call. Back and Neck layers
    // are left empty.
    return [broom](cairo_t* cr, CatLayer l, const CatAnchors& a) {
        if (l == CatLayer::Body) Apron(cr, a);
        if (l == CatLayer::Head) Headscarf(cr, a);
        if (broom && l == CatLayer::Front) Broom(cr, a, 0.3);
    };
}

void DrawCatFace(cairo_t* cr, const CatStyle& style, const CatPose& pose, const CatDecor& decor,
                 double cx, double cy, double r, double clip) {
    // The head's position and size are known only after the cat is drawn, so it goes into a
    // recording first and is replayed once the anchors can be used.
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(rec);
    // A new cairo context starts with mitred joins and butt caps, so the rounded look has to be
    // set again here.
    cairo_set_line_join(rc, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(rc, CAIRO_LINE_CAP_ROUND);
    CatAnchors a = DrawCat(rc, style, pose, decor);
    cairo_destroy(rc);
    double k = r / a.headR;
    cairo_save(cr);
    // The clip is set before the transform, so its circle is measured in the caller's coordinates.
    // Zero or a negative value leaves the whole cat visible.
    if (clip > 0) {
        cairo_arc(cr, cx, cy, r * clip, 0, 2 * M_PI);
        cairo_clip(cr);
    }
    // Points pass through these transforms in reverse: the head's centre moves to the origin, is
    // scaled, then lands on (cx, cy). With an anchor radius of 23 and `r` of 46, the scale is 2.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -a.head.x, -a.head.y);
    cairo_set_source_surface(cr, rec, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(rec);
}

void PaintCharacter(Canvas& c, std::string_view key) {
    // Only the prefix's length is used, so it must equal the one tested in the branch. A suffix
    // that does not start with a number makes stoi throw.
    auto num = [&](std::string_view prefix) {
        return std::stoi(std::string(key.substr(prefix.size())));
    };
    if (key.substr(0, 5) == "shop-") {
        auto rest = key.substr(5);
        // For "shop-happy-2", the rest is "happy-2", the dash is at 5, the mood is "happy" and the
        // frame is 2.
        auto dash = rest.find('-');
        std::string_view mood = rest.substr(0, dash);
        int m = mood == "bored" ? 0 : mood == "happy" ? 1 : mood == "angry" ? 2 : -1;
        // A missing dash must be caught before the frame is parsed, because npos + 1 wraps to 0
        // and would pass the mood's name to stoi.
        if (m < 0 || dash == std::string_view::npos) throw std::runtime_error("unknown mood");
        PaintShop(c, m, std::stoi(std::string(rest.substr(dash + 1))));
    } else if (key.substr(0, 11) == "rival-walk-") {
        PaintRival(c, false, num("rival-walk-"));
    } else if (key.substr(0, 14) == "rival-retreat-") {
        PaintRival(c, true, num("rival-retreat-"));
    } else if (key == "rival_gang2" || key == "rival_gang3") {
        DustCloud(c.cr(), key == "rival_gang2" ? 0 : 1);
    } else if (key.substr(0, 12) == "pancha_sweep") {
        PaintSweep(c, num("pancha_sweep"));
    } else {
        throw std::runtime_error("no character art for events/" + std::string(key));
    }
}

}  // namespace Zorvello::Art
