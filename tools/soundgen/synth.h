#pragma once
// A small synthesizer for one-shot effects: every function renders or shapes a mono buffer of
// float samples at 44.1 kHz; recipes combine them into clips.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace Zorvello::Synth {

inline constexpr int Rate = 44100;
using Buffer = std::vector<float>;

int Samples(float seconds);

// Deterministic generator, seeded from the clip's name so every clip is reproducible.
class Random {
public:
    explicit Random(std::string_view name);
    float Uniform();                  // [0, 1)
    float Range(float lo, float hi);  // [lo, hi)
    float Bipolar() { return Range(-1.0f, 1.0f); }

private:
    uint64_t state;
};

// A positive quantity over time (a frequency, a cutoff): geometric interpolation between
// (time, value) points, held flat before the first and after the last.
class Curve {
public:
    Curve(float constant) : points{{0.0f, constant}} {}
    Curve(std::initializer_list<std::pair<float, float>> list) : points(list) {}
    float At(float t) const;
    Curve Scaled(float factor) const;

private:
    std::vector<std::pair<float, float>> points;
};

// Linear attack, a hold at full level, then an exponential decay of 60 dB over `decay` seconds.
struct Envelope {
    float attack = 0.002f;
    float hold = 0.0f;
    float decay = 0.2f;
    float At(float t) const;
};

enum class Wave { Sine, Triangle, Square, Saw };

// Oscillator with an optional vibrato (depth as a fraction of the frequency). Square and saw are
// band-limited with polynomial steps so high notes do not alias.
Buffer Osc(Wave wave, const Curve& freq, float length, float vibratoDepth = 0.0f,
           float vibratoRate = 0.0f);
Buffer Noise(float length, Random& random);

// A struck object: decaying sine partials at ratios of a base frequency.
struct Mode {
    float ratio;
    float gain;
    float decay;
};
Buffer Modes(float base, std::initializer_list<Mode> modes, float length);

void Shape(Buffer& buffer, const Envelope& envelope);
void Gain(Buffer& buffer, float gain);
void Tremolo(Buffer& buffer, float rate, float depth);
void Drive(Buffer& buffer,
           float drive);  // soft saturation (tanh), level-preserving for small input
void Mix(Buffer& into, const Buffer& part, float at, float gain = 1.0f);

// Filters.
void LowPass(Buffer& buffer, float cutoff);   // one pole
void HighPass(Buffer& buffer, float cutoff);  // one pole
enum class Pass { Low, Band, High };
void Svf(Buffer& buffer, Pass pass, const Curve& cutoff, float q);  // state-variable, may sweep

// Clean-up of a finished clip: DC removal, silence trimmed at both ends, short fades so the ends
// never click, and a level that makes every clip equally loud before the event's volume applies.
void Finish(Buffer& buffer);

// Measures used by Finish and by the checks.
float Peak(const Buffer& buffer);
float Loudness(const Buffer& buffer);  // loudest 50 ms RMS above 150 Hz

}  // namespace Zorvello::Synth
