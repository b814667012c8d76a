#include "app/module/_main/pages/market/market_hsg_connection.h"

#include "app/core/controller/app_controller.h"
#include "app/core/utils/environment.h"
#include "app/core/utils/formatter/date_formatter.h"
#include "app/module/_main/pages/market/hsg_rank_pages.h"
#include "app/module/_main/pages/market/market_routes.h"
#include "app/module/_main/pages/market/tab_bar_view_market.h"
#include "app/module/utils/market/hsg/widget/market_overview.h"
#include "app/module/utils/market/hsg/widget/money_flow.h"
#include "app/module/utils/market/hsg/widget/rank_table.h"
#include "app/module/utils/market/market_model.h"
#include "app/module/utils/market/market_time.h"
#include "app/module/utils/market/observer_collection.h"
#include "app/module/utils/market/stock_index_slides.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/status/status_placeholder.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/watchers/channel_reachbility_builder.h"
#include "app/widgets/watchers/inherited_visibility.h"
#include "app_core/log/qorv_log.h"
#include "app_lifecycle/app_lifecycle.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/stock_connect_style.h"
#include "async/spawn.h"
#include "frame/first_frame.h"
#include "navigator/route.h"
#include "state/provider_scope.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qorvi::module::main2::market {

namespace {

using app_core::QORVLog;
using app_lifecycle::AppLifecycle;
using app_lifecycle::AppLifecycleState;
using l10n::L10n;
using l10n::Msg;
namespace hsg = module::market::hsg;

constexpr int kSectionGap = 7;
constexpr int kOverviewHeight = 228;
constexpr int kRankPagesHeight = 582;

QFont barFont(const QWidget* w, int pixelSize, int weight = 400) {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = pixelSize, .weight = weight}).font(w->font());
}

}  // namespace

qreal rankTabExtraWidth(qreal available, const std::vector<qreal>& widths) {
  if (widths.empty()) return 0;
  qreal sum = 6.0 * qreal(widths.size() + 1);
  for (qreal w : widths) sum += w;
  return available > sum ? (available - sum) / qreal(widths.size()) : 0;
}

// ---- rank tab bar

RankTabBarWidget::RankTabBarWidget(MarketHSGConnectionVM& vm, QList<providers::TabConfig> tabs,
                                   ui::TabController* controller, QWidget* parent)
    : QWidget(parent), _vm(&vm), _tabs(std::move(tabs)), _controller(controller) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const theme::RankTabBarStyle s = theme::StockConnectStyles::of(this).rankTabBar;
  ui::CustomTabBar::Options o;
  for (const auto& t : _tabs) o.tabs << t.title();
  o.tabController = controller;
  o.isScrollable = true;
  o.fontSize = s.labelPixelSize;
  o.horizontalPadding = s.labelPadding;
  o.verticalPadding = 0;
  _bar = new ui::CustomTabBar(o, this);
  vm.listen(this, [this] { update(); });
  if (controller) {
    connect(controller, &ui::TabController::changed, this, [this] {
      // The date of the chosen list, kept until the next tab change.
      const auto date = _vm ? _vm->getRankDate(_controller->index()) : std::nullopt;
      const auto parsed = date ? MarketHSGConnectionVM::parseWireTime(*date) : std::nullopt;
      const QDate day = parsed ? parsed->date() : date ? QDate::fromString(date->left(10), QStringLiteral("yyyy-MM-dd")) : QDate();
      _date = day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("--");
      update();
    });
  }
}

QString RankTabBarWidget::dateText() const {
  if (_date) return *_date;
  const auto date = _vm ? _vm->getRankDate(0) : std::nullopt;
  const QDate day = QDate::fromString(date.value_or(QString()).left(10), QStringLiteral("yyyy-MM-dd"));
  return core::DateFormatter::yyyy_MM_dd().format(day.isValid() ? std::optional<QDateTime>(day.startOfDay()) : std::nullopt);
}

qreal RankTabBarWidget::barTop() const {
  const theme::RankTabBarStyle s = theme::StockConnectStyles::of(this).rankTabBar;
  return 22 + s.titleGap + s.buttonHeight + s.barGap;
}

