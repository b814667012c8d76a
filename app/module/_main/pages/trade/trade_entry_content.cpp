#include "app/module/_main/pages/trade/trade_entry_content.h"

#include "app/config/statistic/click_events.h"
#include "app/core/utils/app_utils.h"
#include "app/module/_main/pages/trade/account_card.h"
#include "app/module/_main/pages/trade/entries_slides.h"
#include "app/module/_main/pages/trade/trade_fonts.h"
#include "app/module/utils/tables/stock_select/stock_rule_sort.h"
#include "app/module/utils/trade/table/order_data_builder.h"
#include "app/module/utils/trade/table/order_loop_builder.h"
#include "app/module/utils/trade/table/position_data_builder.h"
#include "app/module/utils/trade/table/small_table.h"
#include "app/module/utils/trade/table/trade_list.h"
#include "app/module/utils/trade/widgets/trade_app_bar.h"
#include "app/providers/account_manager.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/sliver/sliver_sections.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_lifecycle/app_lifecycle.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_entry_style.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qorvi::module::main2 {
namespace {

using core::TabBarType;
using core::TabListType;

const theme::TradeEntryStyle kStyle;

// The market tabs: five equal cells over a hairline.
class MarketTabsRow final : public QWidget {
public:
  MarketTabsRow(ui::CustomTabBar* bar, QWidget* parent) : QWidget(parent), _bar(bar) {
    bar->setParent(this);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void resizeEvent(QResizeEvent*) override {
    _bar->setGeometry(0, 0, width(), int(std::floor(height() - kStyle.marketTabsDivider)));
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const theme::CustomColor& c = theme::AppTheme::of(this).color();
    painter.fillRect(rect(), c.background);
    painter.fillRect(QRectF(0, height() - kStyle.marketTabsDivider, width(), kStyle.marketTabsDivider),
                     c.primaryDivider);
  }

private:
  ui::CustomTabBar* _bar;
};

QStringList marketTabLabels(const QWidget* context) {
  const l10n::L10n& l = l10n::L10n::of(context);
  return {l.tradeTab_tabBarText1(), l.tradeTab_tabBarText2(), l.tradeTab_tabBarText3(), l.tradeTab_tabBarText4(),
          l.tradeTab_tabBarText5()};
}

template <class Record>
QStringList codesOf(const std::vector<Record>& records) {
  QStringList codes;
  codes.reserve(int(records.size()));
  for (const Record& r : records) codes << r.stockCode.value_or(QString());
  return codes;
}

bool hasTitles(const std::vector<std::vector<module::trade::STableItem>>& rows) {
  return !rows.empty() && !rows.front().empty();
}

}  // namespace

int filledOrderCount(const std::vector<providers::TradeOrder>& orders) {
  static const QStringList kFilled{QStringLiteral("FILLED"), QStringLiteral("PARTIALLY_FILLED"),
                                   QStringLiteral("PARTIALLY_REJECT"), QStringLiteral("PARTIALLY_CANCEL")};
  return int(std::count_if(orders.begin(), orders.end(), [](const providers::TradeOrder& o) {
    return o.clientOrderStatus && kFilled.contains(*o.clientOrderStatus);
  }));
}

// --- TradeTabSwitch

TradeTabSwitch::TradeTabSwitch(TradeEntryContent* content, QWidget* parent) : QWidget(parent), _content(content) {
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

void TradeTabSwitch::setLabels(QString positions, QString orders, core::TabListType selected) {
  if (positions == _positions && orders == _orders && selected == _selected) return;
  _positions = std::move(positions);
  _orders = std::move(orders);
  _selected = selected;
  update();
}

QRectF TradeTabSwitch::halfRect(core::TabListType type) const {
  const qreal half = width() / 2.0;
  return QRectF(type == TabListType::positions ? 0 : half, 0, half, height());
}

void TradeTabSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  painter.fillRect(rect(), c.background);
  for (const TabListType type : {TabListType::positions, TabListType::orders}) {
    const bool selected = type == _selected;
    painter.setFont(tradeFont(font(), kStyle.switchFontSize, selected ? kStyle.switchSelectedWeight : kStyle.switchWeight));
    painter.setPen(selected ? c.primaryText : c.secondaryText);
    painter.drawText(halfRect(type), Qt::AlignCenter, type == TabListType::positions ? _positions : _orders);
  }
  const QRectF line((width() - kStyle.switchDividerWidth) / 2, (height() - kStyle.switchDividerHeight) / 2,
                    kStyle.switchDividerWidth, kStyle.switchDividerHeight);
  painter.fillRect(line, c.primaryDivider);
}

void TradeTabSwitch::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  _content->selectList(halfRect(TabListType::positions).contains(event->position()) ? TabListType::positions
                                                                                    : TabListType::orders);
}

