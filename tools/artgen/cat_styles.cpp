// The five classes' looks and the poses of the atlas cells and the portrait.

#include <algorithm>
#include <array>

#include "cat.h"

namespace Zorvello::Art {

namespace {

// Heft grows from the first class to the last: size, girth and limb thickness together.
const std::array<CatStyle, 5> Styles = [] {
    std::array<CatStyle, 5> s{};
    // Flacucho: small, thin and long-legged, a grey tabby.
    s[0].scale = 1.02, s[0].bodyLen = 44, s[0].hipR = 12, s[0].chestR = 13, s[0].belly = 0;
    s[0].legLen = 40, s[0].legW = 7.5, s[0].armW = 7, s[0].headR = 20, s[0].earSize = 1.15;
    s[0].tailLen = 52, s[0].tailW = 5;
    s[0].coat = Coat::Tabby, s[0].fur = Hex(0xB4ADA5), s[0].furDark = Hex(0x6F6860);
    s[0].light = Hex(0xE9E4DC), s[0].eye = Hex(0x8FCB4F);
    // Barrigón: a round orange tabby on short legs.
    s[1].scale = 1.09, s[1].bodyLen = 42, s[1].hipR = 20, s[1].chestR = 19, s[1].belly = 11;
    s[1].legLen = 32, s[1].legW = 11, s[1].armW = 10, s[1].headR = 23, s[1].earSize = 0.9;
    s[1].tailLen = 40, s[1].tailW = 7.5;
    s[1].coat = Coat::Tabby, s[1].fur = Hex(0xE8913A), s[1].furDark = Hex(0xB35A1F);
    s[1].light = Hex(0xFBE3C0), s[1].eye = Hex(0xF2C230);
    // Matón: broad-chested tuxedo with a scar.
    s[2].scale = 1.15, s[2].bodyLen = 47, s[2].hipR = 18, s[2].chestR = 24, s[2].belly = 2;
    s[2].legLen = 35, s[2].legW = 13, s[2].armW = 13, s[2].headR = 23, s[2].earSize = 0.95;
    s[2].tailLen = 44, s[2].tailW = 7.5;
    s[2].coat = Coat::Tuxedo, s[2].fur = Hex(0x34302E), s[2].furDark = Hex(0x1E1B1A);
    s[2].light = Hex(0xF4F0EA), s[2].eye = Hex(0xF0C419), s[2].scar = true, s[2].rim = true;
    // Mutante: big, spotted, lime-green fur and shining eyes.
    s[3].scale = 1.15, s[3].bodyLen = 50, s[3].hipR = 20, s[3].chestR = 25, s[3].belly = 3;
    s[3].legLen = 37, s[3].legW = 14, s[3].armW = 14, s[3].headR = 23, s[3].earSize = 1.25;
    s[3].tailLen = 50, s[3].tailW = 8.5;
    s[3].coat = Coat::Spotted, s[3].fur = Hex(0x86C34A), s[3].furDark = Hex(0x4E7E2A);
    s[3].light = Hex(0xD9F0A8), s[3].eye = Hex(0xF5FF6B), s[3].glowEyes = true;
    // Montacargas: huge, heavy, dark brown with a cream muzzle.
    s[4].scale = 1.15, s[4].bodyLen = 54, s[4].hipR = 23, s[4].chestR = 29, s[4].belly = 5;
    s[4].legLen = 39, s[4].legW = 18, s[4].armW = 17, s[4].headR = 25, s[4].earSize = 0.85;
    s[4].tailLen = 40, s[4].tailW = 10;
    s[4].coat = Coat::Solid, s[4].fur = Hex(0x6A4632), s[4].furDark = Hex(0x45291B);
    s[4].light = Hex(0xEBD2AE), s[4].eye = Hex(0xE58C2E), s[4].rim = true;
    return s;
}();

}  // namespace

const CatStyle& ClassStyle(int cls) {
    return Styles[std::clamp(cls, 0, 4)];
}

CatPose CellPose(int cell) {
    CatPose p;
    int f = cell % 4;
    switch (cell / 4) {
        case 0: {  // walk: contact, passing, contact, passing
            const double stride[4] = {0.34, 0.0, -0.34, 0.0};
            p.frontSwing = stride[f];
            p.backSwing = -stride[f];
            if (f == 1) p.frontSwing = 0.02, p.backSwing = -0.02;
            if (f == 3) p.frontSwing = -0.02, p.backSwing = 0.02;
            p.bob = (f % 2) ? 2.5 : 0;
            p.tailAngle = (f < 2 ? 0.1 : -0.1);
            p.headTilt = (f % 2) ? -0.04 : 0.02;
            break;
        }
        case 1: {  // lift: a carton from the ground to overhead
            const double up[4] = {0.22, 0.55, 0.88, 1.0};
            const double lean[4] = {0.5, 0.2, 0.02, -0.05};
            const double crouch[4] = {0.55, 0.35, 0.1, 0};
            p.upright = up[f];
            p.lean = lean[f];
            p.crouch = crouch[f];
            p.boxLift = f / 3.0;
            p.eyes = f == 2 ? Eyes::Closed : Eyes::Open;
            p.mouthOpen = f == 3;
            p.tailAngle = -0.15 * f;
            break;
        }
        case 2: {  // hit: wind-up, strike, follow-through, recover
            p.upright = 0.8;
            p.armsFree = true;
            const Pt nearPaw[4] = {{-16, -44}, {50, 18}, {40, 38}, {20, 22}};
            const Pt farPaw[4] = {{14, 4}, {10, 20}, {-4, 24}, {10, 24}};
            const double lean[4] = {-0.22, 0.4, 0.48, 0.12};
            p.nearPaw = nearPaw[f];
            p.farPaw = farPaw[f];
            p.lean = lean[f];
            p.impact = f == 1;
            p.eyes = f == 3 ? Eyes::Open : Eyes::Angry;
            p.mouthOpen = f == 1;
            p.tailAngle = f == 0 ? -0.3 : 0.15;
            p.crouch = f == 0 ? 0.25 : 0.1;
            break;
        }
        default: {  // fight: upright guard and jabs, tail puffed
            p.upright = 0.95;
            p.armsFree = true;
            const Pt nearPaw[4] = {{20, -8}, {44, -8}, {17, -14}, {14, -10}};
            const Pt farPaw[4] = {{13, -18}, {11, -16}, {24, -6}, {40, -12}};
            p.nearPaw = nearPaw[f];
            p.farPaw = farPaw[f];
            p.lean = (f % 2) ? 0.14 : 0.02;
            p.bob = f == 2 ? 2 : 0;
            p.tailPuff = 1.9;
            p.tailAngle = -0.25 + 0.1 * (f % 2);
            p.eyes = Eyes::Angry;
            p.mouthOpen = f % 2 == 1;
            break;
        }
    }
    return p;
}

CatPose PortraitPose() {
    // Sitting: haunches down, front paws straight to the ground, tail curled forward.
    CatPose p;
    p.upright = 0.72;
    p.crouch = 1;
    p.tailAngle = -0.5;
    p.armReach = 1.5;  // long enough for the front paws to reach the ground
    return p;
}

}  // namespace Zorvello::Art
