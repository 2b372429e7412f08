// The cats: recruits of each class, kittens, rivals and their scuffles, and Pancha the sweeper.
#include "recipes.h"

namespace Zorvello::Synth {

namespace {

// The rise and fall of a meow around `pitch`.
Curve MeowPitch(float pitch, float length) {
    // Starts below the given pitch, peaks at 30% of the length and falls lower than it began: 720
    // Hz over 0.42 s goes 576, 828 at 0.126 s, then 504. Pass the same length to Meow, or the bend
    // lands in the wrong place.
    return {{0.0f, pitch * 0.8f}, {0.3f * length, pitch * 1.15f}, {length, pitch * 0.7f}};
}

Buffer RecruitFlacucho(Random& r, int v) {
    float p = 720.0f * (v == 0 ? 1.0f : 1.08f);
    return Meow(r, MeowPitch(p, 0.42f), 0.42f, 1.25f, 0.05f);
}

Buffer RecruitBarrigon(Random& r, int v) {
    float p = 430.0f * (v == 0 ? 1.0f : 0.93f);
    // A short "mrr" before a round meow.
    Buffer out = Meow(r, {{0.0f, p * 0.7f}, {0.1f, p * 0.8f}}, 0.1f, 0.9f, 0.1f);
    // Applied before the meow is mixed in, so only the "mrr" flutters. The meow enters at 0.09 s,
    // 10 ms before the "mrr" ends, which joins them without a gap.
    Tremolo(out, 30.0f, 0.7f);
    Mix(out, Meow(r, MeowPitch(p, 0.55f), 0.55f, 0.95f, 0.05f), 0.09f);
    return out;
}

Buffer RecruitMaton(Random& r, int v) {
    float p = 260.0f * (v == 0 ? 1.0f : 0.92f);
    Buffer out = Meow(r, MeowPitch(p, 0.55f), 0.55f, 0.85f, 0.15f);
    Tremolo(out, 34.0f, 0.5f);  // the growl in his voice
    Drive(out, 3.0f);
    return out;
}

Buffer RecruitMutante(Random& r, int v) {
    float p = 520.0f * (v == 0 ? 1.0f : 1.1f);
    Buffer out = Meow(r, MeowPitch(p, 0.55f), 0.55f, 1.1f, 0.05f);
    // Ring modulation and a wobble make the voice uncanny.
    Buffer wobble = Osc(Wave::Sine, {{0.0f, 230.0f}, {0.55f, 330.0f}}, 0.55f, 0.08f, 9.0f);
    // A wobble between -1 and 1 becomes a gain between 0 and 1, so half of the plain voice stays
    // under the modulated half and the meow can still be recognised. The double bound covers
    // buffers of different length.
    for (size_t i = 0; i < out.size() && i < wobble.size(); ++i)
        out[i] = out[i] * (0.5f + 0.5f * wobble[i]);
    return out;
}

Buffer RecruitMontacargas(Random& r, int v) {
    float p = 170.0f * (v == 0 ? 1.0f : 0.94f);
    // A heavy step, then a deep slow meow.
    Buffer out = Tone(Wave::Sine, {{0.0f, 120.0f}, {0.08f, 60.0f}}, 0.2f, {0.001f, 0.0f, 0.15f});
    Mix(out, Burst(r, 0.1f, Pass::Low, 600.0f, 0.7f, {0.001f, 0.0f, 0.08f}), 0.0f, 0.7f);
    Buffer meow = Meow(r, MeowPitch(p, 0.72f), 0.72f, 0.75f, 0.08f);
    // Driven on its own before mixing, so the growl does not distort the step. The meow enters at
    // 0.08 s, just as the step has slid down to 60 Hz.
    Drive(meow, 2.0f);
    Mix(out, meow, 0.08f);
    return out;
}

// Two tiny calls with 50 ms of silence between them, from 0.16 to 0.21 s, the second 6% higher.
// The size of 1.4 is the largest in these recipes and gives the thinnest voice.
Buffer Birth(Random& r, int v) {
    float p = 900.0f * (v == 0 ? 1.0f : 1.1f);
    Buffer out = Meow(r, MeowPitch(p, 0.16f), 0.16f, 1.4f, 0.03f);
    Mix(out, Meow(r, MeowPitch(p * 1.06f, 0.2f), 0.2f, 1.4f, 0.03f), 0.21f, 0.9f);
    return out;
}

Buffer Hiss(Random& r, float length) {
    // The three stages add up to 95% of the length, so the hiss has faded out before its buffer
    // ends and does not click.
    Envelope shape{length * 0.15f, length * 0.3f, length * 0.5f};
    Buffer out = Burst(r, length, Pass::Band, 4500.0f, 0.8f, shape);
    Mix(out, Burst(r, length, Pass::Band, 7000.0f, 1.2f, shape), 0.0f, 0.5f);
    LowPass(out, 11000.0f);  // a cat hisses, it does not fizz
    return out;
}

Buffer RivalArrive(Random& r, int v) {
    // A low warning "mrrrow" with a growl in it, then a hiss.
    float p = 210.0f * (v == 0 ? 1.0f : 0.9f);
    Buffer out =
        Meow(r, {{0.0f, p * 0.9f}, {0.2f, p * 1.2f}, {0.45f, p * 0.8f}}, 0.45f, 0.8f, 0.1f);
    Tremolo(out, 30.0f, 0.6f);
    Drive(out, 3.0f);
    // The hiss overlaps the last 70 ms of the growl. It is added after the tremolo and the drive,
    // which would otherwise flutter and roughen it too.
    Mix(out, Hiss(r, 0.35f), 0.38f, 0.5f);
    return out;
}

Buffer RivalHit(Random& r, int v) {
    // A cartoon bonk.
    float k = 1.0f + 0.08f * v;
    Buffer out =
        Tone(Wave::Sine, {{0.0f, 520.0f * k}, {0.12f, 240.0f * k}}, 0.2f, {0.001f, 0.0f, 0.15f});
    // The triangle stays an octave above the sine through the whole fall, 1040 to 480 Hz over 520
    // to 240, so the two are heard as one bonk.
    Mix(out,
        Tone(Wave::Triangle, {{0.0f, 1040.0f * k}, {0.12f, 480.0f * k}}, 0.12f,
             {0.001f, 0.0f, 0.06f}),
        0.0f, 0.3f);
    Mix(out, Burst(r, 0.012f, Pass::High, 2000.0f, 0.7f, {0.0002f, 0.0f, 0.008f}), 0.0f, 0.5f);
    return out;
}

Buffer RivalPunch(Random& r, int v) {
    float k = 1.0f + 0.07f * v;
    Buffer out = Burst(r, 0.12f, Pass::Low, {{0.0f, 3000.0f * k}, {0.05f, 500.0f * k}}, 0.9f,
                       {0.0005f, 0.0f, 0.07f});
    Mix(out,
        Tone(Wave::Sine, {{0.0f, 160.0f * k}, {0.06f, 70.0f * k}}, 0.14f, {0.0005f, 0.0f, 0.1f}),
        0.0f, 0.9f);
    // Comes last on purpose: noise and thump are driven together, which fuses them into one blow.
    Drive(out, 2.0f);
    return out;
}

// Jumps up a little and then falls by more than an octave, 900, 990 and 378 Hz in variant 0, with
// the noise sliding down alongside like something rushing off.
Buffer RivalFlee(Random& r, int v) {
    float p = 900.0f * (v == 0 ? 1.0f : 0.9f);
    Buffer out = Meow(r, {{0.0f, p}, {0.1f, p * 1.1f}, {0.5f, p * 0.42f}}, 0.5f, 1.1f, 0.08f);
    Mix(out,
        Burst(r, 0.4f, Pass::Band, {{0.0f, 3000.0f}, {0.4f, 600.0f}}, 1.5f, {0.05f, 0.0f, 0.35f}),
        0.1f, 0.6f);
    return out;
}

// The variant adds one scratch; the rest of the difference between takes comes from the seed.
// However the pieces fall, the last possible end is the yowl's, at 0.45 + 0.28 = 0.73 s.
Buffer Fight(Random& r, int v) {
    // A scuffle: thumps, scratches, a hiss and a yowl, scattered by the seed.
    Buffer out;
    for (int i = 0; i < 6 + v; ++i) {
        Buffer scratch = Burst(r, 0.08f, Pass::Band, r.Range(800.0f, 3000.0f), 1.0f,
                               {0.001f, 0.0f, r.Range(0.04f, 0.08f)});
        Mix(out, scratch, r.Range(0.0f, 0.6f), r.Range(0.4f, 0.8f));
    }
    for (int i = 0; i < 3; ++i)
        Mix(out, Tone(Wave::Sine, {{0.0f, 150.0f}, {0.05f, 70.0f}}, 0.1f, {0.0005f, 0.0f, 0.08f}),
            r.Range(0.0f, 0.6f), 0.7f);
    Mix(out, Hiss(r, 0.25f), r.Range(0.0f, 0.15f), 0.4f);
    Buffer yowl = Meow(r, MeowPitch(r.Range(550.0f, 700.0f), 0.28f), 0.28f, 1.0f, 0.15f);
    Drive(yowl, 2.5f);
    Mix(out, yowl, r.Range(0.25f, 0.45f), 0.8f);
    return out;
}

Buffer Pancha(Random& r, int v) {
    // Her whistle: two notes, the second with a trill, over a little breath.
    float k = v == 0 ? 1.0f : 1.06f;
    Buffer out =
        Tone(Wave::Sine, {{0.0f, 1900.0f * k}, {0.05f, 2300.0f * k}}, 0.18f, {0.01f, 0.12f, 0.05f});
    Buffer trill = Osc(Wave::Sine, {{0.0f, 2300.0f * k}, {0.3f, 1850.0f * k}}, 0.35f, 0.04f, 25.0f);
    // Osc gives a bare tone, unlike Tone, so it needs its own envelope here, or it would start and
    // stop abruptly.
    Shape(trill, {0.01f, 0.22f, 0.12f});
    // The trill starts 40 ms after the first note ends and runs to 0.22 + 0.35 = 0.57 s, which is
    // the length of the breath below; move one and the other has to follow.
    Mix(out, trill, 0.22f);
    Mix(out, Burst(r, 0.57f, Pass::Band, 2500.0f, 2.0f, {0.01f, 0.4f, 0.15f}), 0.0f, 0.3f);
    return out;
}

// Variant 1 sweeps downwards, the others upwards from 1800 or 2200 Hz, so strokes played in turn
// seem to go back and forth.
Buffer Broom(Random& r, int v) {
    // One stroke of bristles on the pavement.
    Curve sweep = v == 1 ? Curve{{0.0f, 4200.0f}, {0.25f, 1800.0f}}
                         : Curve{{0.0f, 1800.0f + 200.0f * v}, {0.25f, 4200.0f}};
    Buffer out = Burst(r, 0.3f, Pass::Band, sweep, 1.2f, {0.12f, 0.0f, 0.18f});
    Buffer grain = Noise(0.3f, r);
    HighPass(grain, 6000.0f);
    LowPass(grain, 12000.0f);
    // A fast tremolo at a random rate breaks the 6 to 12 kHz noise into grains, like single
    // bristles scraping.
    Tremolo(grain, r.Range(60.0f, 90.0f), 0.9f);
    Shape(grain, {0.1f, 0.0f, 0.2f});
    Mix(out, grain, 0.0f, 0.3f);
    return out;
}

}  // namespace

// Recipes that test `v == 0` know two pitches, so a third take would repeat the second one's
// pitch. RivalPunch and Broom compute theirs from the variant and have three.
std::vector<Recipe> CatRecipes() {
    return {
        {"recruit_flacucho", 2, RecruitFlacucho},
        {"recruit_barrigon", 2, RecruitBarrigon},
        {"recruit_maton", 2, RecruitMaton},
        {"recruit_mutante", 2, RecruitMutante},
        {"recruit_montacargas", 2, RecruitMontacargas},
        {"birth", 2, Birth},
        {"rival_arrive", 2, RivalArrive},
        {"rival_hit", 2, RivalHit},
        {"rival_punch", 3, RivalPunch},
        {"rival_flee", 2, RivalFlee},
        {"fight", 2, Fight},
        {"pancha", 2, Pancha},
        {"broom", 3, Broom},
    };
}

}  // namespace Zorvello::Synth