// --- TradeEntryContent

TradeEntryContent::TradeEntryContent(providers::AccountManager& accounts, providers::AccountPtr account,
                                     providers::TradeManager& trade, QWidget* parent)
    : QWidget(parent), _accounts(accounts), _trade(trade), _account(std::move(account)) {
  setObjectName(QStringLiteral("tradeEntryContent"));
  _accountNo = _account ? _account->accountNo : QString();
  _accountLogin = _account && _account->isLogin();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _appBar = new module::trade::TradeAppBar({.showActions = true, .compact = false, .switchDisabled = false}, this);
  column->addWidget(_appBar);

  _scroll = new ui::SliverScrollView;
  _card = new AccountCard(_account, {}, [this] { togglePrivateMode(); });
  _scroll->addSection(new ui::SliverBox(_card));
  _entries = new EntriesSlides;
  _scroll->addSection(new ui::SliverBox(_entries));
  auto* gap = new QWidget;
  gap->setFixedHeight(int(kStyle.entriesBottom));
  _scroll->addSection(new ui::SliverBox(gap));

  _tabController = new ui::TabController(kStyle.marketTabsCount, 0, this, this);
  _tabBar = new ui::CustomTabBar({.tabs = marketTabLabels(this),
                                  .tabController = _tabController,
                                  .fontSize = qreal(kStyle.marketTabsFontSize),
                                  .horizontalPadding = 0},
                                 nullptr);
  _scroll->addSection(new ui::SliverFixedHeightDelegate(kStyle.marketTabsHeight, new MarketTabsRow(_tabBar, nullptr)));

  _switch = new TradeTabSwitch(this);
  _scroll->addSection(new ui::SliverFixedHeightDelegate(kStyle.switchHeight, new module::trade::OrderLoopBuilder(kSwitchLoopKey, _switch)));

  _headerScroll = new module::trade::TableScrollController(this);
  _header = new module::trade::SmallTable({.onTap = [](int) {}, .scrollController = _headerScroll, .lockScroll = true});
  _headerSlot = new ui::SliverGroup;
  _headerSlot->addSection(new ui::SliverFixedHeightDelegate(kStyle.headerHeight, _header));
  _scroll->addSection(_headerSlot);

  _tableHolder = new QWidget;
  auto* holderColumn = new QVBoxLayout(_tableHolder);
  holderColumn->setContentsMargins(0, 0, 0, 0);
  _tableBox = new ui::SliverBox(_tableHolder);
  _scroll->addSection(_tableBox);

  _refresher = new ui::SmartRefresher(_scroll, new ui::QORVHeader, [this] { async::spawn(refreshPage()); },
                                      _trade.clock());
  column->addWidget(_refresher, 1);

  _live = new ui::VisibleQuoteSubscription(
      {.types = {quote::MessageReqCmd::subscribeSnapshot},
       .identityOf = [this](int row) { return row < _shownCodes.size() ? _shownCodes[row] : QString(); },
       .rowCount = [this] { return int(_shownCodes.size()); },
       .onChanged =
           [this](const quote::Dispatcher&) { _quoteRebuild.request(); }},
      this);
  connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateVisibleRows(); });

  _lifecycle = int(app_lifecycle::AppLifecycle::shared().state());
  _lifecycleObserver = app_lifecycle::AppLifecycle::shared().addObserver([this](app_lifecycle::AppLifecycleState state) {
    const bool resumed = state == app_lifecycle::AppLifecycleState::resumed && _lifecycle != int(state);
    _lifecycle = int(state);
    if (resumed) async::spawn(refreshPage());
  });
  async::spawn(_trade.initialCurrentTrade());
  _accounts.listen(this, [this] { onAccountsChanged(); });
  connect(_tabController, &ui::TabController::changed, this, [this] { onMarketTabChanged(); });
  theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    _rowsDirty = true;
    rebuild();
  });
  l10n::L10nProvider::shared().listen(this, [this] {
    _tabBar->setTabs(marketTabLabels(this));
    _rowsDirty = true;
    rebuild();
  });
  makeList();
  rebuild();
}

TradeEntryContent::~TradeEntryContent() {
  *_alive = false;
  app_lifecycle::AppLifecycle::shared().removeObserver(_lifecycleObserver);
}

void TradeEntryContent::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The main tabs are read once the tab is first on screen.
  if (!_mainTabsRead) {
    _mainTabsRead = true;
    QTimer::singleShot(0, this, [this] { listenToMainTabs(); });
  }
}

void TradeEntryContent::listenToMainTabs() {
  _mainTabs = state::maybeRead<providers::MainTabsManager>(this);
  if (_mainTabs) _mainTabs->listen(this, [this] { handleTabsChange(); });
}

