/*
 * Reads and writes floating-point numbers as decimal text with the interface of std::to_chars and
 * std::from_chars. Where the standard library announces floating-point support, Write and Read
 * call it directly; elsewhere they go to Portable, which is compiled either way. Portable writes
 * by reshaping fmt's digits in WriteShortest, and reads in ReadStrict by letting Scan mark the
 * accepted prefix before strtof or strtod converts it.
 */
#include "engine/platform/Decimal.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace quill::Decimal {

namespace {
// fmt's "{}" gives the same shortest digits as std::to_chars but its own choice of plain or
// exponent form; std::to_chars takes the shorter of the two, the plain one on a tie.
template <class F>
std::to_chars_result WriteShortest(char* first, char* last, F v) {
    std::string s = fmt::format("{}", v);
    // Infinity and nan contain an n and go out as fmt spells them.
    if (s.find_first_of("ni") == std::string::npos) {  // not inf or nan
        bool negative = s[0] == '-';
        std::string body = negative ? s.substr(1) : s;
        int exp10 = 0;
        if (auto e = body.find('e'); e != std::string::npos) {
            exp10 = std::atoi(body.c_str() + e + 1);
            body.resize(e);
        }
        std::string digits;
        int pointAt = static_cast<int>(body.size());
        for (char c : body) {
            if (c == '.') pointAt = static_cast<int>(digits.size());
            else digits += c;
        }
        // digits: d1 d2 ... with the point after pointAt of them, times 10^exp10
        size_t lead = digits.find_first_not_of('0');
        if (lead == std::string::npos) {
            // Zero has no leading digit to normalise; its sign was set aside above, so -0 is kept.
            digits = "0";
            exp10 = 0;
        } else {
            // For 0.015 the digits are 0015 with pointAt 1 and lead 2, so the exponent becomes 0 +
            // 1 - 2 - 1 = -2 and the digits 15.
            exp10 += pointAt - static_cast<int>(lead) - 1;  // now value = d1.d2... x 10^exp10
            digits.erase(0, lead);
            digits.erase(digits.find_last_not_of('0') + 1);
        }
        const int n = static_cast<int>(digits.size());
        std::string plain;
        // The three cases are a whole number padded with zeros, a value below 1, and a point
        // inside the digits. 0.015 gives "0.015", shorter than "1.5e-02", so the plain form wins.
        if (exp10 >= n - 1) plain = digits + std::string(static_cast<size_t>(exp10 - n + 1), '0');
        else if (exp10 < 0) plain = "0." + std::string(static_cast<size_t>(-exp10 - 1), '0') + digits;
        else plain = digits.substr(0, static_cast<size_t>(exp10 + 1)) + "." + digits.substr(static_cast<size_t>(exp10 + 1));
        std::string sci = digits.substr(0, 1);
        if (n > 1) sci += "." + digits.substr(1);
        sci += fmt::format("e{}{:02}", exp10 < 0 ? '-' : '+', exp10 < 0 ? -exp10 : exp10);
        // A whole number written plainly shows its exact value, not the shortest digits padded
        // with zeros (same length either way).
        if (sci.size() >= plain.size() && exp10 >= n - 1) plain = fmt::format("{:.0f}", std::abs(v));
        // 10000 and 1e+04 tie at five characters and the number stays plain; 100000 is longer than
        // 1e+05 and goes out in exponent form.
        s = (negative ? "-" : "") + (sci.size() < plain.size() ? sci : plain);
    }
    // Nothing is written when the text does not fit, and no terminating NUL is added when it does.
    if (static_cast<size_t>(last - first) < s.size()) return {last, std::errc::value_too_large};
    return {std::copy(s.begin(), s.end(), first), std::errc()};
}

// The longest prefix std::from_chars (general format) would read: [-]digits[.digits][e[+-]digits],
// or inf, infinity, nan, nan(chars), in any case.
const char* Scan(const char* p, const char* last) {
    const char* start = p;
    if (p != last && *p == '-') ++p;
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    auto word = [&](const char* q, const char* w) {
        for (; *w; ++w, ++q)
            if (q == last || lower(*q) != *w) return static_cast<const char*>(nullptr);
        return q;
    };
    // The longer word is tried first, or "infinity" would stop after "inf".
    if (const char* q = word(p, "infinity")) return q;
    if (const char* q = word(p, "inf")) return q;
    if (const char* q = word(p, "nan")) {
        if (q != last && *q == '(') {
            const char* r = q + 1;
            while (r != last && (std::isalnum(static_cast<unsigned char>(*r)) || *r == '_')) ++r;
            if (r != last && *r == ')') return r + 1;
        }
        return q;
    }
    const char* digitsStart = p;
    while (p != last && *p >= '0' && *p <= '9') ++p;
    bool any = p != digitsStart;
    if (p != last && *p == '.') {
        const char* f = ++p;
        while (p != last && *p >= '0' && *p <= '9') ++p;
        any = any || p != f;
    }
    if (!any) return start;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        const char* d = q;
        while (q != last && *q >= '0' && *q <= '9') ++q;
        // An exponent counts only with digits: "1e+" is read as 1, and the end pointer stays at
        // the e.
        if (q != d) p = q;
    }
    return p;
}

template <class F>
std::from_chars_result ReadStrict(const char* first, const char* last, F& v) {
    const char* end = Scan(first, last);
    if (end == first || (end == first + 1 && *first == '-')) return {first, std::errc::invalid_argument};
    // The copy stops the C functions at the scanned prefix: for "0x10" they see just "0" and
    // cannot go on to read hex.
    std::string text(first, end);
    // Range trouble is reported through errno, which success does not reset, so an old value must
    // be cleared first.
    errno = 0;
    char* stop = nullptr;
    F parsed;
    if constexpr (sizeof(F) == sizeof(float)) parsed = std::strtof(text.c_str(), &stop);
    else parsed = std::strtod(text.c_str(), &stop);
    // ERANGE can also come with a tiny non-zero result, which is accepted; zero or a huge value is
    // an error and leaves v as it was.
    if (errno == ERANGE && (parsed == 0 || std::abs(parsed) > 1)) return {end, std::errc::result_out_of_range};
    v = parsed;
    return {end, std::errc()};
}
}  // namespace

namespace Portable {
std::to_chars_result Write(char* first, char* last, float v) { return WriteShortest(first, last, v); }
std::to_chars_result Write(char* first, char* last, double v) { return WriteShortest(first, last, v); }
std::from_chars_result Read(const char* first, const char* last, float& v) { return ReadStrict(first, last, v); }
std::from_chars_result Read(const char* first, const char* last, double& v) { return ReadStrict(first, last, v); }
}  // namespace Portable


#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::to_chars_result Write(char* first, char* last, float v) { return std::to_chars(first, last, v); }
std::to_chars_result Write(char* first, char* last, double v) { return std::to_chars(first, last, v); }
std::from_chars_result Read(const char* first, const char* last, float& v) { return std::from_chars(first, last, v); }
std::from_chars_result Read(const char* first, const char* last, double& v) { return std::from_chars(first, last, v); }

#else
// Same signatures and result types as the branch above, so callers compile unchanged with either.
std::to_chars_result Write(char* first, char* last, float v) { return Portable::Write(first, last, v); }
std::to_chars_result Write(char* first, char* last, double v) { return Portable::Write(first, last, v); }
std::from_chars_result Read(const char* first, const char* last, float& v) { return Portable::Read(first, last, v); }
std::from_chars_result Read(const char* first, const char* last, double& v) { return Portable::Read(first, last, v); }
#endif

}  // namespace quill::Decimal