QSize RankTabBarWidget::sizeHint() const {
  return {375, int(barTop() + theme::StockConnectStyles::of(this).rankTabBar.barHeight)};
}

QRectF RankTabBarWidget::buttonRect(Direction direction) const {
  const theme::RankTabBarStyle s = theme::StockConnectStyles::of(this).rankTabBar;
  const qreal x = s.padding + (direction == Direction::SB ? s.buttonWidth + s.buttonGap : 0);
  return {x, 22 + s.titleGap, s.buttonWidth, s.buttonHeight};
}

void RankTabBarWidget::tapFlow(Direction direction) {
  if (_vm) _vm->changeRankFlow(direction);
}

void RankTabBarWidget::mousePressEvent(QMouseEvent* event) {
  for (Direction d : {Direction::NB, Direction::SB}) {
    if (buttonRect(d).contains(event->position())) {
      tapFlow(d);
      return;
    }
  }
  QWidget::mousePressEvent(event);
}

void RankTabBarWidget::layoutTabs() {
  const theme::RankTabBarStyle s = theme::StockConnectStyles::of(this).rankTabBar;
  const QFontMetricsF metrics(barFont(this, s.labelPixelSize, 700));
  std::vector<qreal> widths;
  for (const auto& t : _tabs) widths.push_back(t.title().isEmpty() ? 0 : metrics.horizontalAdvance(t.title()));
  const qreal available = width() - 2 * s.padding;
  _extra = rankTabExtraWidth(available, widths);
  // Stretched to fill the bar when they fit; scrolling when they do not.
  ui::CustomTabBar::Options o = _bar->options();
  o.horizontalPadding = s.labelPadding + _extra / 2;
  auto* bar = new ui::CustomTabBar(o, this);
  delete _bar;
  _bar = bar;
  _bar->setGeometry(int(s.padding), int(barTop()), int(available), int(s.barHeight));
  _bar->show();
}

void RankTabBarWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutTabs();
}

void RankTabBarWidget::paintEvent(QPaintEvent*) {
  const theme::RankTabBarStyle s = theme::StockConnectStyles::of(this).rankTabBar;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), theme::StockConnectStyles::of(this).rankTable.background);
  p.setFont(barFont(this, s.titlePixelSize, 500));
  p.setPen(s.title);
  p.drawText(QRectF(s.padding, 0, width() - 2 * s.padding, 22), Qt::AlignLeft | Qt::AlignVCenter,
             L10n::text(Msg::marketTab_list_hk_sz_sh));
  const Direction shown = _vm ? _vm->store().rankDirection.value() : Direction::NB;
  for (Direction d : {Direction::NB, Direction::SB}) {
    const bool selected = d == shown;
    const QRectF r = buttonRect(d);
    QPainterPath pill;
    pill.addRoundedRect(r, s.buttonRadius, s.buttonRadius);
    p.fillPath(pill, selected ? s.buttonSelectedBackground : s.buttonBackground);
    p.setFont(barFont(this, s.buttonPixelSize, selected ? 700 : 400));
    p.setPen(selected ? s.buttonSelectedText : s.buttonText);
    p.drawText(r, Qt::AlignCenter, L10n::text(d == Direction::NB ? Msg::marketTab_north : Msg::marketTab_south));
  }
  p.setFont(barFont(this, s.datePixelSize));
  p.setPen(s.dateText);
  const QRectF row(buttonRect(Direction::SB).right(), 22 + s.titleGap, width() - s.padding - buttonRect(Direction::SB).right(),
                   s.buttonHeight);
  p.drawText(row, Qt::AlignRight | Qt::AlignVCenter, dateText());
  p.fillRect(QRectF(0, barTop() + s.barHeight - 0.5, width(), 0.5), s.divider);
}

// ---- one rank tab