void TradeEntryContent::handleTabsChange() {
  if (!_mainTabs) return;
  const int current = _mainTabs->currentBottomNavbarIndex();
  if (current != _mainTabs->preBottomNavbarIndex() && current == providers::MainTabsManager::kTradeTab) {
    async::spawn(refreshPage());
  }
}

void TradeEntryContent::onAccountsChanged() {
  const providers::AccountPtr& current = _accounts.account();
  if (current && current->accountNo != _accountNo && current->isLogin()) async::spawn(_trade.initialCurrentTrade());
}

void TradeEntryContent::setAccount(providers::AccountPtr account) {
  const bool login = account && account->isLogin();
  const QString number = account ? account->accountNo : QString();
  if (login != _accountLogin) async::spawn(_trade.initialCurrentTrade());
  // Another signed-in account: its lists start at their horizontal start.
  if (login && number != _accountNo) _headerScroll->jumpTo(0);
  _account = std::move(account);
  _accountNo = number;
  _accountLogin = login;
}

void TradeEntryContent::onMarketTabChanged() {
  const int index = std::clamp(_tabController->index(), 0, int(core::tabBarIndexMap.size()) - 1);
  const TabBarType next = core::tabBarIndexMap[std::size_t(index)];
  if (next == _filter) return;
  _filter = next;
  async::spawn(_trade.requestAccountMainAssets());
  rebuild();
}

void TradeEntryContent::selectList(core::TabListType type) {
  if (type == _shown) return;
  _headerScroll->jumpTo(0);
  if (type == TabListType::orders) {
    async::spawn([](providers::TradeManager& trade) -> QCoro::Task<void> {
      QCoro::Task<providers::ListLoadStatus> loading = trade.requestAccountOrders();
      (void)co_await std::move(loading);
    }(_trade));
  } else {
    async::spawn(_trade.requestAccountMainAssets());
  }
  _shown = type;
  // The other list is a new list: no selection, at its start.
  makeList();
  rebuild();
  (void)(type == TabListType::orders ? config::statistic::ClickEvents::todayOrders()
                                     : config::statistic::ClickEvents::myPositions())
      .report();
}

void TradeEntryContent::togglePrivateMode() { _accounts.updatePrivateMode(!_privateMode); }

QCoro::Task<void> TradeEntryContent::refreshPage() {
  const std::shared_ptr<bool> alive = _alive;
  if (!_account || !_account->isLogin()) {
    _refresher->refreshToIdle();
    co_return;
  }
  QCoro::Task<bool> reload = _trade.initialCurrentTrade();
  const bool ok = co_await std::move(reload);
  if (!*alive) co_return;
  if (ok) {
    _refresher->refreshCompleted();
  } else {
    _refresher->refreshFailed();
  }
  // An explicit reload asks for the shown codes' quotes again.
  requestQuotes();
}

QString TradeEntryContent::positionsLabel() const {
  return l10n::L10n::of(this).tradeTab_tabBarStockPosition() + QStringLiteral("(%1)").arg(_positions.size());
}

QString TradeEntryContent::ordersLabel() const {
  return l10n::L10n::of(this).tradeTab_tabBarOrders() + QStringLiteral("(%1/%2)").arg(_filled).arg(_orders.size());
}

QStringList TradeEntryContent::liveSymbols() const { return _live->symbols(); }

module::trade::TradeList* TradeEntryContent::list() const { return _list.data(); }

qreal TradeEntryContent::headerHeight() const { return _headerSlot->isShown(0) ? kStyle.headerHeight : 0; }

void TradeEntryContent::rebuild() {
  ++_builds;
  const bool wasLocked = _locked;
  const bool wasPrivate = _privateMode;
  const bool wasLive = _liveFigures;
  _locked = !_account || !_account->isLogin();
  _privateMode = _account && _account->isPrivateMode;
  _liveFigures = _trade.quoteMode();
  // The current account's entry as stored (what getCurrentAccountTradeInfo
  // answers), read in place: a build must not copy a thousand orders.
  const std::shared_ptr<providers::Account> current = providers::TradeManager::currentAccount();
  const bool signedIn = current && current->isLogin();
  const providers::TradeInfo empty = signedIn ? providers::TradeInfo{} : providers::TradeInfo::newEmpty();
  const providers::TradeInfo& info =
      signedIn ? _trade.getTradeInfoByAccountNo(current->accountNo, core::currencyTypeFromText(current->currencyType))
               : empty;
  std::vector<providers::TradePosition> positions;
  std::vector<providers::TradeOrder> orders;
  if (!_locked) {
    positions = core::filterList(StockRuleSort::orderByNumberThenAlphabet(info.positionList), _filter);
    orders = core::filterList(info.orderList, _filter);
  }
  const providers::TradeMainAssets mainAssets = info.mainAssets;
  // The rows are laid out again only when what they show changed; pushed
  // quotes and answered quote requests lay them out on their own.
  const bool rowsChanged = _rowsDirty || wasLocked != _locked || wasPrivate != _privateMode || wasLive != _liveFigures ||
                           (_shown == TabListType::positions ? positions != _positions : orders != _orders);
  _positions = std::move(positions);
  _orders = std::move(orders);
  _filled = filledOrderCount(_orders);
  _card->setData(_account, mainAssets);
  _entries->registerActions();
  _switch->setLabels(positionsLabel(), ordersLabel(), _shown);
  rebuildHeader();

  const QStringList codes = _shown == TabListType::positions ? codesOf(_positions) : codesOf(_orders);
  const bool codesChanged = codes != _shownCodes;
  _shownCodes = codes;
  if (rowsChanged) rebuildTable();
  if (codesChanged) {
    requestQuotes();
    updateVisibleRows();
    _live->refresh();
  }
}

