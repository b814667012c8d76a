// The calling-code search while typing: "xianggang", "852" and "中国香" one key
// at a time over the simulated broker's ~250 regions.
//   - BM_MatchPerKeystroke: the match step alone (budget 50 µs per keystroke,
//     no allocation per region: the keys were worked out when the list was set);
//   - BM_BareContains: a bare QString::contains over the 250 names, the
//     yardstick (the match step should stay within 5× of it);
//   - BM_KeystrokeToRepaint: text change to a repainted result list
//     (budget 8 ms).
#include "app/module/utils/region/region_list_view.h"
#include "app/module/utils/region/region_matcher.h"
#include "app/module/utils/region/region_select_page.h"

#include "allocation_counter.h"
#include "simulator/nation_code_book.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

using qorvi::module::RegionMatcher;
using qorvi::providers::Area;
using qorvi::providers::NationCodeListElement;

struct Regions {
  QList<NationCodeListElement> list;
  QStringList tags;
};

const Regions& regions() {
  static const Regions r = [] {
    const Area area = Area::fromJson(qorvi::sim::NationCodeBook::builtInArea());
    Regions out{area.usualList, {}};
    for (const auto& [key, group] : area.nationCodeMap) {
      out.tags.append(key);
      out.list.append(group);
    }
    return out;
  }();
  return r;
}

// Every prefix of the three typed queries, as the field sees them.
const QStringList& keystrokes() {
  static const QStringList strokes = [] {
    QStringList out;
    for (const QString& word : {QStringLiteral("xianggang"), QStringLiteral("852"), QStringLiteral("中国香")}) {
      for (int n = 1; n <= word.size(); ++n) out.append(word.left(n));
    }
    return out;
  }();
  return strokes;
}

void BM_MatchPerKeystroke(benchmark::State& state) {
  const RegionMatcher matcher(regions().list);
  std::vector<int> found;
  found.reserve(size_t(matcher.size()));
  const QStringList& strokes = keystrokes();
  matcher.search(strokes[0], found);
  std::size_t i = 0;
  const long before = qorvi::bench::allocationCount();
  for (auto _ : state) {
    matcher.search(strokes[int(i++ % size_t(strokes.size()))], found);
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["allocs/keystroke"] = benchmark::Counter(double(qorvi::bench::allocationCount() - before),
                                                          benchmark::Counter::kAvgIterations);
  state.counters["regions"] = matcher.size();
  state.counters["budget_us"] = 50;
}
BENCHMARK(BM_MatchPerKeystroke)->Unit(benchmark::kMicrosecond);

void BM_BareContains(benchmark::State& state) {
  QStringList names;
  for (const NationCodeListElement& r : regions().list) names.append(r.nation);
  const QStringList& strokes = keystrokes();
  std::size_t i = 0;
  for (auto _ : state) {
    const QString& key = strokes[int(i++ % size_t(strokes.size()))];
    int hits = 0;
    for (const QString& name : names) hits += name.contains(key) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_BareContains)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeToRepaint(benchmark::State& state) {
  qorvi::module::RegionSelectContainer container(NationCodeListElement::defaultRegion(), regions().list,
                                                 regions().tags, [](const NationCodeListElement&) {});
  container.resize(305, 210);
  container.show();
  QApplication::processEvents();
  QLineEdit* field = container.page()->searchField();
  field->setFocus();
  container.viewModel().searchFocusChanged(true);
  const QStringList& strokes = keystrokes();
  std::size_t i = 0;
  for (auto _ : state) {
    field->setText(strokes[int(i++ % size_t(strokes.size()))]);
    container.page()->resultList()->viewport()->repaint();
  }
  state.counters["budget_ms"] = 8;
}
BENCHMARK(BM_KeystrokeToRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
