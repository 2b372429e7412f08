// The browser build's floating-point std::to_chars and std::from_chars (src/host/web_charconv.h),
// run under node: known texts of the standard's shortest form, and for a spread of values that
// the text reads back exactly and is no longer than 17 significant digits would be.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

// Checks run from fixed tables of known texts, through single calls at the edges of the format, to
// random values. Expect counts and prints a failure instead of stopping, so one run can report
// several, and main turns the shared count into the exit code.
int failures = 0;

void Expect(bool ok, const std::string& what) {
    if (ok) return;
    ++failures;
    std::printf("FAIL %s\n", what.c_str());
}

template <typename T>
std::string Text(T value) {
    // The longest shortest-form double takes 24 characters, as in -2.2250738585072014e-308. No
    // terminator is written, so r.ptr marks the end.
    char buffer[64];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    Expect(r.ec == std::errc(), "to_chars fits");
    return std::string(buffer, r.ptr);
}

template <typename T>
bool Same(T a, T b) {
    // Compares bits, since == would take -0.0 for 0.0 and miss a lost sign.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

int main() {
    struct Case {
        double value;
        const char* text;
    };
    // What std::to_chars gives: the shortest digits, fixed unless scientific is shorter.
    const Case doubles[] = {
        {0.0, "0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {0.3, "0.3"},
        {100.0, "100"},
        {123456.0, "123456"},
        {0.001, "0.001"},
        {0.0001, "1e-04"},
        {1e-7, "1e-07"},
        {1e16, "1e+16"},
        {1e21, "1e+21"},
        {9007199254740992.0, "9007199254740992"},
        {123456789012345680000.0, "123456789012345683968"},
        {1.5e300, "1.5e+300"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {2.0 / 3.0, "0.6666666666666666"},
        {1234.5678, "1234.5678"},
    };
    // On equal length fixed wins: 0.001 and 1e-03 both take five characters. 123456789012345680000
    // prints all 21 digits of its exact value because 1.2345678901234568e+20 takes 22.
    for (const Case& c : doubles) {
        Expect(Text(c.value) == c.text,
               "to_chars(" + std::string(c.text) + ") gave " + Text(c.value));
    }
    const struct {
        float value;
        const char* text;
    } floats[] = {{0.1f, "0.1"},
                  {16777216.0f, "16777216"},
                  {1e10f, "1e+10"},
                  {3.4028235e38f, "3.4028235e+38"}};
    // Float texts need their own overload: 0.1f widened to double would print as
    // 0.10000000149011612.
    for (const auto& c : floats) {
        Expect(Text(c.value) == c.text,
               "to_chars(" + std::string(c.text) + "f) gave " + Text(c.value));
    }

    char fixed[64];
    const std::to_chars_result r =
        std::to_chars(fixed, fixed + sizeof fixed, 1234.5, std::chars_format::scientific, 14);
    // The precision counts digits after the point: 2345 and ten zeros make 14.
    Expect(std::string(fixed, r.ptr) == "1.23450000000000e+03", "scientific with a precision");
    char small[3];
    // 1234.5 needs six characters and only three are offered.
    Expect(std::to_chars(small, small + sizeof small, 1234.5).ec == std::errc::value_too_large,
           "too small a buffer is reported");

    double parsed = 0;
    const char* text = "2.5e-3x";
    const std::from_chars_result p = std::from_chars(text, text + 7, parsed);
    Expect(p.ec == std::errc() && p.ptr == text + 6 && parsed == 2.5e-3, "from_chars stops at x");
    // strtod would skip the space and take the plus sign; from_chars accepts neither.
    for (const char* bad : {"", "+1", " 1", "0x10", "abc"}) {
        Expect(
            std::from_chars(bad, bad + std::strlen(bad), parsed).ec == std::errc::invalid_argument,
            std::string("from_chars refuses '") + bad + "'");
    }
    const std::string huge = "1e999";
    Expect(std::from_chars(huge.data(), huge.data() + huge.size(), parsed).ec ==
               std::errc::result_out_of_range,
           "from_chars reports a value out of range");
    const std::string exponent = "15e2";
    const std::from_chars_result fixedOnly = std::from_chars(
        exponent.data(), exponent.data() + exponent.size(), parsed, std::chars_format::fixed);
    // Only "15" is consumed, so the pointer rests on the e and the value is 15, not 1500.
    Expect(fixedOnly.ec == std::errc() && fixedOnly.ptr == exponent.data() + 2 && parsed == 15,
           "fixed stops before an exponent");
    // The range ends after "15", which leaves the exponent out.
    Expect(
        std::from_chars(exponent.data(), exponent.data() + 2, parsed, std::chars_format::scientific)
                .ec == std::errc::invalid_argument,
        "scientific wants an exponent");

    // Random bit patterns over every exponent: the text reads back to the same value.
    std::mt19937_64 random(12345);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        // An exponent field of all ones is an infinity or a NaN, about one pattern in 2048.
        if (!std::isfinite(v)) continue;
        const std::string t = Text(v);
        double back = 0;
        // A failed parse leaves back at 0, so the comparison below also catches a refusal of any
        // nonzero value.
        std::from_chars(t.data(), t.data() + t.size(), back);
        Expect(Same(back, v), "round trip of " + t);
        char longest[64];
        // 17 significant digits are enough to identify any double, and %g drops trailing zeros,
        // which keeps the limit tight.
        Expect(t.size() <=
                   static_cast<std::size_t>(std::snprintf(longest, sizeof longest, "%.17g", v)),
               "no longer than 17 digits: " + t);
        const auto f = static_cast<float>(v);
        // Doubles too large for a float have become infinite and are left out; tiny ones round to
        // a signed zero or a subnormal and are checked.
        if (std::isfinite(f)) {
            const std::string ft = Text(f);
            float fback = 0;
            std::from_chars(ft.data(), ft.data() + ft.size(), fback);
            Expect(Same(fback, f), "float round trip of " + ft);
        }
        ++checked;
        // A broken conversion would otherwise print a line for nearly every value.
        if (failures > 20) break;
    }
    std::printf("charconv: %d values round-tripped, %d failures\n", checked, failures);
    return failures == 0 ? 0 : 1;
}
