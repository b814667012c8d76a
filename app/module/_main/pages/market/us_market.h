// The US tab of the market page: the carousel of the three index ETFs, the
// ETF tiles, the China-concept stocks and the top rankings, in one scrolling
// page with pull-down refresh.
//
// It refreshes itself when the market bottom tab is chosen, when the market
// tabs come on screen with the US tab selected, when a page above it closes,
// on return to the application, when the US quote channel connects (with
// real-time US quotes only), and at 21:30 and 22:30 Hong Kong time (the US
// open in summer and in winter). On the desktop every activation of the
// window counts as a return: a return refreshes only when the last refresh
// is at least 10 s old.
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

namespace qorvi::ui {
class SmartRefresher;
}
namespace qorvi::module::market {
class IndexSlidesController;
class StockIndexSlides;
}  // namespace qorvi::module::market

namespace qorvi::module::main2::market {

class ChinaConcept;
class TopRankings;
class USMarketETF;

class USMarket final : public QWidget, public navigator::RouteAware {
  Q_OBJECT

public:
  enum class RefreshCause { firstFrame, timer, resumed, popNext, bottomTab, marketVisible, reconnected, pullDown };
  Q_ENUM(RefreshCause)

  inline static constexpr std::chrono::milliseconds kResumeRefreshAge{10'000};
  inline static const QStringList kIndexSymbols{QStringLiteral("DIA.us"), QStringLiteral("QQQ.us"), QStringLiteral("SPY.us")};

  explicit USMarket(QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~USMarket() override;

  [[nodiscard]] USMarketETF* etf() const { return _etf; }
  [[nodiscard]] ChinaConcept* chinaConcept() const { return _chinaConcept; }
  [[nodiscard]] TopRankings* topRankings() const { return _topRankings; }
  [[nodiscard]] ui::SmartRefresher* refresher() const { return _refresher; }
  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }
  [[nodiscard]] int refreshCount() const { return _refreshCount; }

  // The 21:30 and 22:30 (Hong Kong) refreshes: each armed when the tab starts
  // or returns before its time; fired timers stay in their slots until a
  // pause empties them.
  void initPagerRefreshTimer();
  void cancelPagerRefreshTimer();
  [[nodiscard]] bool timer2130Set() const { return _timer2130Set; }
  [[nodiscard]] bool timer2230Set() const { return _timer2230Set; }

  // The whole page's load: index quotes, permissions and the three sections.
  QCoro::Task<bool> loadData();
  QCoro::Task<void> onRefresh();
  // The reload of a quote channel that connected.
  void onChannelConnected();

  void didPopNext() override;

Q_SIGNALS:
  void refreshStarted(qorvi::module::main2::market::USMarket::RefreshCause cause);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void afterFirstFrame();
  void onLifecycle(int state);
  void refreshCallback(RefreshCause cause);
  void startLoad(RefreshCause cause);
  [[nodiscard]] bool marketTabShowing() const;
  [[nodiscard]] int marketTabIndex() const;
  [[nodiscard]] QString routeName() const;

  clock::Clock& _clock;
  std::shared_ptr<module::market::IndexSlidesController> _indexController;
  QScrollArea* _scroll = nullptr;
  ui::SmartRefresher* _refresher = nullptr;
  USMarketETF* _etf = nullptr;
  ChinaConcept* _chinaConcept = nullptr;
  TopRankings* _topRankings = nullptr;

  clock::Timer _timer2230;
  clock::Timer _timer2130;
  bool _timer2230Set = false;
  bool _timer2130Set = false;
  int _lifecycleObserver = 0;
  bool _routeSubscribed = false;
  MarketTabTriggers _triggers{this, 2};
  int _refreshCount = 0;
  std::optional<qint64> _lastRefreshMs;
};

}  // namespace qorvi::module::main2::market
