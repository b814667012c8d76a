#include "app/module/_main/pages/market/us_market.h"

#include "app/core/controller/app_controller.h"
#include "app/core/utils/environment.h"
#include "app/module/_main/pages/market/hk_card_frame.h"
#include "app/module/_main/pages/market/market_routes.h"
#include "app/module/_main/pages/market/tab_bar_view_market.h"
#include "app/module/_main/pages/market/us_market_sections.h"
#include "app/module/utils/market/observer_collection.h"
#include "app/module/utils/market/stock_index_slides.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/watchers/channel_reachbility_builder.h"
#include "app/widgets/watchers/inherited_visibility.h"
#include "app_core/log/qorv_log.h"
#include "app_lifecycle/app_lifecycle.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "async/when_all.h"
#include "frame/first_frame.h"
#include "navigator/route.h"
#include "state/provider_scope.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace qorvi::module::main2::market {

namespace {

using app_core::QORVLog;
using app_lifecycle::AppLifecycle;
using app_lifecycle::AppLifecycleState;

constexpr int kSectionGap = 7;

// The page's ground between its sections.
class UsMarketContent final : public QWidget {
public:
  UsMarketContent() { theme::AppTheme::repaintOnChange(this); }

protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter(this).fillRect(event->rect(), theme::AppTheme::of(this).color().background);
  }
};

}  // namespace

