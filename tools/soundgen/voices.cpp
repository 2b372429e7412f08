/*
 * Shared voices for the recipes: plain tones and noise bursts are generated and then enveloped,
 * while Meow sends one saw-and-noise source through three parallel bands.
 */
#include <cmath>

#include "recipes.h"

namespace Zorvello::Synth {

float Note(float semitones) {
    // Semitones count from A4, so 12 gives 880 Hz and 3 gives C5, about 523 Hz.
    return 440.0f * std::exp2(semitones / 12.0f);
}

Buffer Tone(Wave wave, const Curve& freq, float length, Envelope envelope) {
    Buffer out = Osc(wave, freq, length);
    Shape(out, envelope);
    return out;
}

Buffer Burst(Random& random, float length, Pass pass, const Curve& cutoff, float q,
             Envelope envelope) {
    Buffer out = Noise(length, random);
    Svf(out, pass, cutoff, q);
    // Enveloping after the filter lets the fade cover the filter's ringing too.
    Shape(out, envelope);
    return out;
}

Buffer Meow(Random& random, const Curve& pitch, float length, float size, float breath) {
    Buffer source = Osc(Wave::Saw, pitch, length, 0.012f, random.Range(5.0f, 7.0f));
    Buffer air = Noise(length, random);
    Mix(source, air, 0.0f, breath);

    const float L = length;
    Curve f1{{0.0f, 380.0f * size},
             {0.3f * L, 950.0f * size},
             {0.75f * L, 750.0f * size},
             {L, 420.0f * size}};
    Curve f2{{0.0f, 1800.0f * size}, {0.3f * L, 1500.0f * size}, {L, 950.0f * size}};
    Curve f3 = 2700.0f * size;

    Buffer out(source.size(), 0.0f);
    const std::pair<const Curve*, float> formants[] = {{&f1, 1.0f}, {&f2, 0.6f}, {&f3, 0.25f}};
    for (auto [curve, gain] : formants) {
        // Each band needs a fresh copy, since Svf overwrites its input and chained bands would
        // filter each other.
        Buffer band = source;
        Svf(band, Pass::Band, *curve, 6.0f);
        Mix(out, band, 0.0f, gain);
    }
    Shape(out, {0.04f, 0.45f * L, 0.6f * L});
    return out;
}

}  // namespace Zorvello::Synth
