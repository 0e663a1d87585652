#pragma once

#include <string>

// Conversions between doubles and decimal text. Writing gives the shortest
// digits that read back to the same double; reading rounds correctly.
// Neither depends on the locale.

// Compact text of x: "0", "-0", ".5", "3.25", "1.e-3", "1.2e2", "10000",
// "1.e5". The largest finite double is "INF" (negative "-INF"), a NaN is
// "NaN", an infinity "Infinity" / "-Infinity".
std::string ky_dtoa_format(double x);

// The same text written at out, which has room for kDtoaFormatRoom chars;
// returns the end of the text. For writers that append many numbers.
inline constexpr int kDtoaFormatRoom = 48;
char* ky_dtoa_format_to(char* out, double x);

// Digit string of x: no leading zeros, value 0.d1d2... x 10^decpt.
// mode 0 or 1: shortest round-trip digits (ndigits ignored, no trailing
//   zeros); zero is "0" with decpt 1.
// mode 2 or 4: max(1, ndigits) significant digits, correctly rounded,
//   trailing zeros removed.
// mode 3 or 5: rounded at ndigits places after the decimal point (ndigits
//   may be negative), trailing zeros removed; a value that rounds to zero
//   gives "" with decpt = -ndigits.
// Infinity gives "Infinity" and NaN "NaN", both with decpt 9999.
// sign is 1 when the sign bit of x is set (also for -0 and negative NaN).
// rve, when not null, receives the end of the digit string.
// The string lives in a buffer that the next ky_dtoa call reuses; hand it
// back with ky_freedtoa.
char* ky_dtoa(double x, int mode, int ndigits, int* decpt, int* sign, char** rve);
void ky_freedtoa(char* digits);

// Correctly rounded value of the longest decimal number at the start of
// text: leading white space, optional sign, digits with at most one '.',
// optional exponent. "inf" and "infinity" (any case) read as the largest
// finite double, "nan" as a quiet NaN (an optional "(hex)" payload is
// consumed). No hexadecimal numbers. Nothing recognised gives 0 with the
// end at the start of the text. Overflow gives +-infinity and underflow to
// zero gives +-0, both setting errno to ERANGE; errno is untouched
// otherwise. end, when not null, receives the position after the number.
double ky_strtod(const char* text, char** end);

// Forwards to ky_strtod unchanged.
double ky_strtod_wrap(const char* text, char** end);