USMarket::USMarket(QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _clock(clock), _indexController(std::make_shared<module::market::IndexSlidesController>()) {
  setObjectName(QStringLiteral("usMarket"));
  QORVLog::debug(QStringLiteral("us market initState"));
  // Sections below read the market they show from here.
  state::ProviderScope::of(this).provide(new core::Environment<core::MarketType>::Notifier(core::MarketType::us, this));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _scroll = new QScrollArea;
  _scroll->setObjectName(QStringLiteral("usMarketScroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new UsMarketContent;
  auto* body = new QVBoxLayout(content);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(kSectionGap);
  const l10n::L10n t;
  body->addWidget(new module::market::StockIndexSlides(state::maybeRead<module::market::ObserverCollection>(this),
                                                       kIndexSymbols, module::market::StockIndexSlidesType::etf,
                                                       _indexController.get(), content));
  auto* etfCard = new HkCardFrame(QStringLiteral("ETF"), [] { MarketRoutes::push(QStringLiteral("/quotes/us-etf")); }, content);
  _etf = new USMarketETF;
  etfCard->addContent(_etf);
  body->addWidget(etfCard);
  _chinaConcept = new ChinaConcept(10);
  auto* conceptCard = new HkCardFrame(t.marketTab_cn_concept_stock(), [this] { _chinaConcept->openMore(); }, content);
  conceptCard->addContent(_chinaConcept);
  body->addWidget(conceptCard);
  _topRankings = new TopRankings(content);
  body->addWidget(_topRankings);
  body->addStretch(1);
  _scroll->setWidget(content);
  _refresher = new ui::SmartRefresher(_scroll, new ui::QORVHeader, [this] { async::spawn(onRefresh()); }, _clock, nullptr);
  // The body's subscriptions may run only while the tab is on screen.
  column->addWidget(
      ui::onChannelConnected(ui::inheritedVisibility(_refresher), quote::MarketType::us, [this] { onChannelConnected(); }), 1);

  QPointer<USMarket> self(this);
  frame::afterFirstFrame(this, [self] {
    if (self) self->afterFirstFrame();
  });
  _lifecycleObserver = AppLifecycle::shared().addObserver([self](AppLifecycleState state) {
    if (self) self->onLifecycle(int(state));
  });
  initPagerRefreshTimer();
  async::spawn(providers::PermissionManager::shared().statisticBMP(core::MarketType::us));
}

USMarket::~USMarket() {
  AppLifecycle::shared().removeObserver(_lifecycleObserver);
  cancelPagerRefreshTimer();
  if (_routeSubscribed) MarketRoutes::unsubscribeFromRoute(this);
  QORVLog::debug(QStringLiteral("us market dispose"));
}

void USMarket::afterFirstFrame() {
  // Entering the market loads this page whatever inner tab shows.
  _triggers.listen({.enteredMarket = [this] { startLoad(RefreshCause::bottomTab); },
                    .marketShown = [this] { startLoad(RefreshCause::marketVisible); }});
  // The sections load themselves as they are made: the first load is theirs.
  _lastRefreshMs = _clock.monotonicMs();
}

bool USMarket::marketTabShowing() const { return _triggers.marketTabShowing(); }

int USMarket::marketTabIndex() const { return _triggers.innerTabIndex(); }

QCoro::Task<bool> USMarket::loadData() {
  const async::Alive alive = async::guard(this);
  {
    std::shared_ptr<module::market::IndexSlidesController> controller = _indexController;
    async::spawn([](std::shared_ptr<module::market::IndexSlidesController> c) -> QCoro::Task<void> {
      co_await c->refreshIndex();
    }(controller));
  }
  auto permission = []() -> QCoro::Task<bool> { co_return co_await providers::PermissionManager::shared().fetchPermission(); };
  std::vector<QCoro::Task<bool>> all;
  all.push_back(permission());
  all.push_back(_etf->loadData());
  all.push_back(_chinaConcept->loadData());
  all.push_back(_topRankings->loadData());
  const std::vector<bool> results = co_await async::whenAll(std::move(all));
  co_return std::all_of(results.begin(), results.end(), [](bool ok) { return ok; });
}

void USMarket::startLoad(RefreshCause cause) {
  ++_refreshCount;
  _lastRefreshMs = _clock.monotonicMs();
  Q_EMIT refreshStarted(cause);
  if (cause == RefreshCause::pullDown) return;  // the pull-down awaits its own load
  async::spawn([](QPointer<USMarket> page) -> QCoro::Task<void> {
    if (page) (void)co_await page->loadData();
  }(this));
}

void USMarket::refreshCallback(RefreshCause cause) {
  QORVLog::debug(QStringLiteral("refresh us market"));
  // Never inside the frame being built: after it, and only while the page lives.
  QTimer::singleShot(0, this, [this, cause] {
    startLoad(cause);
    if (auto* notices = state::maybeRead<providers::GroupNotificationTopicProvider>(this)) {
      async::spawn(notices->fetchValidNotice());
    }
  });
}

QCoro::Task<void> USMarket::onRefresh() {
  const async::Alive alive = async::guard(this);
  startLoad(RefreshCause::pullDown);
  const bool ok = co_await loadData();
  if (!alive) co_return;
  if (auto* notices = state::maybeRead<providers::GroupNotificationTopicProvider>(this)) {
    async::spawn(notices->fetchValidNotice());
  }
  async::spawn(providers::PermissionManager::shared().statisticBMP(core::MarketType::us));
  if (ok) {
    _refresher->refreshCompleted();
  } else {
    _refresher->refreshFailed();
  }
}

void USMarket::onChannelConnected() {
  if (!providers::PermissionManager::shared().isDynamicQuoteEnable(core::MarketType::us)) return;
  startLoad(RefreshCause::reconnected);
}

void USMarket::onLifecycle(int stateValue) {
  const auto state = AppLifecycleState(stateValue);
  QORVLog::debug(QStringLiteral("us market didChangeAppLifecycleState state.runtimeType: ") +
                 QString::number(stateValue));
  if (state == AppLifecycleState::resumed) {
    // Activations come often on the desktop: a fresh tab stays as it is. The
    // ETF tiles refresh on any return, the page's own handling only with the
    // market bottom tab showing; within one return they are one refresh.
    const bool fresh = _lastRefreshMs && _clock.monotonicMs() - *_lastRefreshMs < kResumeRefreshAge.count();
    if (marketTabShowing()) {
      QORVLog::debug(QStringLiteral("us market didChangeAppLifecycleState"));
      if (!fresh) refreshCallback(RefreshCause::resumed);
      initPagerRefreshTimer();
    } else if (!fresh) {
      refreshCallback(RefreshCause::resumed);
    }
  } else if (state == AppLifecycleState::paused && marketTabShowing()) {
    cancelPagerRefreshTimer();
  }
}

void USMarket::initPagerRefreshTimer() {
  if (_timer2230Set && _timer2130Set) return;
  try {
    const QTimeZone zone = clock::timeZone(clock::kHongKong);
    const QDateTime now = _clock.nowIn(zone);
    const QDateTime at2230(now.date(), QTime(22, 30), zone);
    const QDateTime at2130(now.date(), QTime(21, 30), zone);
    QORVLog::debug(QStringLiteral("endTime： ") + at2230.toString(Qt::ISODate) + QStringLiteral(", currentTime： ") +
                   now.toString(Qt::ISODateWithMs));
    QPointer<USMarket> self(this);
    const qint64 wait2230 = now.msecsTo(at2230);
    if (wait2230 >= 0) {
      _timer2230.stop();
      _timer2230 = _clock.singleShot(std::chrono::milliseconds(wait2230), [self] {
        if (!self) return;
        QORVLog::debug(QStringLiteral("us refresh Timer22"));
        self->refreshCallback(RefreshCause::timer);
      });
      _timer2230Set = true;
    }
    const qint64 wait2130 = now.msecsTo(at2130);
    if (wait2130 >= 0) {
      _timer2130.stop();
      _timer2130 = _clock.singleShot(std::chrono::milliseconds(wait2130), [self] {
        if (!self) return;
        QORVLog::debug(QStringLiteral("us refresh Timer21"));
        self->refreshCallback(RefreshCause::timer);
      });
      _timer2130Set = true;
    }
  } catch (const std::exception& error) {
    QORVLog::debug(QString::fromUtf8(error.what()));
  }
}

void USMarket::cancelPagerRefreshTimer() {
  _timer2230.stop();
  _timer2130.stop();
  _timer2230Set = false;
  _timer2130Set = false;
}

QString USMarket::routeName() const { return MarketRoutes::routeName(this); }

void USMarket::didPopNext() {
  QORVLog::debug(QStringLiteral("us-didPopNext route: ") + routeName());
  if (!marketTabShowing() || marketTabIndex() != 2) return;
  QORVLog::debug(QStringLiteral("us market refresh didPopNext"));
  refreshCallback(RefreshCause::popNext);
}

void USMarket::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!_routeSubscribed) _routeSubscribed = MarketRoutes::subscribeToRoute(this, this);
}

}  // namespace qorvi::module::main2::market
