// Counts every heap allocation of the process, Qt's string buffers included:
// malloc, calloc and realloc are interposed by the executable (glibc lets it)
// once a benchmark links qorvi_bench_allocations and reads the count.
#pragma once

namespace qorvi::bench {

// Allocations so far; take the difference around the measured work.
[[nodiscard]] long allocationCount();

}  // namespace qorvi::bench