HsgRankTabPage::HsgRankTabPage(MarketHSGConnectionVM& vm, QString tabId, QWidget* parent)
    : QWidget(parent), _vm(&vm), _tabId(std::move(tabId)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _placeholder = new ui::StatusPlaceholder(ui::StatusPlaceholderType::noData, this);
  vm.listen(this, [this] { sync(); });
  sync();
}

bool HsgRankTabPage::showsPlaceholder() const { return _placeholder && !_placeholder->isHidden(); }

int HsgRankTabPage::listSize() const {
  const auto& s = _vm->store();
  if (_tabId == u"netTurnoverIn") return int(s.netTurnoverInRankList->size());
  if (_tabId == u"changeRate") return int(s.changeRateRankList->size());
  if (_tabId == u"fallRate") return int(s.fallRateRankList->size());
  if (_tabId == u"turnover") return int(s.tradedRankList->size());
  if (_tabId == u"sharesIncrease") return int(s.shareholdingsRankList->size());
  return 0;  // a tab of no known list shows the no-data placeholder
}

std::pair<QString, QVariantMap> HsgRankTabPage::moreRoute(std::optional<QString> field, std::optional<int> type) const {
  const auto& s = _vm->store();
  const Direction direction = s.rankDirection.value();
  QVariantMap m;
  QString path;
  const auto fill = [&](const auto& list, bool paged) {
    m.insert(QStringLiteral("sortType"), type ? QVariant(*type) : QVariant());
    m.insert(QStringLiteral("sortField"), field ? QVariant(*field) : QVariant());
    m.insert(QStringLiteral("direction"), QVariant::fromValue(direction));
    if (paged) m.insert(QStringLiteral("pageIndex"), 1);
    m.insert(QStringLiteral("source"), QVariant::fromValue(list));
  };
  if (_tabId == u"netTurnoverIn") {
    path = QStringLiteral("/main2/net_turnover_in_rank");
    fill(s.netTurnoverInRankList.value(), true);
  } else if (_tabId == u"changeRate" || _tabId == u"fallRate") {
    const bool fall = _tabId == u"fallRate";
    path = QStringLiteral("/main2/change_rate_rank");
    fill(fall ? s.fallRateRankList.value() : s.changeRateRankList.value(), true);
    m.insert(QStringLiteral("isFallRate"), fall);
  } else if (_tabId == u"turnover") {
    path = QStringLiteral("/main2/traded_rank");
    fill(s.tradedRankList.value(), false);
  } else if (_tabId == u"sharesIncrease") {
    path = QStringLiteral("/main2/shareholdings_rank");
    fill(s.shareholdingsRankList.value(), true);
  }
  return {path, m};
}

void HsgRankTabPage::sync() {
  if (!_vm) return;
  const auto& s = _vm->store();
  const void* list = nullptr;
  if (_tabId == u"netTurnoverIn") list = &s.netTurnoverInRankList.value();
  else if (_tabId == u"changeRate") list = &s.changeRateRankList.value();
  else if (_tabId == u"fallRate") list = &s.fallRateRankList.value();
  else if (_tabId == u"turnover") list = &s.tradedRankList.value();
  else if (_tabId == u"sharesIncrease") list = &s.shareholdingsRankList.value();
  // A list is replaced whole on every write: its contents tell a new one.
  const int size = listSize();
  const bool empty = size == 0;
  _placeholder->setVisible(empty);
  _placeholder->setGeometry(0, 100, width() > 0 ? width() : 375, _placeholder->sizeHint().height());
  if (empty) {
    if (_table) _table->hide();
    return;
  }
  build();
  _table->show();
  (void)list;
}

