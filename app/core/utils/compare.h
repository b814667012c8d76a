// Comparison of values that may be missing.
#pragma once

#include <optional>

namespace qorvi::core {

// 0 when both are missing, 1 when only `a` is, -1 when only `b` is, otherwise
// `b` compared with `a`: sorting with it is descending with missing values last.
template <typename T>
[[nodiscard]] int compare(const std::optional<T>& a, const std::optional<T>& b) {
  if (!a && !b) return 0;
  if (!a) return 1;
  if (!b) return -1;
  if (*b < *a) return -1;
  if (*a < *b) return 1;
  return 0;
}

// compare() as a "less than" for std::sort.
struct DescendingMissingLast {
  template <typename T>
  bool operator()(const std::optional<T>& a, const std::optional<T>& b) const {
    return compare(a, b) < 0;
  }
};

}  // namespace qorvi::core
