// The ticks one list holds, oldest first, keyed (tick_key.h), with the rules
// both tick lists share: a push of the same second as the newest held tick is
// kept (several trades share a second on an active security); an earlier one
// or one already held is dropped; older pages go in front; at most `cap`
// ticks are held while the list shows its newest end. Each held tick keeps
// the row element it was laid out into, so a list never lays out a tick twice.
#pragma once

#include "app/module/utils/ticks/tick_key.h"
#include "app/quote/models/trade_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;

namespace qorvi::table {
class CellElement;
}

namespace qorvi::module::ticks {

class TickList final {
public:
  static constexpr int kDefaultCap = 5000;

  struct Entry {
    quote::TradeModel tick;
    QString key;
    // The row element of the tick, made when the row is first laid out.
    mutable std::shared_ptr<const table::CellElement> element;
  };

  // What a push did.
  struct PushOutcome {
    enum class Kind : unsigned char { dropped, appended, replaced };
    Kind kind = Kind::dropped;
    // Row of the appended or replaced tick (after the drops below).
    int row = -1;
    // Oldest ticks dropped to stay within the cap.
    int droppedFront = 0;
  };

  // What an older page did: `removedFront` held ticks left their place at the
  // oldest end (they came again in the page), then `added` rows went in
  // front. `reordered`: held ticks elsewhere moved too (the rows changed as
  // a whole).
  struct PageOutcome {
    int removedFront = 0;
    int added = 0;
    bool reordered = false;
  };

  explicit TickList(bool aStock = false, int cap = kDefaultCap);

  // A new security: empties the list and sets its keying.
  void reset(bool aStock);
  void clear();

  [[nodiscard]] int size() const { return static_cast<int>(_entries.size()); }
  [[nodiscard]] bool empty() const { return _entries.empty(); }
  [[nodiscard]] const Entry& at(int row) const { return _entries[static_cast<std::size_t>(row)]; }
  [[nodiscard]] const quote::TradeModel* oldest() const { return empty() ? nullptr : &_entries.front().tick; }
  [[nodiscard]] const quote::TradeModel* newest() const { return empty() ? nullptr : &_entries.back().tick; }
  [[nodiscard]] bool contains(const QString& key) const { return _index.contains(key); }
  // Row of the held tick with `key`; -1 when none.
  [[nodiscard]] int rowOf(const QString& key) const;
  [[nodiscard]] bool aStock() const { return _aStock; }
  [[nodiscard]] int cap() const { return _cap; }
  [[nodiscard]] std::optional<QString> keyOf(const quote::TradeModel& tick) const { return tickKey(tick, _aStock); }

  // Puts ticks given newest first under their keys from the oldest on: a held
  // key keeps its place and takes the new tick, new keys go to the newest end;
  // then the list is put back in time order (pushes held before a reload's
  // answer came are newer than it).
  void merge(const std::vector<quote::TradeModel>& newestFirst);
  // Holds exactly the given ticks (newest first), dropping keyless ones.
  void replace(const std::vector<quote::TradeModel>& newestFirst);
  // A pushed tick; `atNewestEnd`: the list shows its newest end, so the cap
  // may drop the oldest ticks.
  PushOutcome push(const quote::TradeModel& tick, bool atNewestEnd);
  // A page of older ticks (newest first, as the server answers): placed in
  // front, oldest first; a held tick that comes again moves to the page's
  // place.
  PageOutcome prependOlder(const std::vector<quote::TradeModel>& newestFirst);
  // Drops the oldest ticks beyond the cap (the list came back to its newest
  // end); the number dropped.
  int trimToCap();

private:
  void pushBack(const quote::TradeModel& tick, QString key);
  void popFront();
  void renumber();

  bool _aStock = false;
  int _cap = kDefaultCap;
  std::deque<Entry> _entries;
  // Key → serial; row = serial - _base.
  QHash<QString, qint64> _index;
  qint64 _base = 0;
};

// The cursor of the page older than `oldest`: its feed serial as text, if any.
[[nodiscard]] std::optional<QString> olderPageTickerId(const quote::TradeModel& oldest);

// Starts `load` now and lets it run while `owner` lives (the load checks its
// owner again after each wait).
void spawnWhileAlive(QObject* owner, std::function<QCoro::Task<bool>()> load);

}  // namespace qorvi::module::ticks
