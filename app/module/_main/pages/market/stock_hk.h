// The Hong Kong tab of the market page: one scrolling page with pull-down
// refresh holding the index carousel, the market overview card, the IPO
// entries block and the four rank cards (hot, main board, A/H premium, new
// listings), over one StockHKModel it creates and offers by type.
//
// It decides when the tab refreshes: after its first frame, at 09:30 Hong
// Kong time, on return to the application, when a page above it closes, when
// the Hong Kong tab or the market bottom tab is chosen again, when the market
// tabs come back on screen, and on pull-down. A refresh reloads the index
// quotes, then sweeps the model.
//
// On the desktop every activation of the main window counts as a return, so
// a return refreshes only when the tab's last refresh is at least 10 s old.
#pragma once

#include "app/module/_main/pages/market/market_tab_triggers.h"
#include "app/module/utils/market/market_model.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/widgets/stack/tab_controller.h"
#include "clock/clock.h"
#include "navigator/route_observer.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace qorvi::ui {
class SmartRefresher;
}
namespace qorvi::module::market {
class IndexSlidesController;
}

namespace qorvi::module::main2::market {

class StockHKModel;

class StockHK final : public QWidget, public navigator::RouteAware {
  Q_OBJECT

public:
  // What started a refresh.
  enum class RefreshCause { firstFrame, timer, resumed, popNext, tabChange, bottomTab, marketVisible, pullDown };
  Q_ENUM(RefreshCause)

  inline static constexpr std::chrono::milliseconds kResumeRefreshAge{10'000};
  inline static const QStringList kIndexSymbols{QStringLiteral("HSI.HK"), QStringLiteral("HSCEI.HK"),
                                                QStringLiteral("HSTECH.HK")};

  explicit StockHK(QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~StockHK() override;

  [[nodiscard]] StockHKModel& model() const { return *_model; }
  [[nodiscard]] module::market::IndexSlidesController& indexController() const { return *_indexController; }
  [[nodiscard]] ui::SmartRefresher* refresher() const { return _refresher; }
  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }

  // The 09:30 (Hong Kong) refresh: armed when the tab starts or returns
  // before that time; a timer that fired stays set until the next pause.
  void initPagerRefreshTimer();
  void cancelPagerRefreshTimer();
  [[nodiscard]] bool pagerRefreshTimerSet() const { return _pagerTimerSet; }
  [[nodiscard]] bool pagerRefreshTimerActive() const { return _pagerRefreshTimer.active(); }

  // The market bottom tab is the one showing.
  [[nodiscard]] bool marketTabShowing() const;
  // The index of the enclosing market tab view (0 when none).
  [[nodiscard]] int marketTabIndex() const;
  // Refreshes started so far, and the cause of the last one.
  [[nodiscard]] int refreshCount() const { return _refreshCount; }
  [[nodiscard]] RefreshCause lastRefreshCause() const { return _lastCause; }

  // The pull-down's work: announcement, subscriptions renewed, usage report,
  // index quotes, then the sweep whose result ends the pull-down.
  QCoro::Task<void> onRefresh();

  // Route events of the page's route.
  void didPush() override;
  void didPushNext() override;
  void didPop() override;
  void didPopNext() override;

Q_SIGNALS:
  void refreshStarted(qorvi::module::main2::market::StockHK::RefreshCause cause);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildBody();
  void afterFirstFrame();
  void onLifecycle(int state);
  void onBottomTabChanged();
  // refreshIndex, then the sweep (not awaited).
  void refresh(RefreshCause cause);
  void startSweep(RefreshCause cause);
  void refreshIndex();
  static QCoro::Task<void> sweep(std::shared_ptr<StockHKModel> model);
  static QCoro::Task<void> refreshIndexOf(std::shared_ptr<module::market::IndexSlidesController> controller);
  [[nodiscard]] QString routeName() const;

  clock::Clock& _clock;
  std::shared_ptr<StockHKModel> _model;
  std::shared_ptr<module::market::IndexSlidesController> _indexController;
  QScrollArea* _scroll = nullptr;
  QVBoxLayout* _body = nullptr;
  ui::SmartRefresher* _refresher = nullptr;

  clock::Timer _pagerRefreshTimer;
  bool _pagerTimerSet = false;
  int _lifecycleObserver = 0;
  bool _routeSubscribed = false;

  MarketTabTriggers _triggers{this, 0};

  int _refreshCount = 0;
  RefreshCause _lastCause = RefreshCause::firstFrame;
  std::optional<qint64> _lastRefreshMs;
};

}  // namespace qorvi::module::main2::market