void TradeEntryContent::rebuildHeader() {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  std::vector<std::vector<module::trade::STableItem>> titles = _shown == TabListType::positions
                                                           ? module::trade::PositionDataBuilder::buildHeader(this)
                                                           : module::trade::OrderDataBuilder::buildHeader(theme);
  const bool shown = hasTitles(titles);
  _header->setParams({.rows = std::move(titles),
                      .onTap = [](int) {},
                      .scrollController = _headerScroll,
                      .lockScroll = true});
  if (shown != _headerSlot->isShown(0)) {
    _headerSlot->setShown(0, shown);
    _headerSlot->markNeedsLayout();
  }
}

void TradeEntryContent::makeList() {
  delete _list.data();
  _list = new module::trade::TradeList({.scrollController = _headerScroll}, _tableHolder);
  _list->setObjectName(_shown == TabListType::positions ? kPositionsKey : kOrdersKey);
  _rowsDirty = true;
  _tableHolder->layout()->addWidget(_list);
}

void TradeEntryContent::rebuildTable() {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const l10n::L10n& l = l10n::L10n::of(this);
  module::trade::TradeList::Params params;
  params.isPrivateMode = _privateMode;
  params.scrollController = _headerScroll;
  if (_shown == TabListType::positions) {
    params.tableData = module::trade::PositionDataBuilder::buildTableData(this, _positions, theme);
    params.onItemTap = [this](const module::trade::STableItem& item) {
      async::spawn(AppUtils::interceptForAssetDetailPage(this, item.keyId.value_or(QString()).toUpper()));
    };
    params.emptyText = _locked ? l.tradeTab_tableTipsUnlock() : l.tradeTab_tableTipsNoPosition();
  } else {
    params.tableData = module::trade::OrderDataBuilder::buildTableData(this, theme, _orders);
    params.actions = module::trade::OrderDataBuilder::buildActionList(theme);
    params.orderList = _orders;
    params.emptyText = _locked ? l.tradeTab_tableTipsUnlock() : l.tradeTab_tableTipsNoOrder();
  }
  _list->setParams(std::move(params));
  _rowsDirty = false;
  _tableHolder->setFixedHeight(_list->sizeHint().height());
  _tableBox->markNeedsLayout();
}

void TradeEntryContent::requestQuotes() {
  QStringList codes;
  for (const QString& c : _shownCodes) {
    if (!codes.contains(c)) codes << c;
  }
  if (codes.isEmpty()) return;
  ++_quoteRequests;
  async::spawn([](QStringList codes, QPointer<TradeEntryContent> self) -> QCoro::Task<void> {
    QCoro::Task<quote::QuoteModels> fetched = quote::QuoteFetchHandler::getStockQuoteRts(codes);
    co_await std::move(fetched);
    // The names and live figures come from the quote cache.
    if (self) self->rebuildTable();
  }(codes, this));
}

void TradeEntryContent::updateVisibleRows() {
  const int rows = int(_shownCodes.size());
  if (rows == 0) {
    _live->setVisibleRange(-1, -1);
    return;
  }
  const qreal top = _scroll->sectionStart(_tableBox);
  const qreal from = std::max<qreal>(0, _scroll->offset() - top);
  const qreal to = std::max<qreal>(0, _scroll->offset() + _scroll->viewport()->height() - top);
  const int first = std::clamp(int(from / module::trade::TradeList::kRowHeight), 0, rows - 1);
  const int last = std::clamp(int(to / module::trade::TradeList::kRowHeight), first, rows - 1);
  _live->setVisibleRange(first, last);
}

}  // namespace qorvi::module::main2
