// Cost of one keystroke in a phone or quantity field: the field's rules run
// on every edit, so each stays well under its 2 µs budget. Every edit of the
// cycle is a real one (typing, a middle insertion, a paste, a deletion).
#include "app/module/utils/base/formatter.h"

#include "allocation_counter.h"

#include <benchmark/benchmark.h>
#include <array>

namespace {

using qorvi::module::CNPhoneFormatter;
using qorvi::module::IntlPhoneFormatter;
using qorvi::module::QuantityFormatter;
using qorvi::module::TextEditingValue;
using qorvi::module::TextInputFormatter;

struct Edit {
  TextEditingValue before;
  TextEditingValue after;
};

TextEditingValue caret(const char* text, int at) { return TextEditingValue::withCaret(QString::fromLatin1(text), at); }

template <std::size_t N>
void run(benchmark::State& state, const TextInputFormatter& formatter, const std::array<Edit, N>& edits) {
  std::size_t i = 0;
  const long before = qorvi::bench::allocationCount();
  for (auto _ : state) {
    const Edit& e = edits[i++ % N];
    TextEditingValue kept = formatter.formatEditUpdate(e.before, e.after);
    benchmark::DoNotOptimize(kept);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs/edit"] = benchmark::Counter(double(qorvi::bench::allocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
  state.counters["budget_ns"] = 2000;
}

void BM_CNPhoneFormatter(benchmark::State& state) {
  const std::array<Edit, 4> edits{{
      {caret("138 0013 800", 12), caret("138 0013 8000", 13)},
      {caret("138 0013", 2), caret("1398 0013", 3)},
      {caret("", 0), caret(" 138 0013 8000 ", 15)},
      {caret("138 0013 8000", 13), caret("138 0013 80001", 14)},
  }};
  run(state, CNPhoneFormatter(), edits);
}
BENCHMARK(BM_CNPhoneFormatter);

void BM_IntlPhoneFormatter(benchmark::State& state) {
  const std::array<Edit, 3> edits{{
      {caret("6123 456", 8), caret("6123 4567", 9)},
      {caret("", 0), caret("12345678901234567890", 20)},
      {caret("6123 4567", 9), caret("6123 45678", 10)},
  }};
  run(state, IntlPhoneFormatter(8), edits);
}
BENCHMARK(BM_IntlPhoneFormatter);

void BM_QuantityFormatter(benchmark::State& state) {
  const std::array<Edit, 4> edits{{
      {caret("123,456", 7), caret("123,4567", 8)},
      {caret("1,234", 2), caret("1234", 1)},
      {{QStringLiteral("12,345"), 3, 5}, caret("12,5", 3)},
      {caret("123,456,789", 11), caret("123,456,7890", 12)},
  }};
  run(state, QuantityFormatter(), edits);
}
BENCHMARK(BM_QuantityFormatter);

}  // namespace

BENCHMARK_MAIN();
