#include "app/module/_main/pages/market/stock_hk.h"

#include "app/core/controller/app_controller.h"
#include "app/module/_main/pages/market/market_routes.h"
#include "app/module/_main/pages/market/stock_hk_sections.h"
#include "app/module/_main/pages/market/stock_hk_model.h"
#include "app/module/_main/pages/market/tab_bar_view_market.h"
#include "app/module/utils/market/stock_index_slides.h"
#include "app/module/utils/market/market_model.h"
#include "app/module/utils/market/market_time.h"
#include "app/module/utils/market/observer_collection.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_core/log/qorv_log.h"
#include "app_lifecycle/app_lifecycle.h"
#include "app_theme/app_theme.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "frame/first_frame.h"
#include "navigator/route.h"
#include "state/provider_scope.h"

#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace qorvi::module::main2::market {

namespace {

using app_core::QORVLog;
using app_lifecycle::AppLifecycle;
using app_lifecycle::AppLifecycleState;

constexpr char kLifecycleLog[] = "stock_hk didChangeAppLifecycleState";

}  // namespace

StockHK::StockHK(QWidget* parent, clock::Clock& clock)
    : QWidget(parent),
      _clock(clock),
      _model(std::make_shared<StockHKModel>(StockHKModel::PermissionFetch(), &clock)),
      _indexController(std::make_shared<module::market::IndexSlidesController>()) {
  setObjectName(QStringLiteral("stockHK"));
  state::ProviderScope::of(this).provide(_model);
  buildBody();

  QPointer<StockHK> self(this);
  // After the first frame: the first sweep, and a page built behind another
  // bottom tab gives up the subscriptions its sections made.
  frame::afterFirstFrame(this, [self] {
    if (self) self->afterFirstFrame();
  });
  _lifecycleObserver = AppLifecycle::shared().addObserver([self](AppLifecycleState state) {
    if (self) self->onLifecycle(int(state));
  });
  initPagerRefreshTimer();
  async::spawn(providers::PermissionManager::shared().statisticBMP(core::MarketType::hk));
}

StockHK::~StockHK() {
  AppLifecycle::shared().removeObserver(_lifecycleObserver);
  cancelPagerRefreshTimer();
  if (_routeSubscribed) MarketRoutes::unsubscribeFromRoute(this);
}

