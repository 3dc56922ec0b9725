/*
 * Holds Decimal::Portable to what std::to_chars and std::from_chars do, for both double and float.
 * Writing is compared as text, over chosen edge values and a repeatable stream of random ones.
 * Reading is compared by error code, stopping point and value. The library computes the expected
 * side as the test runs, so these comparisons need no table of answers.
 */
#include "engine/platform/Decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {
using namespace quill;

template <class F>
std::string StdText(F v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
template <class F>
std::string PortableText(F v) {
    char buf[64];
    auto r = Decimal::Portable::Write(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

// The stand-in must write exactly what the standard library writes: state dumps are compared
// across the two builds.
TEST(Decimal, WritesAsTheStandardLibraryDoes) {
    std::vector<double> doubles = {0.0, -0.0, 1.0, -1.0, 3.6, 0.1, 1e-5, 1e-4, 123456.0, 1e15, 1e16, 1e17,
                                   1e21, 1e22, 1.5e300, 5e-324, 2.2250738585072014e-308, 100.0, 1200.0,
                                   0.000123, 12345678901234567890.0, std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    std::mt19937_64 rng(7);
    for (int i = 0; i < 4000; ++i) {
        // Any 64 bits form a double, so this reaches very large, very small and negative values;
        // infinities and NaNs are left out. The second push gives two-decimal numbers, for example
        // 12345 becomes 123.45.
        double d = std::bit_cast<double>(rng());
        if (std::isfinite(d)) doubles.push_back(d);
        doubles.push_back(static_cast<double>(rng() % 100000) / 100.0);  // game-like values
    }
    for (double d : doubles) {
        EXPECT_EQ(PortableText(d), StdText(d)) << "double";
        // Float needs its own pass because the shortest text depends on the type: 0.1f writes as
        // 0.1, but widened to double it would write as 0.10000000149011612.
        float f = static_cast<float>(d);
        EXPECT_EQ(PortableText(f), StdText(f)) << "float";
    }
    // Looks for "nan" inside the text, since libraries differ in how they spell a NaN.
    EXPECT_EQ(PortableText(std::nan("")).find("nan") != std::string::npos, true);
}

TEST(Decimal, WriteReportsATooSmallBuffer) {
    // One byte short: "3.25" needs four characters.
    char buf[3];
    EXPECT_EQ(Decimal::Portable::Write(buf, buf + sizeof buf, 3.25).ec, std::errc::value_too_large);
}

// What reading accepts and where it stops, as std::from_chars does (general format).
TEST(Decimal, ReadsAsTheStandardLibraryDoes) {
    const char* texts[] = {"3.6",  "-2",  "0.5e3", "1e", "1e+", "  1", "+1", ".5", "5.", ".", "-", "",
                           "0x1p3", "inf", "-Infinity", "nanx", "nan(abc)", "1e400", "1e-400", "12abc",
                           "1.5E-3", "-0", "007", "1..2"};
    for (const char* t : texts) {
        std::string s = t;
        double a = -7, b = -7;
        auto ra = std::from_chars(s.data(), s.data() + s.size(), a);
        auto rb = Decimal::Portable::Read(s.data(), s.data() + s.size(), b);
        EXPECT_EQ(rb.ec, ra.ec) << '"' << s << '"';
        EXPECT_EQ(rb.ptr - s.data(), ra.ptr - s.data()) << '"' << s << '"';
        if (ra.ec == std::errc() && !std::isnan(a)) {
            // Compares bits because -0.0 == 0.0 holds, so a lost sign on "-0" would otherwise
            // pass. NaN is skipped above, as it does not equal even itself.
            EXPECT_EQ(std::bit_cast<uint64_t>(b), std::bit_cast<uint64_t>(a)) << s;
        }
        float fa = -7, fb = -7;
        ra = std::from_chars(s.data(), s.data() + s.size(), fa);
        rb = Decimal::Portable::Read(s.data(), s.data() + s.size(), fb);
        EXPECT_EQ(rb.ec, ra.ec) << '"' << s << "\" as float";
        if (ra.ec == std::errc() && !std::isnan(fa)) {
            EXPECT_EQ(fb, fa) << s;
        }
    }
}

}  // namespace
