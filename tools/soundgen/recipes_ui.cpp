// Interface sounds: taps, the sheet, purchases, rewards.
#include "recipes.h"

namespace Zorvello::Synth {

namespace {

// Three layers start together: a sine that drops to 60% of its pitch in 20 ms, a noise snap one
// octave up and a quiet low body. A pitch of 2200 gives a fall to 1320 Hz, noise around 4400 Hz
// and a body at 660 Hz.
Buffer Tick(Random& r, float pitch) {
    Buffer out =
        Tone(Wave::Sine, {{0.0f, pitch}, {0.02f, pitch * 0.6f}}, 0.035f, {0.0005f, 0.0f, 0.025f});
    Mix(out, Burst(r, 0.012f, Pass::Band, pitch * 2.0f, 1.5f, {0.0002f, 0.0f, 0.006f}), 0.0f, 0.9f);
    Mix(out, Tone(Wave::Sine, pitch * 0.3f, 0.03f, {0.0005f, 0.0f, 0.02f}), 0.0f, 0.4f);
    return out;
}

// A bright mallet note: a triangle with a sine octave above, ringing for `ring` seconds.
Buffer Mallet(float freq, float ring) {
    // Using the ring time as the decay brings the triangle down about 60 dB just as the buffer
    // ends. The octave fades twice as fast, so the note starts bright and turns mellow.
    Buffer out = Tone(Wave::Triangle, freq, ring, {0.002f, 0.0f, ring});
    Mix(out, Tone(Wave::Sine, freq * 2.0f, ring, {0.001f, 0.0f, ring * 0.5f}), 0.0f, 0.35f);
    return out;
}

// A brass-like note for fanfares: saw through a low-pass that opens with the attack.
Buffer Brass(float freq, float length, float hold) {
    Buffer out = Osc(Wave::Saw, freq, length, 0.006f, 5.5f);
    // Cutoffs are multiples of the note's frequency, so high and low notes get the same colour.
    Svf(out, Pass::Low, {{0.0f, freq * 1.5f}, {0.04f, freq * 6.0f}, {length, freq * 3.0f}}, 0.9f);
    // The hold must be shorter than the length, or the decay is no longer positive. With 0.14 and
    // 0.05 the note is about 52 dB down when it is cut off.
    Shape(out, {0.012f, hold, length - hold});
    return out;
}

void Sparkle(Random& r, float at, int count, Buffer& into) {
    static constexpr float Pentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};
    for (int i = 0; i < count; ++i) {
        // The 7.99 bound truncates to indices 0 to 7, the eight entries of the scale. Pitches run
        // from about 2093 Hz to 5274 Hz.
        float f = Note(27.0f + Pentatonic[static_cast<int>(r.Range(0.0f, 7.99f))]);
        Buffer ping = Modes(f, {{1.0f, 1.0f, 0.25f}, {2.01f, 0.3f, 0.12f}}, 0.3f);
        // Jitter of up to 15 ms is smaller than the 45 ms spacing, so pings never change order.
        // Mix lengthens the target for their tails.
        Mix(into, ping, at + 0.045f * i + r.Range(0.0f, 0.015f), 0.5f);
    }
}

// The variant v indexes Pitch unchecked, so it must stay within 0 to 2.
Buffer Click(Random& r, int v) {
    static constexpr float Pitch[] = {2200.0f, 1900.0f, 2500.0f};
    return Tick(r, Pitch[v] * r.Range(0.98f, 1.02f));
}

Buffer Toggle(Random& r, int v) {
    float up = v == 0 ? 1.0f : 0.8f;
    Buffer out = Tick(r, 1500.0f * up);
    // The second tick is 1.4 times higher and starts at 45 ms, after the first has ended at 35 ms.
    Mix(out, Tick(r, 2100.0f * up), 0.045f, 0.8f);
    return out;
}

Buffer Whoosh(Random& r, float from, float to, float length) {
    // The band reaches its target at 85% of the length, while the level peaks at 40% and then
    // falls about 51 dB by the end.
    Buffer out = Burst(r, length, Pass::Band, {{0.0f, from}, {length * 0.85f, to}}, 2.5f,
                       {length * 0.4f, 0.0f, length * 0.7f});
    // The faint tone under the noise ends at 0.15 s, so it does not lengthen either menu sound.
    Mix(out,
        Tone(Wave::Sine, {{0.0f, from * 0.8f}, {0.08f, to * 0.3f}}, 0.12f, {0.005f, 0.02f, 0.09f}),
        0.03f, 0.2f);
    return out;
}

Buffer MenuOpen(Random& r, int v) {
    return Whoosh(r, 500.0f * (1.0f + 0.12f * v), 3000.0f * r.Range(0.95f, 1.05f), 0.17f);
}

Buffer MenuClose(Random& r, int v) {
    return Whoosh(r, 2800.0f * (1.0f - 0.1f * v), 450.0f * r.Range(0.95f, 1.05f), 0.15f);
}

Buffer Page(Random& r, int v) {
    // Paper: bright noise with a fast flutter, then a softer flick as the sheet settles.
    float band = 2600.0f + 500.0f * v;
    Buffer out = Burst(r, 0.13f, Pass::Band, {{0.0f, band}, {0.1f, band * 1.5f}}, 1.2f,
                       {0.012f, 0.01f, 0.1f});
    // Depth 0.6 swings the gain between 1 and 0.4. The flick is mixed in afterwards and so stays
    // free of the flutter.
    Tremolo(out, r.Range(45.0f, 70.0f), 0.6f);
    Mix(out, Burst(r, 0.05f, Pass::Band, band * 0.8f, 1.0f, {0.002f, 0.0f, 0.04f}), 0.075f, 0.5f);
    return out;
}

Buffer Deny(Random& r, int v) {
    // "Uh-uh": two buzzy low notes, the second lower.
    float f = (v == 0 ? 220.0f : 196.0f) * r.Range(0.99f, 1.01f);
    Buffer out;
    for (int i = 0; i < 2; ++i) {
        // A factor of 0.84 is about three semitones down: 220 Hz becomes roughly 185 Hz.
        Buffer buzz = Osc(Wave::Square, f * (i == 0 ? 1.0f : 0.84f), 0.16f);
        Mix(buzz, Osc(Wave::Saw, f * 0.5f, 0.16f), 0.0f, 0.4f);
        Svf(buzz, Pass::Low, 1600.0f, 0.7f);
        Shape(buzz, {0.006f, 0.08f, 0.07f});
        // Each note lasts 0.16 s, so a 0.17 s step leaves a 10 ms gap between them.
        Mix(out, buzz, 0.17f * i);
    }
    return out;
}

Buffer Buy(Random& r, int v) {
    Buffer out =
        Modes(3100.0f * r.Range(0.98f, 1.02f), {{1.0f, 1.0f, 0.12f}, {2.76f, 0.3f, 0.06f}}, 0.15f);
    float root = v == 0 ? 19.0f : 17.0f;  // E6 or D6
    Mix(out, Mallet(Note(root), 0.3f), 0.03f, 0.9f);
    // The second note is a fourth higher, E6 to A6 for variant 0, and enters while the first still
    // rings.
    Mix(out, Mallet(Note(root + 5.0f), 0.4f), 0.1f, 1.0f);
    return out;
}

Buffer Unlock(Random& r, int v) {
    float root = v == 0 ? 3.0f : 5.0f;  // C5 or D5 major
    static constexpr float Steps[] = {0, 4, 7, 12};
    Buffer out;
    for (int i = 0; i < 4; ++i) Mix(out, Mallet(Note(root + Steps[i]), 0.5f), 0.07f * i);
    // The shimmer swells to full level at 0.3 s, shortly after the top note enters at 0.21 s.
    Mix(out, Burst(r, 0.45f, Pass::Band, 8000.0f, 3.0f, {0.1f, 0.0f, 0.35f}), 0.2f, 0.5f);
    return out;
}

Buffer Outfit(Random& r, int v) {
    Buffer out = Burst(r, 0.26f, Pass::Band, {{0.0f, 800.0f}, {0.22f, 5000.0f + 800.0f * v}}, 1.5f,
                       {0.08f, 0.0f, 0.16f});
    // Sparkles begin at 0.12 s, while the sweep is still rising, and ring on past its end.
    Sparkle(r, 0.12f, 4, out);
    return out;
}

Buffer WheelTick(Random& r, int v) {
    float f = 3200.0f * (1.0f + 0.08f * v);
    Buffer out = Burst(r, 0.016f, Pass::Band, f, 3.0f, {0.0003f, 0.0f, 0.01f});
    Mix(out, Tone(Wave::Sine, f * 0.45f, 0.016f, {0.0003f, 0.0f, 0.008f}), 0.0f, 0.2f);
    return out;
}

Buffer WheelReward(Random& r, int v) {
    float root = v == 0 ? 3.0f : 5.0f;
    static constexpr float Run[] = {-5, 0, 4};
    Buffer out;
    // Run notes overlap slightly, being 0.14 s long and 0.09 s apart. The chord at 0.27 s falls on
    // the next beat of the same spacing.
    for (int i = 0; i < 3; ++i) Mix(out, Brass(Note(root + Run[i]), 0.14f, 0.05f), 0.09f * i, 0.6f);
    for (float step : {0.0f, 4.0f, 7.0f})
        Mix(out, Brass(Note(root + step), 0.6f, 0.2f), 0.27f, 0.4f);
    Mix(out, Mallet(Note(root + 19.0f), 0.5f), 0.27f, 0.5f);
    Sparkle(r, 0.3f, 3, out);
    return out;
}

Buffer Buff(Random& r, int v) {
    float from = 300.0f * (1.0f + 0.1f * v);
    Buffer out = Osc(Wave::Square, {{0.0f, from}, {0.35f, from * 4.0f}}, 0.55f, 0.03f, 12.0f);
    // Only the square is dulled here; the sine an octave above joins after the filter.
    LowPass(out, 3000.0f);
    Mix(out, Osc(Wave::Sine, {{0.0f, from * 2.0f}, {0.35f, from * 8.0f}}, 0.55f), 0.0f, 0.3f);
    // Shaping comes before the sparkles so that they keep their own decay instead of fading with
    // the sweep.
    Shape(out, {0.01f, 0.25f, 0.25f});
    Sparkle(r, 0.3f, 3, out);
    return out;
}

Buffer Market(Random& r, int v) {
    // Two stabs, a step up, then the home chord held long with a cymbal wash.
    float root = v == 0 ? 3.0f : 1.0f;
    auto chord = [&](Buffer& out, float base, float at, float length, float hold) {
        for (float step : {0.0f, 4.0f, 7.0f})
            Mix(out, Brass(Note(base + step), length, hold), at, 0.35f);
    };
    Buffer out;
    chord(out, root, 0.0f, 0.13f, 0.04f);
    chord(out, root, 0.15f, 0.13f, 0.04f);
    chord(out, root + 5.0f, 0.3f, 0.18f, 0.06f);
    // The last chord is the first one an octave up. Cymbal and mallet share its 0.5 s start, so
    // all three must move together if the timing changes.
    chord(out, root + 12.0f, 0.5f, 0.8f, 0.3f);
    Buffer cymbal = Burst(r, 0.8f, Pass::Band, 8000.0f, 0.6f, {0.005f, 0.0f, 0.7f});
    LowPass(cymbal, 12000.0f);
    Mix(out, cymbal, 0.5f, 0.15f);
    Mix(out, Mallet(Note(root + 24.0f), 0.6f), 0.5f, 0.5f);
    return out;
}

}  // namespace

// Each number must agree with the variants its function handles: Click has three pitches, hence 3.
// A larger number there would need a longer Pitch table.
std::vector<Recipe> InterfaceRecipes() {
    return {
        {"click", 3, Click},
        {"toggle", 2, Toggle},
        {"menu_open", 2, MenuOpen},
        {"menu_close", 2, MenuClose},
        {"page", 3, Page},
        {"deny", 2, Deny},
        {"buy", 2, Buy},
        {"unlock", 2, Unlock},
        {"outfit", 2, Outfit},
        {"wheel_tick", 3, WheelTick},
        {"wheel_reward", 2, WheelReward},
        {"buff", 2, Buff},
        {"market", 2, Market},
    };
}

}  // namespace Zorvello::Synth
