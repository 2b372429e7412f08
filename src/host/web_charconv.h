#pragma once

// The browser build's C++ library (emscripten 3.1.6, libc++ 14) has std::to_chars and
// std::from_chars for integers only. The browser build includes this header ahead of every
// source (cmake/PurroWeb.cmake) and gets the floating-point forms the game uses, with the
// standard's results: the plain to_chars is the shortest text that reads back exactly, in fixed
// or scientific notation, whichever is shorter (fixed on a tie).

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

namespace purro_web_detail {

// Copies `text` into [first, last), or reports that it does not fit.
inline to_chars_result Put(char* first, char* last, const char* text, int length) {
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc()};
}

template <typename T>
T ReadBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float)) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

template <typename T>
to_chars_result Shortest(char* first, char* last, T value) {
    const double v = static_cast<double>(value);
    if (std::isnan(v))
        return Put(first, last, std::signbit(v) ? "-nan" : "nan", std::signbit(v) ? 4 : 3);
    if (std::isinf(v)) return Put(first, last, v < 0 ? "-inf" : "inf", v < 0 ? 4 : 3);
    constexpr int MaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    char sci[64];
    int digits = 1;
    for (; digits < MaxDigits; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, v);
        if (ReadBack<T>(sci) == value) break;
    }
    const int sciLength = std::snprintf(sci, sizeof sci, "%.*e", digits - 1, v);
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    // The same digits in fixed notation need this many decimals; a longer form is never chosen.
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    const int fixedLength =
        (v < 0) + (exponent >= 0 ? exponent + 1 : 1) + (decimals ? decimals + 1 : 0);
    if (fixedLength > sciLength) return Put(first, last, sci, sciLength);
    std::string fixed(static_cast<size_t>(fixedLength) + 8, '\0');
    const int length = std::snprintf(fixed.data(), fixed.size(), "%.*f", decimals, v);
    return Put(first, last, fixed.data(), length);
}

template <typename T>
from_chars_result Parse(const char* first, const char* last, T& value,
                        chars_format format = chars_format::general) {
    // from_chars takes no leading space, no plus sign and no hexadecimal prefix.
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
        return {first, errc::invalid_argument};
    std::string text(first, last);
    // Fixed notation reads no exponent: the number ends where one would start.
    if (format == chars_format::fixed) text = text.substr(0, text.find_first_of("eE"));
    const char* start = text.c_str() + (text[0] == '-');
    if (start[0] == '0' && (start[1] == 'x' || start[1] == 'X'))
        return {first, errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const T parsed = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &end))
                                                : static_cast<T>(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const std::string read(text.c_str(), static_cast<const char*>(end));
    if (format == chars_format::scientific && read.find_first_of("eE") == std::string::npos)
        return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // strtod also flags a subnormal result, which from_chars returns as any other value.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}

}  // namespace purro_web_detail

inline to_chars_result to_chars(char* first, char* last, double value) {
    return purro_web_detail::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return purro_web_detail::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    const char* pattern = format == chars_format::scientific ? "%.*e"
                       : format == chars_format::fixed    ? "%.*f"
                                                          : "%.*g";
    char text[400];
    return purro_web_detail::Put(first, last, text,
                                 std::snprintf(text, sizeof text, pattern, precision, value));
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    return purro_web_detail::Parse(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    return purro_web_detail::Parse(first, last, value, format);
}

}  // namespace std
