/*
 * Checks the texts the player reads for amounts, decimals and times against one table. The table
 * is run under the process's starting locale and again under a German one, and both runs must give
 * the same texts. Since the formatting happens while the table is being built, it has to be built
 * anew after each change of locale. A last test covers NaN, infinity and huge amounts.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "presentation/format.h"

namespace Zorvello {
namespace {

// Holds the finished text, not the input, so a failure is reported by its index in the table.
struct Case {
    std::string shown;
    std::string expected;
};

// Every amount and clock the player reads, with the game's separators.
std::vector<Case> Shown() {
    // Plain amounts round down, so 12345.9 gives 12.345 and -1234.5 gives -1.235. Shortened ones
    // round to one decimal without moving up a suffix: 999960000 is 999.96 million and shows as
    // 1000M. Times round up to the next second, 65.2 becoming 1:06, but elapsed hours drop spare
    // seconds: 4139 is 68 minutes and 59 seconds, shown as 1 h 08 min.
    return {
        {Format::Number(0), "0"},
        {Format::Number(999), "999"},
        {Format::Number(1234), "1.234"},
        {Format::Number(12345.9), "12.345"},
        {Format::Number(999999.9), "999.999"},
        {Format::Number(1000000), "1M"},
        {Format::Number(1500000), "1,5M"},
        {Format::Number(2340000000), "2,3B"},
        {Format::Number(999960000), "1000M"},
        {Format::Number(7.25e12), "7,3T"},
        {Format::Number(1e15), "1e15"},
        {Format::Number(1.5e18), "1,5e18"},
        {Format::Number(-1234.5), "-1.235"},
        {Format::Dec(2.5), "2,5"},
        {Format::Dec(3), "3"},
        {Format::Dec(0.04), "0"},
        {Format::Dec(-0.04), "0"},
        {Format::Dec(-2.5), "-2,5"},
        {Format::Dec(1.25, "0.0"), "1,3"},
        {Format::Dec(3, "0.0"), "3,0"},
        {Format::Dec(0.95), "1"},
        {Format::Dec(999.96), "1000"},
        {Format::Dec(1234567.25), "1234567,3"},
        {Format::Dec(2.675, "0.##"), "2,68"},
        {Format::Dec(2.5, "0.##"), "2,5"},
        {Format::Dec(1.005, "0.00"), "1,01"},
        {Format::Duration(0.0f), "0:00"},
        {Format::Duration(-5.0f), "0:00"},
        {Format::Duration(65.2), "1:06"},
        {Format::Duration(59.01), "1:00"},
        {Format::Duration(3599.5), "1:00:00"},
        {Format::Duration(3600.0), "1:00:00"},
        {Format::Duration(90061.0), "25:01:01"},
        {Format::Elapsed(0.0), "0 s"},
        {Format::Elapsed(-3.0), "0 s"},
        {Format::Elapsed(44.2), "45 s"},
        {Format::Elapsed(60.0), "1 min"},
        {Format::Elapsed(123.0), "2 min 3 s"},
        {Format::Elapsed(3599.5), "1 h 00 min"},
        {Format::Elapsed(4080.0), "1 h 08 min"},
        {Format::Elapsed(4139.0), "1 h 08 min"},
        {Format::Elapsed(86400.0), "24 h 00 min"},
        {Format::Elapsed(30 * 86400.0), "720 h 00 min"},
        {Format::Short(59.0f), "59"},
        {Format::Short(99.2), "100"},
        {Format::Short(100.0f), "2m"},
        {Format::Short(3599.0f), "60m"},
        {Format::Short(3600.0f), "1h"},
        {Format::Short(3601.0f), "2h"},
        {Format::Short(-5.5f), "-5"},
        {Format::Short(0.2), "1"},
    };
}

void ExpectShown() {
    const std::vector<Case> cases = Shown();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].shown, cases[i].expected) << "case " << i;
    }
}

TEST(Format, AmountsAndClocks) {
    ExpectShown();
}

// A German phone writes "1.234,5" natively; the game must neither double nor swap the separators.
TEST(Format, IgnoresTheProcessLocale) {
    // Copied into a string because a later setlocale call may overwrite the text it points to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // The build makes the locale in its own folder; glibc looks there through LOCPATH.
    setenv("LOCPATH", PURRO_TEST_LOCALES, 1);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the test locale is missing from " << PURRO_TEST_LOCALES;
    // The C++ global locale is set as well as the C one, so both streams and printf would use
    // German separators.
    const std::locale previous = std::locale::global(std::locale("de_DE.UTF-8"));
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    // Proves the German locale is active; otherwise the second run would pass without testing
    // anything.
    EXPECT_STREQ(probe, "1,5") << "the locale did not take effect";
    ExpectShown();
    std::locale::global(previous);
    // The C locale is restored last, because setting a named global C++ locale also changes it.
    std::setlocale(LC_ALL, before.c_str());
}

TEST(Format, ValuesNoCounterReachesStayReadable) {
    EXPECT_EQ(Format::Number(std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(Format::Number(std::numeric_limits<double>::infinity()), "0");
    // Exponents go in steps of three, so 1.7e308 is written as 170e306.
    EXPECT_EQ(Format::Number(1.7e308), "170e306");
    EXPECT_EQ(Format::Duration(std::numeric_limits<float>::quiet_NaN()), "0:00");
    EXPECT_EQ(Format::Short(std::numeric_limits<float>::quiet_NaN()), "0");
}

}  // namespace
}  // namespace Zorvello
