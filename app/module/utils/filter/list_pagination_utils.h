// Which page to ask for when a paged list grows. A list's rows can shift
// between requests, so rather than asking for "the next page of 20" the rule
// picks a page size whose page starting at or before the last shown row
// brings at least 11 rows not yet shown; the rows it repeats are dropped by
// the merge by symbol.
#pragma once

namespace qorvi::module {

struct Pagination {
  int pageNum = 1;  // 1-based
  int pageSize = 20;
  bool operator==(const Pagination&) const = default;
};

// The page size after `shown` rows: 30 up to 20 rows; else among 20..40 the
// size leaving the most rows of its last page shown (ties: the smallest)
// while still bringing more than 10 new ones; 20 when none does.
[[nodiscard]] int nextPageSize(int shown);

// The page to ask for after `shown` rows. `pageNum` and `pageSize` are what
// callers pass (the stored page and 20); the rule reads only `shown`.
[[nodiscard]] Pagination getNextPagination(int pageNum, int pageSize, int shown);

}  // namespace qorvi::module
