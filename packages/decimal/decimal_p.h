// Internals of Decimal shared by its source files: the big mantissa and the
// digit helpers.
#pragma once

#include "decimal/decimal.h"

#include <boost/multiprecision/cpp_int.hpp>

namespace qorvi {

namespace detail {

using BigInt = boost::multiprecision::cpp_int;

struct BigMantissa {
  BigInt value;
};

// Decimal digits of a finite non-zero double's shortest round-trip text:
// value = ±0.d1d2...dn × 10^(exponent + 1), i.e. d1 sits at 10^exponent.
struct ShortestDigits {
  bool negative = false;
  char digits[24] = {};
  int count = 0;
  int exponent = 0;
};

ShortestDigits shortestDigits(double value);

}  // namespace detail

}  // namespace qorvi
