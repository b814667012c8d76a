// The self-select tab of the quote centre: which watchlist groups get a
// sub-tab (the positions group only while a trading account is signed in),
// in their stored order, and the daily reloads at the Hong Kong open and the
// US opens (09:30, 21:30 and 22:30 Hong Kong time, whatever the machine's
// zone), which ask every watchlist table for fresh quotes.
#pragma once

#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app_core/view_model/view_model_notifier.h"
#include "clock/clock.h"
#include "clock/timer.h"

#include <QMetaObject>
#include <vector>

namespace qorvi::module::main {

class QuoteSelfSelectViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  explicit QuoteSelfSelectViewModel(clock::Clock& clock = clock::defaultClock(), QObject* parent = nullptr);
  ~QuoteSelfSelectViewModel() override;

  // A new list on every call, from the manager's current data.
  [[nodiscard]] static std::vector<watchlist::WatchlistGroup> getGroupList();
  [[nodiscard]] static int groupsCount() { return static_cast<int>(getGroupList().size()); }
  // The stock table for a stock group or an empty custom group, else the fund table.
  [[nodiscard]] static bool isStockGroup(const watchlist::WatchlistGroup& group) { return group.isStockGroup(); }

  // Arms the one-shot reload at the next market open.
  void setTimerForUpdate();
  [[nodiscard]] bool timerActive() const { return _updateTimer.active(); }
  // Milliseconds from `now` to the next market open.
  [[nodiscard]] static qint64 nextUpdateDelay(const QDateTime& now);

  void dispose();

private:
  void _managerListener();

  clock::Clock& _clock;
  clock::Timer _updateTimer;
  QMetaObject::Connection _managerConnection;
  bool _disposed = false;
};

}  // namespace qorvi::module::main
