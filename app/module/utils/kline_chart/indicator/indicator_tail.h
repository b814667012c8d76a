// The indicator state of one chart's newest bars, kept on the chart's own
// thread: every value of the last bars a computation answered (with the
// running averages and extremes no pane shows), found again by the bars'
// stamps. With it, a push that changes the newest bar has that bar's values
// computed here at once from the bars before it, in time that does not
// depend on the history's length and bit for bit as the worker's full pass
// computes them; loads, older bars and settings changes stay with the worker.
#pragma once

#include "app/module/utils/kline_chart/indicator/indicator_messages.h"
#include "app/module/utils/kline_chart/indicator/indicator_type.h"
#include "app/module/utils/kline_chart/model/kline_bars.h"

#include <QDateTime>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qorvi::kline::indicator {

class AllWorker;

// What a computation is of: the state kept for one never serves another.
struct TailKey {
  QString symbol;
  QString name;
  QString adjustment;
  QString phase;
  std::vector<IndicatorType> types;
  friend bool operator==(const TailKey&, const TailKey&) = default;
};

class IndicatorTail final {
public:
  // Bars kept behind the newest: more than the deepest worker reads (119
  // bars, the 120-bar averages) and the longest tail computed here.
  static constexpr std::size_t kKeptBars = 128;
  // The most bars computed here at once; a longer tail goes to the worker.
  static constexpr std::size_t kMostBars = 8;

  IndicatorTail();
  ~IndicatorTail();
  IndicatorTail(const IndicatorTail&) = delete;
  IndicatorTail& operator=(const IndicatorTail&) = delete;

  // `count` stamps no bar of this process carries yet, the first returned;
  // they grow with every call.
  [[nodiscard]] static std::uint64_t takeStamps(std::size_t count);

  // Keeps what a computation answered for bars stamped `firstStamp` on, in
  // bar order (their inputs and values); of a long answer only the newest
  // kKeptBars. Another key first drops what was kept.
  void record(const TailKey& key, std::span<const RawModel> raws, std::uint64_t firstStamp,
              std::span<const IndicatorValues> values);

  // Bars [from, end) of `bars` as new bars with their values computed here,
  // `end` being the first placeholder (or missing bar) from `from` on.
  // Nothing when another key was kept, the tail is longer than kMostBars, a
  // bar among the ones before `from` that the workers read was not kept (by
  // its stamp, with the same inputs), or a worker fails.
  [[nodiscard]] std::optional<KlineList> compute(const TailKey& key, const KlineBars& bars, std::size_t from);

  // Where the worker's next tail starts at the latest: the oldest bar it has
  // not computed since this thread did (the worker's history of it is old).
  [[nodiscard]] std::size_t workerFrom(const KlineBars& bars, std::size_t from) const;
  // A full computation went to the worker: it holds every bar again.
  void sentInFull() { _workerBehind.reset(); }

  [[nodiscard]] std::size_t keptCount() const { return _entries.size(); }

private:
  struct Entry {
    std::uint64_t stamp = 0;
    IndicatorModel node;
  };
  void reset(const TailKey& key);
  // The position of the entry of that stamp; the size when none.
  [[nodiscard]] std::size_t find(std::uint64_t stamp) const;
  // Past this many entries (answers no list shows, replaced newest bars) only
  // the ones the last computation read and made stay.
  static constexpr std::size_t kMostEntries = 3 * kKeptBars;
  void prune(std::size_t madeFrom);

  std::optional<TailKey> _key;
  std::unique_ptr<AllWorker> _worker;
  // By stamp, oldest first: stamps only grow, so entries are added at the end.
  std::deque<Entry> _entries;
  std::optional<QDateTime> _workerBehind;
  // The entries the last computation read, linked oldest first, and their
  // bars: the same bars (by address; a bar never changes) are not looked up
  // again.
  std::vector<Entry*> _chain;
  std::vector<const KlineVO*> _chainBars;
  // Reused by every computation.
  std::vector<IndicatorModel> _fresh;
};

}  // namespace qorvi::kline::indicator
