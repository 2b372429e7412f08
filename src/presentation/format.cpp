// Amounts and countdowns as the player reads them: a point between thousands, a comma before
// decimals, M, B and T for large amounts. Built on std::to_chars, which ignores the process's
// locale, so a phone set to any language shows the same text.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "presentation/format.h"

namespace Zorvello::Format {
namespace {

// The decimal digits of |v| rounded to 15 significant digits, as .NET-style custom formats see a
// double: digits "d1d2..." with the decimal point after `point` digits (point may be <= 0).
struct Decimal {
    std::string digits;
    int point = 0;
};

Decimal Digits(double v) {
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(v),
                                   std::chars_format::scientific, 14);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    Decimal d;
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') d.digits.push_back(c);
    }
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(),
                    exponent);
    d.point = exponent + 1;
    return d;
}

// Rounds the decimal to `decimals` places, halves away from zero; returns the integer digits
// and the fraction digits.
void Round(const Decimal& d, int decimals, std::string& whole, std::string& fraction) {
    std::string fixed;
    int intDigits = d.point;
    if (intDigits <= 0) {
        fixed = std::string(static_cast<std::size_t>(1 - intDigits), '0') + d.digits;
        intDigits = 1;
    } else if (static_cast<std::size_t>(intDigits) > d.digits.size()) {
        fixed = d.digits + std::string(static_cast<std::size_t>(intDigits) - d.digits.size(), '0');
    } else {
        fixed = d.digits;
    }
    const std::size_t keep = static_cast<std::size_t>(intDigits + decimals);
    if (fixed.size() < keep) fixed.append(keep - fixed.size(), '0');
    const bool up = fixed.size() > keep && fixed[keep] >= '5';
    std::string kept = fixed.substr(0, keep);
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
            kept[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            ++intDigits;
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    whole = kept.substr(0, static_cast<std::size_t>(intDigits));
    fraction = kept.substr(static_cast<std::size_t>(intDigits));
    const std::size_t nonZero = whole.find_first_not_of('0');
    whole = nonZero == std::string::npos ? "" : whole.substr(nonZero);
}

// Whole seconds for the clocks; values no counter can reach are pinned, NaN reads as zero.
std::int64_t Ceil(float t) {
    if (!(t == t)) return 0;
    const float c = std::ceil(t);
    if (c >= 9.0e18f) return INT64_MAX;
    if (c <= -9.0e18f) return INT64_MIN;
    return static_cast<std::int64_t>(c);
}

std::string TwoDigits(std::int64_t n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

std::string Dec(double v, const std::string& format) {
    // The format's integer part gives the least number of integer digits ("0"), its part after
    // the point the decimals: '0' always shown, '#' shown unless trailing zeros.
    const std::size_t dot = format.find('.');
    const std::string_view intPart = std::string_view(format).substr(0, dot);
    const std::string_view fracPart =
        dot == std::string::npos ? std::string_view() : std::string_view(format).substr(dot + 1);
    const int minWhole = static_cast<int>(std::count(intPart.begin(), intPart.end(), '0'));
    const int required = static_cast<int>(std::count(fracPart.begin(), fracPart.end(), '0'));
    const int decimals = static_cast<int>(fracPart.size());
    if (!std::isfinite(v)) v = 0;

    std::string whole, fraction;
    Round(Digits(v), decimals, whole, fraction);
    while (static_cast<int>(fraction.size()) > required && !fraction.empty() &&
           fraction.back() == '0') {
        fraction.pop_back();
    }
    if (static_cast<int>(whole.size()) < minWhole) {
        whole.insert(0, static_cast<std::size_t>(minWhole) - whole.size(), '0');
    }
    // A value that rounds to nothing shows no sign: "-0" means nothing to a player.
    const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    std::string out = (v < 0 && !zero) ? "-" : "";
    out += whole;
    if (!fraction.empty()) out += "," + fraction;
    return out;
}

std::string Number(double value) {
    if (!std::isfinite(value)) value = 0;
    if (value < 1000000) {
        // Money is never this negative; the clamp keeps the conversion defined.
        const double whole = std::max(-9.0e18, std::floor(value));
        std::string digits = std::to_string(static_cast<std::int64_t>(std::fabs(whole)));
        std::string out;
        const std::size_t n = digits.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) out.push_back('.');
            out.push_back(digits[i]);
        }
        return (whole < 0 ? "-" : "") + out;
    }
    static constexpr std::array<std::string_view, 5> Suffixes{"", "k", "M", "B", "T"};
    const int g = static_cast<int>(std::log10(std::max(1.0, value)) / 3);
    const std::string suffix = g < static_cast<int>(Suffixes.size())
                                   ? std::string(Suffixes[static_cast<std::size_t>(g)])
                                   : "e" + std::to_string(3 * g);
    return Dec(value / std::pow(1000.0, g), "0.#") + suffix;
}

std::string Duration(float t) {
    const std::int64_t s = Ceil(std::max(0.0f, t));
    if (s < 3600) return std::to_string(s / 60) + ":" + TwoDigits(s % 60);
    return std::to_string(s / 3600) + ":" + TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60);
}

std::string Elapsed(double t) {
    const std::int64_t s = Ceil(static_cast<float>(std::max(0.0, t)));
    if (s < 60) return std::to_string(s) + " s";
    if (s < 3600) {
        const std::int64_t seconds = s % 60;
        return std::to_string(s / 60) + " min" +
               (seconds > 0 ? " " + std::to_string(seconds) + " s" : "");
    }
    return std::to_string(s / 3600) + " h " + TwoDigits(s / 60 % 60) + " min";
}

std::string Short(float t) {
    if (t >= 3600) return std::to_string(Ceil(t / 3600.0f)) + "h";
    if (t >= 100) return std::to_string(Ceil(t / 60.0f)) + "m";
    return std::to_string(Ceil(t));
}

}  // namespace Zorvello::Format