void HsgRankTabPage::build() {
  const auto& s = _vm->store();
  auto more = [this](std::optional<QString> f, std::optional<int> t) {
    const auto [path, arguments] = moreRoute(f, t);
    MarketRoutes::push(path, arguments);
  };
  const Direction flow = s.rankDirection.value();
  auto* vm = _vm.data();
  if (_tabId == u"netTurnoverIn") {
    std::vector<hsg::NetTurnoverInRankBean> rows = s.netTurnoverInRankList.value();
    if (auto* t = dynamic_cast<hsg::NetTurnoverInRankTable*>(_table)) return t->setSource(std::move(rows));
    _table = new hsg::NetTurnoverInRankTable(
        [vm, flow](auto f, auto t) { vm->sortNetTurnoverInRankList(flow, f, t); }, true, QStringLiteral("netTurnoverIn"),
        1, std::move(rows), more, {}, false, false, this);
  } else if (_tabId == u"changeRate" || _tabId == u"fallRate") {
    const bool fall = _tabId == u"fallRate";
    std::vector<hsg::ChangeRateRankBean> rows = fall ? s.fallRateRankList.value() : s.changeRateRankList.value();
    if (auto* t = dynamic_cast<hsg::ChangeRateRankTable*>(_table)) return t->setSource(std::move(rows));
    const QStringList titles =
        fall ? QStringList{L10n::text(Msg::marketTab_list_rank_column1), L10n::text(Msg::marketTab_list_rank_fall_column2)}
             : QStringList{L10n::text(Msg::marketTab_list_rank_column1), L10n::text(Msg::marketTab_list_rank_rise_column2),
                           L10n::text(Msg::marketTab_list_rank_column3), L10n::text(Msg::marketTab_list_rank_column4)};
    _table = new hsg::ChangeRateRankTable(titles, {}, true, QStringLiteral("changeRate"), fall ? 0 : 1, std::move(rows),
                                          more, {}, false, false, this);
  } else if (_tabId == u"turnover") {
    std::vector<hsg::TradedRankBean> rows = s.tradedRankList.value();
    if (auto* t = dynamic_cast<hsg::TradedRankTable*>(_table)) return t->setSource(std::move(rows));
    _table = new hsg::TradedRankTable(true, QStringLiteral("turnover"), 1, std::move(rows), more, {}, false, false, this);
  } else if (_tabId == u"sharesIncrease") {
    std::vector<hsg::ShareholdingsRankBean> rows = s.shareholdingsRankList.value();
    if (auto* t = dynamic_cast<hsg::ShareholdingsRankTable*>(_table)) return t->setSource(std::move(rows));
    _table = new hsg::ShareholdingsRankTable(
        [vm, flow](auto f, auto t) { vm->sortShareholdingsRankList(flow, f, t); }, true, QStringLiteral("sharesIncrease"),
        1, std::move(rows), more, {}, false, false, this);
  } else {
    return;
  }
  layout()->addWidget(_table);
}

// ---- the rank list tab

HsgMarketRankListTab::HsgMarketRankListTab(MarketHSGConnectionVM& vm, QList<providers::TabConfig> tabs, QWidget* parent)
    : QWidget(parent), _vm(&vm), _tabs(std::move(tabs)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  rebuild();
}

HsgMarketRankListTab::~HsgMarketRankListTab() = default;

void HsgMarketRankListTab::setTabs(QList<providers::TabConfig> tabs) {
  if (tabs == _tabs) return;
  _tabs = std::move(tabs);
  rebuild();
}

HsgRankTabPage* HsgMarketRankListTab::page(int index) const {
  return _pages ? qobject_cast<HsgRankTabPage*>(_pages->widget(index)) : nullptr;
}

void HsgMarketRankListTab::rebuild() {
  delete _bar;
  _bar = nullptr;
  delete _pages;
  _pages = nullptr;
  // A controller per tab count.
  _controller.reset();
  if (_tabs.isEmpty() || !_vm) {
    setFixedHeight(0);
    return;
  }
  _controller = std::make_unique<ui::TabController>(int(_tabs.size()), 0, this);
  _bar = new RankTabBarWidget(*_vm, _tabs, _controller.get(), this);
  _pages = new QStackedWidget(this);
  _pages->setFixedHeight(kRankPagesHeight);
  for (const auto& t : _tabs) _pages->addWidget(new HsgRankTabPage(*_vm, t.tabId, _pages));
  connect(_controller.get(), &ui::TabController::changed, this, [this] { _pages->setCurrentIndex(_controller->index()); });
  layout()->addWidget(_bar);
  layout()->addWidget(_pages);
  setFixedHeight(_bar->sizeHint().height() + kRankPagesHeight);
}

