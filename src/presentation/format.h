#pragma once

// Amounts and countdowns as the player reads them (format.cpp).

#include <string>

namespace Zorvello::Format {

// `v` with a .NET-style custom format ("0.#", "0.00"): a comma before the decimals.
std::string Dec(double v, const std::string& format = "0.#");
// An amount: a point between thousands, M, B and T for large ones.
std::string Number(double value);
// A countdown as m:ss, or h:mm:ss from an hour up.
std::string Duration(float t);
inline std::string Duration(double t) {
    return Duration(static_cast<float>(t));
}
// A length of time to read rather than count down, with its units: "45 s", "2 min 3 s",
// "1 h 08 min" (whole seconds, rounded up; no seconds from an hour up).
std::string Elapsed(double t);
// A countdown for a chip: seconds, then minutes ("m") from 100 s, hours ("h") from an hour.
std::string Short(float t);
inline std::string Short(double t) {
    return Short(static_cast<float>(t));
}

}  // namespace Zorvello::Format