void StockHK::buildBody() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _scroll = new QScrollArea;
  _scroll->setObjectName(QStringLiteral("stockHKScroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new StockHKSections(*this);
  _scroll->setWidget(content);
  _refresher = new ui::SmartRefresher(_scroll, new ui::QORVHeader, [this] { async::spawn(onRefresh()); }, _clock, this);
  column->addWidget(_refresher, 1);
}

void StockHK::afterFirstFrame() {
  if (!marketTabShowing()) {
    if (auto* observers = state::maybeRead<module::market::ObserverCollection>(this)) observers->unsubscribeAll();
    _indexController->stopKlineSubscribe();
  }
  startSweep(RefreshCause::firstFrame);
  _triggers.listen({.tabChosen = [this] { refresh(RefreshCause::tabChange); },
                    .enteredMarket = [this] { onBottomTabChanged(); },
                    .marketShown = [this] { refresh(RefreshCause::marketVisible); }});
}

bool StockHK::marketTabShowing() const { return _triggers.marketTabShowing(); }

int StockHK::marketTabIndex() const { return _triggers.innerTabIndex(); }

void StockHK::onLifecycle(int stateValue) {
  const auto state = AppLifecycleState(stateValue);
  if (state == AppLifecycleState::resumed) {
    if (!marketTabShowing()) return;
    QORVLog::debug(QString::fromUtf8(kLifecycleLog));
    // Window activations come often on the desktop: a fresh tab stays as it is.
    const bool fresh = _lastRefreshMs && _clock.monotonicMs() - *_lastRefreshMs < kResumeRefreshAge.count();
    if (!fresh) refresh(RefreshCause::resumed);
    initPagerRefreshTimer();
  } else if (state == AppLifecycleState::paused) {
    if (!marketTabShowing()) return;
    QORVLog::debug(QString::fromUtf8(kLifecycleLog));
    cancelPagerRefreshTimer();
  }
}

void StockHK::onBottomTabChanged() {
  refreshIndex();
  _indexController->startKlineSubscribe();
  startSweep(RefreshCause::bottomTab);
}

void StockHK::refresh(RefreshCause cause) {
  refreshIndex();
  startSweep(cause);
}

QCoro::Task<void> StockHK::sweep(std::shared_ptr<StockHKModel> model) {
  // A failed sweep leaves the shown data; only the pull-down shows an outcome.
  try {
    co_await model->refreshPage();
  } catch (const std::exception& error) {
    QORVLog::debug(QStringLiteral("hk market refresh failed: ") + QString::fromUtf8(error.what()));
  }
}

void StockHK::refreshIndex() { async::spawn(refreshIndexOf(_indexController)); }

QCoro::Task<void> StockHK::refreshIndexOf(std::shared_ptr<module::market::IndexSlidesController> controller) {
  // The controller lives as long as this task, the page may not.
  co_await controller->refreshIndex();
}

void StockHK::startSweep(RefreshCause cause) {
  ++_refreshCount;
  _lastCause = cause;
  _lastRefreshMs = _clock.monotonicMs();
  Q_EMIT refreshStarted(cause);
  if (cause == RefreshCause::pullDown) return;  // the pull-down awaits its own sweep
  async::spawn(sweep(_model));
}

QCoro::Task<void> StockHK::onRefresh() {
  auto alive = async::guard(this);
  if (auto* notices = state::maybeRead<providers::GroupNotificationTopicProvider>(this)) {
    async::spawn(notices->fetchValidNotice());
  }
  if (auto* observers = state::maybeRead<module::market::ObserverCollection>(this)) {
    observers->unsubscribeAll();
    observers->subscribeAll();
  }
  async::spawn(providers::PermissionManager::shared().statisticBMP(core::MarketType::hk));
  refreshIndex();
  startSweep(RefreshCause::pullDown);
  std::shared_ptr<StockHKModel> model = _model;
  bool ok = false;
  try {
    ok = co_await model->refreshPage();
  } catch (const std::exception& error) {
    QORVLog::debug(QStringLiteral("hk market refresh failed: ") + QString::fromUtf8(error.what()));
  }
  if (!alive || !_refresher) co_return;
  if (ok) {
    _refresher->refreshCompleted();
  } else {
    _refresher->refreshFailed();
  }
}

void StockHK::initPagerRefreshTimer() {
  if (_pagerTimerSet) return;
  try {
    const auto wait = module::market::waitUntilHongKong(_clock, QTime(9, 30));
    if (!wait) return;
    QPointer<StockHK> self(this);
    _pagerRefreshTimer = _clock.singleShot(*wait, [self] {
      if (self) self->refresh(RefreshCause::timer);
    });
    _pagerTimerSet = true;
  } catch (const std::exception& error) {
    QORVLog::debug(QString::fromUtf8(error.what()));
  }
}

void StockHK::cancelPagerRefreshTimer() {
  _pagerRefreshTimer.stop();
  _pagerTimerSet = false;
}

QString StockHK::routeName() const { return MarketRoutes::routeName(this); }

void StockHK::didPush() { QORVLog::debug(QStringLiteral("hk-didPush route: ") + routeName()); }
void StockHK::didPushNext() { QORVLog::debug(QStringLiteral("hk-didPushNext route: ") + routeName()); }
void StockHK::didPop() { QORVLog::debug(QStringLiteral("hk-didPop route: ") + routeName()); }

void StockHK::didPopNext() {
  QORVLog::debug(QStringLiteral("hk-didPopNext route: ") + routeName());
  if (!marketTabShowing() || marketTabIndex() != 0) return;
  QORVLog::debug(QStringLiteral("hk market refresh didPopNext"));
  refresh(RefreshCause::popNext);
}

void StockHK::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!_routeSubscribed) _routeSubscribed = MarketRoutes::subscribeToRoute(this, this);
}

}  // namespace qorvi::module::main2::market
