// The can, the boxes and what comes out of them. Each material has its own hit: cardboard thuds,
// plastic goes "tok", glass clinks, tin clangs, silver rings and gold chimes.
#include "recipes.h"

namespace Zorvello::Synth {

namespace {

// Pitch of a variant: takes of the same hit differ by a few semitones' fraction.
float Spread(Random& r, int v) {
    // The variant indexes this table unchecked, so a recipe that calls Spread can have at most
    // three variants.
    static constexpr float Steps[] = {1.0f, 0.94f, 1.07f};
    // The random 1.5% either way keeps the takes apart: variant 1 lands between about 0.926 and
    // 0.954, clear of variant 0, which starts at 0.985.
    return Steps[v] * r.Range(0.985f, 1.015f);
}

// The burst lasts half as long again as its decay, leaving room for the tail: a decay of 0.015 s
// makes a clip of 0.0225 s.
Buffer Knock(Random& r, float band, float decay) {
    return Burst(r, decay * 1.5f, Pass::Band, band, 1.0f, {0.0003f, 0.0f, decay});
}

// One factor k moves the ringing partials, the knock and the low body together, so a take sounds
// like the same can at another pitch. At k = 1 the second partial is 1.58 * 700 = 1106 Hz.
Buffer CanTap(Random& r, int v) {
    float k = Spread(r, v);
    Buffer out = Modes(700.0f * k,
                       {{1.0f, 1.0f, 0.18f},
                        {1.58f, 0.6f, 0.12f},
                        {2.31f, 0.5f, 0.09f},
                        {3.4f, 0.35f, 0.06f},
                        {5.1f, 0.2f, 0.04f}},
                       0.25f);
    Mix(out, Knock(r, 1500.0f * k, 0.015f), 0.0f, 0.8f);
    Mix(out, Tone(Wave::Sine, 180.0f * k, 0.1f, {0.0005f, 0.0f, 0.08f}), 0.0f, 0.5f);
    return out;
}

// The body drops an octave in the first 60 ms, from 170 to 85 Hz at k = 1, while the noise over it
// darkens. BoxLand, HitCardboard and Deliver are all built on this, so a change here is heard in
// the three of them.
Buffer Thud(Random& r, float k, float length) {
    Buffer out = Tone(Wave::Sine, {{0.0f, 170.0f * k}, {0.06f, 85.0f * k}}, length,
                      {0.001f, 0.0f, length * 0.75f});
    Mix(out,
        Burst(r, length * 0.6f, Pass::Low, {{0.0f, 1400.0f * k}, {0.05f, 300.0f * k}}, 0.7f,
              {0.0005f, 0.0f, length * 0.5f}),
        0.0f, 0.9f);
    Mix(out, Knock(r, 700.0f * k, 0.03f), 0.0f, 0.6f);
    return out;
}

Buffer BoxLand(Random& r, int v) {
    return Thud(r, Spread(r, v) * 0.85f, 0.22f);
}

Buffer BoxOpen(Random& r, int v) {
    // The lid cracks, a few splinters, and a bright pop as the contents show.
    Buffer out = Knock(r, 2000.0f, 0.05f);
    // Later variants get more splinters, four, five and six, with pitch, moment and loudness drawn
    // from the seed.
    for (int i = 0; i < 4 + v; ++i)
        Mix(out, Knock(r, r.Range(1500.0f, 4500.0f), 0.012f), r.Range(0.01f, 0.13f),
            r.Range(0.3f, 0.6f));
    // The pop glides up, to 880 Hz in variant 2, and is still sounding when the note below enters
    // at 0.11 s. That note is 15 semitones above A4, a C6, and climbs a whole tone per variant.
    Mix(out,
        Tone(Wave::Sine, {{0.0f, 320.0f}, {0.07f, 760.0f + 60.0f * v}}, 0.16f,
             {0.003f, 0.02f, 0.12f}),
        0.05f, 0.6f);
    Mix(out, Tone(Wave::Triangle, Note(15.0f + 2.0f * v), 0.25f, {0.003f, 0.0f, 0.22f}), 0.11f,
        0.35f);
    return out;
}

// Two dull knocks 0.11 s apart, the second softer. The variant only shifts the noise band, from
// 420 to 441 Hz; the falling sine under it stays put.
Buffer BoxStuck(Random& r, int v) {
    Buffer out;
    for (int i = 0; i < 2; ++i) {
        Buffer knock = Knock(r, 420.0f * (1.0f + 0.05f * v), 0.05f);
        Mix(knock,
            Tone(Wave::Sine, {{0.0f, 230.0f}, {0.04f, 160.0f}}, 0.08f, {0.001f, 0.0f, 0.06f}), 0.0f,
            0.8f);
        Mix(out, knock, 0.11f * i, i == 0 ? 1.0f : 0.8f);
    }
    return out;
}

Buffer Discover(Random& r, int v) {
    // Semitones of a major chord closed by its octave. From E6 the pings climb E, G sharp, B, E,
    // the last one starting at 0.18 s.
    static constexpr float Steps[] = {0, 4, 7, 12};
    float root = v == 0 ? 19.0f : 21.0f;  // E6 or F#6
    Buffer out;
    for (int i = 0; i < 4; ++i) {
        Buffer ping = Modes(Note(root + Steps[i]),
                            {{1.0f, 1.0f, 0.45f}, {2.0f, 0.3f, 0.25f}, {3.0f, 0.1f, 0.15f}}, 0.5f);
        Mix(out, ping, 0.06f * i, 0.8f);
    }
    Buffer glitter = Burst(r, 0.4f, Pass::Band, 7000.0f, 3.0f, {0.05f, 0.0f, 0.35f});
    // The tremolo chops the high noise 23 times a second into sparkles. It is mixed in at 0.12 s,
    // together with the third ping.
    Tremolo(glitter, 23.0f, 0.8f);
    Mix(out, glitter, 0.12f, 0.5f);
    return out;
}

Buffer HitCardboard(Random& r, int v) {
    float k = Spread(r, v);
    Buffer out = Thud(r, k * 1.1f, 0.13f);
    Mix(out, Burst(r, 0.04f, Pass::Band, 1200.0f * k, 0.7f, {0.0005f, 0.0f, 0.025f}), 0.0f, 0.5f);
    return out;
}

// The partials die within a few hundredths of a second, so this reads as a "tok" and not a ring.
// The glide from 1000 down to 820 Hz gives it its hollow body.
Buffer HitPlastic(Random& r, int v) {
    float k = Spread(r, v);
    Buffer out =
        Tone(Wave::Sine, {{0.0f, 1000.0f * k}, {0.03f, 820.0f * k}}, 0.08f, {0.0005f, 0.0f, 0.05f});
    Mix(out, Modes(1000.0f * k, {{1.0f, 0.4f, 0.05f}, {2.7f, 0.25f, 0.03f}}, 0.06f), 0.0f);
    Mix(out, Burst(r, 0.06f, Pass::Band, 500.0f * k, 3.0f, {0.0005f, 0.0f, 0.04f}), 0.0f, 1.5f);
    Mix(out, Burst(r, 0.01f, Pass::High, 3000.0f, 0.7f, {0.0002f, 0.0f, 0.005f}), 0.0f, 0.4f);
    return out;
}

// The top partial is already at the edge of hearing, 9.4 * 2200 = 20680 Hz at k = 1, so raising
// the base adds little up there.
Buffer HitGlass(Random& r, int v) {
    float k = Spread(r, v);
    Buffer out = Modes(2200.0f * k,
                       {{1.0f, 1.0f, 0.35f},
                        {2.32f, 0.6f, 0.25f},
                        {4.25f, 0.4f, 0.15f},
                        {6.63f, 0.25f, 0.1f},
                        {9.4f, 0.15f, 0.06f}},
                       0.4f);
    Mix(out, Burst(r, 0.008f, Pass::High, 5000.0f, 0.7f, {0.0002f, 0.0f, 0.004f}), 0.0f, 0.5f);
    return out;
}

Buffer HitTin(Random& r, int v) {
    float k = Spread(r, v);
    Buffer out = Modes(520.0f * k,
                       {{1.0f, 1.0f, 0.3f},
                        {1.47f, 0.8f, 0.25f},
                        {2.09f, 0.7f, 0.2f},
                        {2.56f, 0.5f, 0.18f},
                        {3.37f, 0.4f, 0.12f},
                        {4.6f, 0.3f, 0.09f},
                        {6.1f, 0.2f, 0.06f}},
                       0.35f);
    // Driven before the knock is mixed in, so only the ringing metal is roughened and the knock
    // keeps its sharp edge.
    Drive(out, 1.5f);
    Mix(out, Knock(r, 1800.0f * k, 0.02f), 0.0f, 0.6f);
    return out;
}

// The pair at 1.0 and 1.004 lies 5.6 Hz apart at k = 1, which is the rate of the shimmer. The
// second is half as loud, so the ring dips without cutting out.
Buffer HitSilver(Random& r, int v) {
    float k = Spread(r, v);
    // Two close partials beat slowly, which makes the ring shimmer.
    Buffer out = Modes(1400.0f * k,
                       {{1.0f, 1.0f, 0.55f},
                        {1.004f, 0.5f, 0.55f},
                        {2.76f, 0.5f, 0.4f},
                        {5.4f, 0.3f, 0.25f},
                        {8.9f, 0.15f, 0.15f}},
                       0.55f);
    Mix(out, Burst(r, 0.008f, Pass::High, 4000.0f, 0.7f, {0.0002f, 0.0f, 0.004f}), 0.0f, 0.4f);
    return out;
}

Buffer HitGold(Random& r, int v) {
    float k = Spread(r, v);
    // Bell partials: hum, fundamental, minor third, fifth, octave and above.
    Buffer out = Modes(880.0f * k,
                       {{0.5f, 0.4f, 0.6f},
                        {1.0f, 1.0f, 0.6f},
                        {1.19f, 0.35f, 0.45f},
                        {1.5f, 0.3f, 0.4f},
                        {2.0f, 0.5f, 0.4f},
                        {2.5f, 0.2f, 0.25f},
                        {3.0f, 0.15f, 0.2f}},
                       0.6f);
    Mix(out, Burst(r, 0.01f, Pass::Band, 3000.0f, 1.0f, {0.0003f, 0.0f, 0.006f}), 0.0f, 0.3f);
    return out;
}

// Takes no random source, so any variation has to come in through the frequency.
Buffer Coin(float freq) {
    return Modes(freq, {{1.0f, 1.0f, 0.15f}, {1.5f, 0.5f, 0.1f}, {2.76f, 0.3f, 0.08f}}, 0.2f);
}

// Both coins share one k, which keeps the step between them, 3300 to 2600 or about a major third,
// the same in each take.
Buffer Sell(Random& r, int v) {
    float k = Spread(r, v);
    Buffer out = Coin(2600.0f * k);
    Mix(out, Coin(3300.0f * k), 0.06f, 0.8f);
    return out;
}

Buffer Deliver(Random& r, int v) {
    Buffer out = Thud(r, 1.2f, 0.1f);
    // Lowers the thud alone; after the two notes were mixed in it would lower them as well. The
    // notes rise by a fourth, E5 to A5 in variant 0 and F sharp 5 to B5 in variant 1.
    Gain(out, 0.7f);
    float root = v == 0 ? 7.0f : 9.0f;
    Mix(out, Tone(Wave::Triangle, Note(root), 0.18f, {0.003f, 0.0f, 0.15f}), 0.05f, 0.6f);
    Mix(out, Tone(Wave::Triangle, Note(root + 5.0f), 0.22f, {0.003f, 0.0f, 0.2f}), 0.12f, 0.6f);
    return out;
}

}  // namespace

// The numbers are how many takes the generator asks for, counted from zero. The names must match
// the sound event list exactly, or the generator stops at the event it cannot find.
std::vector<Recipe> BoxRecipes() {
    return {
        {"can_tap", 3, CanTap},         {"box_land", 3, BoxLand},
        {"box_open", 3, BoxOpen},       {"box_stuck", 2, BoxStuck},
        {"discover", 2, Discover},      {"hit_cardboard", 3, HitCardboard},
        {"hit_plastic", 3, HitPlastic}, {"hit_glass", 3, HitGlass},
        {"hit_tin", 3, HitTin},         {"hit_silver", 3, HitSilver},
        {"hit_gold", 3, HitGold},       {"sell", 3, Sell},
        {"deliver", 2, Deliver},
    };
}

}  // namespace Zorvello::Synth
