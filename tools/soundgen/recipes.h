#pragma once
// How each sound event's clips are made, and the building blocks the recipes share.
#include <string_view>
#include <vector>

#include "synth.h"

namespace Zorvello::Synth {

// One event's clips: `variants` takes of `make`, each with its own seed and variant number.
struct Recipe {
    std::string_view event;
    int variants;
    Buffer (*make)(Random& random, int variant);
};

std::vector<Recipe> InterfaceRecipes();
std::vector<Recipe> BoxRecipes();
std::vector<Recipe> CatRecipes();

// Frequency of a note in semitones from A4 (440 Hz).
float Note(float semitones);

// An oscillator under an envelope.
Buffer Tone(Wave wave, const Curve& freq, float length, Envelope envelope);

// Filtered white noise under an envelope.
Buffer Burst(Random& random, float length, Pass pass, const Curve& cutoff, float q,
             Envelope envelope);

// A cat's voice: a buzzing source through three formant filters that open from "m" over "ia" to
// "u". `size` scales the formants (small cats sound thin, big ones round).
Buffer Meow(Random& random, const Curve& pitch, float length, float size, float breath);

}  // namespace Zorvello::Synth
