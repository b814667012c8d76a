// The group tabs of the watchlist tab: which groups have a tab, which one is
// selected, and the daily reloads at the market opens (09:30, 21:30 and 22:30
// Shanghai time), which ask every visible group list to refresh.
#pragma once

#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app_core/view_model/view_model_notifier.h"
#include "clock/clock.h"
#include "clock/timer.h"
#include "streams/subscription.h"

#include <QPointer>
#include <vector>

namespace qorvi::ui {
class TabController;
}

namespace qorvi::module::watchlist {

class WatchStocksViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  explicit WatchStocksViewModel(clock::Clock& clock = clock::defaultClock(), QObject* parent = nullptr);
  ~WatchStocksViewModel() override;

  [[nodiscard]] static std::vector<WatchlistGroup> getGroupList();
  [[nodiscard]] int currentTabIndex() const { return _currentTabIndex; }
  void setCurrentTabIndex(int index);
  void updateTabIndex(int index);
  void setTabController(ui::TabController* controller) { _tabController = controller; }
  [[nodiscard]] ui::TabController* tabController() const { return _tabController; }

  void setTimerForUpdate();
  [[nodiscard]] bool timerActive() const { return _timer.active(); }
  void dispose();

private:
  void watchGroupChange(int groupId);
  void managerListener();
  void moveController(int index);

  clock::Clock& _clock;
  QPointer<ui::TabController> _tabController;
  int _currentTabIndex = 0;
  clock::Timer _timer;
  streams::Subscription _tabChangeSubscription;
  QMetaObject::Connection _managerConnection;
  int _lifecycleObserver = 0;
  bool _disposedOnce = false;
};

}  // namespace qorvi::module::watchlist
