/*
 * Sound starts in Osc, Noise or Modes, which allocate a buffer through Samples; the shaping
 * functions and filters then change it in place, and Mix layers one buffer onto another. Curve and
 * Envelope are evaluated per sample, at the index divided by Rate. Filters start from zero state
 * on each call, so calls share nothing except a Random passed along, whose draw order affects the
 * result. Finish belongs last, since its trimming and gain depend on the whole clip.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Zorvello::Synth {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Ln1000 = 6.9077553f;  // 60 dB

// Loudness of every clip before the event's volume, and the ceiling no peak may exceed.
constexpr float TargetLoudness = 0.2f;
constexpr float PeakCeiling = 0.89f;  // -1 dBFS
constexpr float TrimThreshold = 0.001f;
constexpr float FadeIn = 0.001f;
constexpr float FadeOut = 0.006f;
constexpr float StrikeAttack = 0.0006f;

// Correction of a naive step for band-limited square and saw waves.
float PolyBlep(float t, float dt) {
    // Here t is the phase in [0, 1) and dt the phase advance per sample. The correction climbs
    // from -1 to 0 in the sample after the wrap and from 0 to 1 in the one before. Both windows
    // stay apart only while dt is below 0.5.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

int Samples(float seconds) {
    // Even a zero length yields one sample, so generators never return an empty buffer. 0.05 s
    // gives 2205.
    return std::max(1, static_cast<int>(std::lround(seconds * Rate)));
}

Random::Random(std::string_view name) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : name) {
        // Going through unsigned char makes bytes above 127 hash alike whether char is signed or
        // not.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    state = hash;
}

float Random::Uniform() {
    // splitmix64
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so dividing by 2^24 cannot round up to 1.
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Uniform();
}

float Curve::At(float t) const {
    // At least one point is required, and times must ascend.
    if (t <= points.front().first) return points.front().second;
    for (size_t i = 1; i < points.size(); ++i) {
        auto [t1, v1] = points[i];
        if (t < t1) {
            auto [t0, v0] = points[i - 1];
            // Reaching this point means t is at or past t0 and below t1, so the divisor is
            // positive. Two points at the same time make a jump, not a division by zero.
            float u = (t - t0) / (t1 - t0);
            // Equal times give equal ratios: halfway from 500 to 2000 is 1000, not 1250. Values
            // must therefore be above zero.
            return v0 * std::pow(v1 / v0, u);
        }
    }
    return points.back().second;
}

Curve Curve::Scaled(float factor) const {
    Curve scaled = *this;
    for (auto& point : scaled.points) point.second *= factor;
    return scaled;
}

float Envelope::At(float t) const {
    if (t < 0.0f) return 0.0f;
    // A zero attack never enters this branch, so it starts at full level without dividing by zero.
    if (t < attack) return t / attack;
    // Time now counts from the end of the hold; a negative value means the hold is still running.
    t -= attack + hold;
    if (t < 0.0f) return 1.0f;
    // When t equals decay the level is 0.001, which is -60 dB. Decay must be above zero.
    return std::exp(-Ln1000 * t / decay);
}

Buffer Osc(Wave wave, const Curve& freq, float length, float vibratoDepth, float vibratoRate) {
    Buffer out(Samples(length));
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / Rate;
        float f = freq.At(t);
        if (vibratoDepth > 0.0f) f *= 1.0f + vibratoDepth * std::sin(2.0f * Pi * vibratoRate * t);
        // The cap keeps the pitch below half the sample rate and the two PolyBlep windows apart.
        float dt = std::min(f / Rate, 0.49f);
        float v = 0.0f;
        switch (wave) {
            case Wave::Sine:
                v = std::sin(2.0f * Pi * phase);
                break;
            case Wave::Saw:
                v = 2.0f * phase - 1.0f - PolyBlep(phase, dt);
                break;
            case Wave::Square:
                // A square has two edges per cycle: the rise at phase 0 is corrected directly, the
                // fall at 0.5 through a phase shifted by half a cycle.
                v = phase < 0.5f ? 1.0f : -1.0f;
                v += PolyBlep(phase, dt);
                v -= PolyBlep(std::fmod(phase + 0.5f, 1.0f), dt);
                break;
            case Wave::Triangle:
                // Its harmonics fall fast enough that the plain shape barely aliases.
                v = 2.0f * std::fabs(2.0f * std::fmod(phase + 0.25f, 1.0f) - 1.0f) - 1.0f;
                break;
        }
        out[i] = v;
        // Adding up the steps keeps the phase continuous while the frequency sweeps. As a step is
        // at most 0.49, one subtraction is enough to wrap it.
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
    }
    return out;
}

Buffer Noise(float length, Random& random) {
    Buffer out(Samples(length));
    // One draw per sample means that changing a length also changes whatever is drawn from the
    // same generator afterwards.
    for (float& v : out) v = random.Bipolar();
    return out;
}

Buffer Modes(float base, std::initializer_list<Mode> modes, float length) {
    Buffer out(Samples(length), 0.0f);
    for (const Mode& mode : modes) {
        float f = base * mode.ratio;
        // Partials from 19845 Hz up are dropped, as they would come close to or beyond half the
        // sample rate and alias.
        if (f >= 0.45f * Rate) continue;
        double step = 2.0 * std::numbers::pi * f / Rate;
        // Multiplying by this once per sample brings the partial down 60 dB after `decay` seconds,
        // without an exp call in the loop.
        float fall = std::exp(-Ln1000 / (mode.decay * Rate));
        float amp = mode.gain;
        for (size_t i = 0; i < out.size(); ++i) {
            // A strike still takes a fraction of a millisecond to build up; without it every
            // partial starts with a click.
            float onset = std::min(1.0f, static_cast<float>(i) / (StrikeAttack * Rate));
            out[i] += onset * amp * static_cast<float>(std::sin(step * static_cast<double>(i)));
            amp *= fall;
        }
    }
    return out;
}

void Shape(Buffer& buffer, const Envelope& envelope) {
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] *= envelope.At(static_cast<float>(i) / Rate);
}

void Gain(Buffer& buffer, float gain) {
    for (float& v : buffer) v *= gain;
}

void Tremolo(Buffer& buffer, float rate, float depth) {
    for (size_t i = 0; i < buffer.size(); ++i) {
        float t = static_cast<float>(i) / Rate;
        // The gain starts at 1 and dips to 1 - depth once per cycle.
        buffer[i] *= 1.0f - depth * 0.5f * (1.0f - std::cos(2.0f * Pi * rate * t));
    }
}

void Drive(Buffer& buffer, float drive) {
    // Dividing by drive keeps the slope at 1 near zero and limits the output to 1 / drive, so a
    // drive of 4 tops out at 0.25.
    for (float& v : buffer) v = std::tanh(drive * v) / drive;
}

void Mix(Buffer& into, const Buffer& part, float at, float gain) {
    // The start time must not be negative, because it becomes an unsigned index. Sums may exceed 1
    // here; Finish sets the final level.
    size_t start = static_cast<size_t>(std::lround(at * Rate));
    if (into.size() < start + part.size()) into.resize(start + part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i) into[start + i] += gain * part[i];
}

namespace {

// One-pole filter by the trapezoidal rule: exact -3 dB at the cutoff, and its high-pass (input
// minus low-pass) passes the top of the spectrum at unity.
void OnePole(Buffer& buffer, float cutoff, bool high) {
    // The tangent makes the digital cutoff land on the requested frequency. It grows without bound
    // towards half the sample rate, hence the cap.
    float g = std::tan(Pi * std::min(cutoff, 0.45f * Rate) / Rate);
    float k = g / (1.0f + g);
    float state = 0.0f;
    for (float& v : buffer) {
        float step = (v - state) * k;
        float low = step + state;
        state = low + step;
        v = high ? v - low : low;
    }
}

}  // namespace

void LowPass(Buffer& buffer, float cutoff) {
    OnePole(buffer, cutoff, false);
}

void HighPass(Buffer& buffer, float cutoff) {
    OnePole(buffer, cutoff, true);
}

void Svf(Buffer& buffer, Pass pass, const Curve& cutoff, float q) {
    // Trapezoidal state-variable filter: stable under fast cutoff sweeps.
    float k = 1.0f / q;
    float ic1 = 0.0f;
    float ic2 = 0.0f;
    for (size_t i = 0; i < buffer.size(); ++i) {
        // Coefficients are recomputed for each sample so that the cutoff can move within the
        // buffer.
        float fc = std::min(cutoff.At(static_cast<float>(i) / Rate), 0.45f * Rate);
        float g = std::tan(Pi * fc / Rate);
        float a1 = 1.0f / (1.0f + g * (g + k));
        float a2 = g * a1;
        float a3 = g * a2;
        float v0 = buffer[i];
        float v3 = v0 - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        // Both states are updated only after v1 and v2 have been computed from the old ones.
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        switch (pass) {
            case Pass::Low:
                buffer[i] = v2;
                break;
            case Pass::Band:
                buffer[i] = k * v1;  // unity at the centre
                break;
            case Pass::High:
                buffer[i] = v0 - k * v1 - v2;
                break;
        }
    }
}

float Peak(const Buffer& buffer) {
    float peak = 0.0f;
    for (float v : buffer) peak = std::max(peak, std::fabs(v));
    return peak;
}

float Loudness(const Buffer& buffer) {
    // Small phone speakers reproduce little below 150 Hz: what they cannot play must not count.
    Buffer heard = buffer;
    HighPass(heard, 150.0f);
    // A clip shorter than 50 ms is measured over its own length, so it is not diluted by silence.
    // The buffer must not be empty.
    size_t window = std::min(heard.size(), static_cast<size_t>(Samples(0.05f)));
    double sum = 0.0;
    double loudest = 0.0;
    for (size_t i = 0; i < heard.size(); ++i) {
        sum += static_cast<double>(heard[i]) * heard[i];
        // The running sum drops the sample that leaves the window, and only full windows compete
        // for the maximum. Doubles keep the rounding error of these repeated subtractions small.
        if (i >= window) sum -= static_cast<double>(heard[i - window]) * heard[i - window];
        if (i + 1 >= window) loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, loudest) / static_cast<double>(window)));
}

void Finish(Buffer& buffer) {
    // An offset must go before trimming, or it could hold silent ends above the threshold.
    HighPass(buffer, 20.0f);
    float peak = Peak(buffer);
    // Silent and empty buffers stop here, ahead of the divisions by peak and loudness.
    if (peak <= 0.0f) return;

    auto loud = [&](float v) { return std::fabs(v) > TrimThreshold * peak; };
    auto first = std::find_if(buffer.begin(), buffer.end(), loud);
    // The base of the reverse iterator lies one past the last loud sample, as the range end needs.
    // The peak itself is always loud, so the range is never empty.
    auto last = std::find_if(buffer.rbegin(), buffer.rend(), loud).base();
    buffer = Buffer(first, last);

    // Limiting each fade to a quarter of the clip keeps them from overlapping: 100 samples get 25
    // in and 25 out.
    size_t in = std::min(buffer.size() / 4, static_cast<size_t>(Samples(FadeIn)));
    size_t out = std::min(buffer.size() / 4, static_cast<size_t>(Samples(FadeOut)));
    for (size_t i = 0; i < in; ++i) buffer[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / out;

    // The smaller gain wins, so a spiky clip stays below the loudness target: peak 0.5 and
    // loudness 0.05 allow 1.78, not 4.
    float gain = std::min(PeakCeiling / Peak(buffer), TargetLoudness / Loudness(buffer));
    Gain(buffer, gain);
}

}  // namespace Zorvello::Synth