// ---- the tab

MarketHSGConnection::MarketHSGConnection(QWidget* parent, clock::Clock& clock, std::shared_ptr<MarketHSGConnectionVM> vm)
    : QWidget(parent), _clock(clock), _vm(vm ? std::move(vm) : std::make_shared<MarketHSGConnectionVM>(MarketHSGConnectionVM::PermissionFetch(), &clock)) {
  setObjectName(QStringLiteral("marketHSGConnection"));
  state::ProviderScope::of(this).provide(_vm);
  // Cards below read the market they show from here.
  state::ProviderScope::of(this).provide(new core::Environment<core::MarketType>::Notifier(core::MarketType::sh, this));
  buildBody();
  QPointer<MarketHSGConnection> self(this);
  frame::afterFirstFrame(this, [self] {
    if (self) self->afterFirstFrame();
  });
  _lifecycleObserver = AppLifecycle::shared().addObserver([self](AppLifecycleState state) {
    if (self) self->onLifecycle(int(state));
  });
  initPagerRefreshTimer();
}

MarketHSGConnection::~MarketHSGConnection() {
  AppLifecycle::shared().removeObserver(_lifecycleObserver);
  cancelPagerRefreshTimer();
  if (_routeSubscribed) {
    if (auto* app = controller::AppController::instance()) app->appRouter().unsubscribe(this);
  }
  _vm->dispose();
}

void MarketHSGConnection::buildBody() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _scroll = new QScrollArea;
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  // The page's background between and below the cards, in the theme's colour.
  content->setAutoFillBackground(true);
  const auto paintPage = [content](theme::AppTheme& t) {
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, t.color().background);
    content->setPalette(palette);
  };
  paintPage(theme::AppTheme::instance());
  theme::AppTheme::watch(content, paintPage);
  auto* sections = new QVBoxLayout(content);
  sections->setContentsMargins(0, 0, 0, 0);
  sections->setSpacing(0);
  _slides = new module::market::StockIndexSlides(state::maybeRead<module::market::ObserverCollection>(this), kIndexSymbols,
                                                 module::market::StockIndexSlidesType::index, &_vm->indexController(),
                                                 content);
  sections->addWidget(_slides);
  sections->addSpacing(kSectionGap);
  _overview = new hsg::MarketOverview(_vm->store().marketStatistics.value(), true, std::nullopt, content);
  _overview->setFixedHeight(kOverviewHeight);
  sections->addWidget(_overview);
  sections->addSpacing(kSectionGap);
  _moneyFlow = new hsg::MoneyFlowContainer(*_vm, content);
  sections->addWidget(_moneyFlow);
  sections->addSpacing(2 * kSectionGap);
  providers::DynamicConfigManager& config = providers::DynamicConfigManager::shared();
  _ranks = new HsgMarketRankListTab(*_vm, config.hsMarketStockTabs(), content);
  sections->addWidget(_ranks);
  sections->addStretch(1);
  connect(&config, &providers::DynamicConfigManager::changed, this,
          [this] { _ranks->setTabs(providers::DynamicConfigManager::shared().hsMarketStockTabs()); });
  _vm->listen(this, [this] {
    const auto& statistics = _vm->store().marketStatistics.value();
    if (statistics != _overview->statistics()) _overview->setStatistics(statistics);
  });
  _scroll->setWidget(content);
  _refresher = new ui::SmartRefresher(_scroll, new ui::QORVHeader, [this] { async::spawn(onRefresh()); }, _clock, this);
  _vm->refreshController().bind(_refresher);
  // Each reconnect of the mainland quotes reloads, with real-time quotes only.
  // The body's subscriptions may run only while the tab is on screen.
  column->addWidget(ui::onChannelConnected(ui::inheritedVisibility(_refresher), quote::MarketType::sh, [self = QPointer<MarketHSGConnection>(this)] {
                      if (self && providers::PermissionManager::shared().isDynamicQuoteEnable(core::MarketType::sh)) {
                        self->reload(ReloadCause::reconnected);
                      }
                    }),
                    1);
}

