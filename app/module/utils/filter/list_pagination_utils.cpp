#include "app/module/utils/filter/list_pagination_utils.h"

#include <algorithm>

namespace qorvi::module {

int nextPageSize(int shown) {
  if (shown <= 20) return 30;
  int best = 0;
  int bestRemainder = -1;
  for (int size = 20; size <= 40; ++size) {
    const int remainder = shown % size;
    if (size - remainder <= 10) continue;
    if (remainder > bestRemainder) {
      best = size;
      bestRemainder = remainder;
    }
  }
  return best == 0 ? 20 : best;
}

Pagination getNextPagination(int /*pageNum*/, int /*pageSize*/, int shown) {
  const int size = nextPageSize(std::max(shown, 0));
  return Pagination{std::max(shown, 0) / size + 1, size};
}

}  // namespace qorvi::module