void MarketHSGConnection::afterFirstFrame() {
  _vm->initState();
  ++_reloads;
  _lastReloadMs = _clock.monotonicMs();
  async::spawn(providers::PermissionManager::shared().statisticBMP(core::MarketType::sh));
  _triggers.listen({.tabChosen = [this] { reload(ReloadCause::tabChange); },
                    .enteredMarket = [this] { reload(ReloadCause::bottomTab); },
                    .marketShown = [this] { reload(ReloadCause::marketVisible); }});
}

bool MarketHSGConnection::marketTabShowing() const { return _triggers.marketTabShowing(); }

int MarketHSGConnection::innerTabIndex() const { return _triggers.innerTabIndex(); }

void MarketHSGConnection::onLifecycle(int stateValue) {
  const auto state = AppLifecycleState(stateValue);
  if (!marketTabShowing()) return;
  if (state == AppLifecycleState::resumed) {
    // Window activations come often on the desktop: a fresh tab stays.
    const bool fresh = _lastReloadMs && _clock.monotonicMs() - *_lastReloadMs < kResumeReloadAge.count();
    if (!fresh) reload(ReloadCause::resumed);
    initPagerRefreshTimer();
  } else if (state == AppLifecycleState::paused) {
    QORVLog::debug(QStringLiteral("stock hsg didChangeAppLifecycleState"));
    cancelPagerRefreshTimer();
  }
}

void MarketHSGConnection::reload(ReloadCause cause) {
  ++_reloads;
  _lastCause = cause;
  _lastReloadMs = _clock.monotonicMs();
  Q_EMIT reloaded(cause);
  async::spawn([](std::shared_ptr<MarketHSGConnectionVM> vm) -> QCoro::Task<void> { co_await vm->loadData(); }(_vm));
}

QCoro::Task<void> MarketHSGConnection::onRefresh() {
  if (auto* notices = state::maybeRead<providers::GroupNotificationTopicProvider>(this)) {
    async::spawn(notices->fetchValidNotice());
  }
  std::shared_ptr<MarketHSGConnectionVM> vm = _vm;
  co_await vm->refresh();
  async::spawn(providers::PermissionManager::shared().statisticBMP(core::MarketType::sh));
}

QString MarketHSGConnection::routeName() const {
  navigator::Route* route = navigator::Route::of(const_cast<MarketHSGConnection*>(this));
  return route ? route->settings().name : QString();
}

void MarketHSGConnection::didPopNext() {
  QORVLog::debug(QStringLiteral("hsg-didPopNext route: ") + routeName());
  if (!marketTabShowing() || innerTabIndex() != kTabIndex) return;
  QORVLog::debug(QStringLiteral("hsg market refresh didPopNext"));
  reload(ReloadCause::popNext);
}

void MarketHSGConnection::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_routeSubscribed) return;
  auto* app = controller::AppController::instance();
  navigator::Route* route = navigator::Route::of(this);
  if (app && route) {
    _routeSubscribed = true;
    app->appRouter().subscribe(this, route->shared_from_this());
  }
}

void MarketHSGConnection::initPagerRefreshTimer() {
  if (_timerSet) return;
  try {
    const auto wait = module::market::waitUntilHongKong(_clock, QTime(9, 30));
    if (!wait) return;
    QPointer<MarketHSGConnection> self(this);
    _timer = _clock.singleShot(*wait, [self] {
      if (!self) return;
      QORVLog::debug(QStringLiteral("hsg refresh timer1"));
      self->reload(ReloadCause::timer);
      QORVLog::debug(QStringLiteral("hsg refresh timer"));
    });
    _timerSet = true;
  } catch (const std::exception& error) {
    QORVLog::debug(QString::fromUtf8(error.what()));
  }
}

void MarketHSGConnection::cancelPagerRefreshTimer() {
  _timer.stop();
  _timerSet = false;
}

}  // namespace qorvi::module::main2::market
