#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"

#include "app/config/statistic/trade_event.h"
#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/core/enums/us_trading_session.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/core/window/window_flag.h"
#include "app/module/utils/base/trade_help.h"
#include "app/module/utils/base/us_trading_session_title.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/custom/card_hosts.h"
#include "app/module/utils/function/fast_trade/fast_trade_host.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_order_helper.h"
#include "app/module/utils/tables/menu/menu_util.h"
#include "app/module/utils/tables/trade_order_list/order_cells.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/dialog/consult_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>

namespace qorvi::module::tables {

namespace {

using providers::TradeOrder;

TradeOrderViewModel::Openers& openerSlot() {
  static TradeOrderViewModel::Openers openers;
  return openers;
}

QString grouped(double value, int digits, bool keepTailZero) {
  return core::DecimalFormatter({.floatDigits = digits, .keepTailZero = keepTailZero, .withGroup = true}).format(value);
}

QVariantMap variantOf(const Json& json) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(json::dump(json))).object().toVariantMap();
}

QString orderSymbol(const TradeOrder& order) {
  if (order.assetCode && !order.assetCode->isEmpty()) return *order.assetCode;
  return order.stockCode.value_or(QString());
}

}  // namespace

void TradeOrderViewModel::setOpeners(Openers openers) { openerSlot() = std::move(openers); }
const TradeOrderViewModel::Openers& TradeOrderViewModel::openers() { return openerSlot(); }

TradeOrderViewModel::TradeOrderViewModel(OrderTableCardHost* card, OrderDateType dateType,
                                         std::optional<QString> stockFilter, QObject* parent)
    : TableBaseViewModel(RankSortInfo{QString(), RankSortType::NONE}, Options{100, false}, parent),
      _card(card),
      _dateType(dateType),
      _stockFilter(std::move(stockFilter)) {
  const QDateTime current = now();
  _startDate = QDateTime(QDate(2010, 1, 1), QTime(0, 0));
  _endDate = current;
  if (_card) {
    const auto pick = [](int index, int count) { return index >= 0 && index < count ? index : 0; };
    _directFilter = utils::enumValues<OrderDirect>()[std::size_t(pick(_card->selectDirect(), 3))];
    _statusFilter = utils::enumValues<OrderFilterStatus>()[std::size_t(pick(_card->selectStatus(), 5))];
    _dateItem = utils::enumValues<OrderHistoryDate>()[std::size_t(pick(_card->selectDate(), 5))];
    // A preset's range is counted from today; only a custom one is the card's.
    if (_dateItem == OrderHistoryDate::custom) {
      if (_card->startDate().isValid()) _startDate = _card->startDate();
      if (_card->endDate().isValid()) _endDate = _card->endDate();
    } else {
      _startDate = OrderHistoryDateExtend::getStartDate(_dateItem, current);
    }
  }
  _stockList = {providers::StockSelectModel{}};
  connect(&providers::TradeManager::shared(), &state::ChangeNotifier::changed, this, [this] { filterOrder(); });
  connect(&providers::AccountManager::shared(), &state::ChangeNotifier::changed, this,
          [this] { async::spawn(fetchOrders(true)); });
  fetchStocks();
  start();
  registerModifyAction();
}

TradeOrderViewModel::~TradeOrderViewModel() {
  // The action may since belong to a newer table; only our own goes.
  auto* app = controller::AppController::instance();
  if (app && _modifyAction && app->getAction(kModifyOrderAction) == _modifyAction) {
    app->unregisterAction(kModifyOrderAction);
  }
}

QDateTime TradeOrderViewModel::now() const { return providers::TradeManager::shared().clock().nowUtc().toLocalTime(); }

void TradeOrderViewModel::init() {
  setColumns(_dateType == OrderDateType::today ? todayColumns() : historyColumns());
}

void TradeOrderViewModel::registerModifyAction() {
  auto* app = controller::AppController::instance();
  if (!app) return;
  QPointer<TradeOrderViewModel> self(this);
  _modifyAction = std::make_shared<controller::Action>(kModifyOrderAction, [self](QVariantMap arguments) -> QCoro::Task<QVariant> {
    if (self) self->answerModifyOrder(arguments.value(QStringLiteral("orderId")).toString());
    co_return QVariant();
  });
  app->registerAction(_modifyAction);
}

void TradeOrderViewModel::answerModifyOrder(const QString& orderId) {
  if (orderId.isEmpty()) return;
  auto* app = controller::AppController::instance();
  if (!app) return;
  std::shared_ptr<controller::Action> target = app->getAction(kFastTradeModifyAction);
  if (!target) return;
  for (const TradeOrder& order : rows()) {
    if (order.orderId != orderId) continue;
    async::spawn([target, map = variantOf(order.toJson())]() -> QCoro::Task<> {
      QCoro::Task<QVariant> asked = target->invoke(QVariantMap{{QStringLiteral("order"), map}});
      (void)co_await std::move(asked);
    });
    return;
  }
}

// Loads ---------------------------------------------------------------------

QCoro::Task<void> TradeOrderViewModel::fetchOrders(bool isReload) {
  QCoro::Task<void> loading = fetchList(!isReload);
  co_await std::move(loading);
}

QCoro::Task<TableBaseViewModelBase::ApplyPage> TradeOrderViewModel::loadPage(PageRequest request) {
  QPointer<TradeOrderViewModel> self(this);
  providers::TradeManager& trade = providers::TradeManager::shared();
  const bool signedIn = providers::AccountManager::shared().isAccountLogin();
  if (_dateType == OrderDateType::today) {
    // Today's orders are one list: a load-more has nothing to add.
    if (request.isAppend) co_return ApplyPage();
    ++_fetchCount;
    if (signedIn) {
      QCoro::Task<providers::ListLoadStatus> loading = trade.requestAccountOrders();
      (void)co_await std::move(loading);
      if (!self) co_return ApplyPage();
    }
    co_return [this] {
      setHasMore(false);
      filterOrder();
      fetchQuotes();
    };
  }
  if (request.isAppend && !hasMore()) co_return ApplyPage();
  ++_fetchCount;
  if (!signedIn) {
    co_return [this] {
      _historyRows.clear();
      _historyPage = 0;
      setHasMore(false);
      filterOrder();
    };
  }
  QMap<QString, QString> filter{{QStringLiteral("startDate"), OrderHistoryDateExtend::requestDay(_startDate)},
                                {QStringLiteral("endDate"), OrderHistoryDateExtend::requestDay(_endDate)},
                                {QStringLiteral("orderSide"), OrderDirectExtend::requestValue(_directFilter)}};
  const int pageNo = request.isAppend ? _historyPage + 1 : 1;
  QCoro::Task<providers::HistoryOrderPage> loading = trade.requestHistoryOrderPage(filter, QString(), pageNo);
  providers::HistoryOrderPage page = co_await std::move(loading);
  if (!self) co_return ApplyPage();
  const bool ok = page.status == providers::ListLoadStatus::canLoadMore || page.status == providers::ListLoadStatus::noMore;
  // A failed load keeps what the table shows.
  if (!ok) co_return ApplyPage();
  auto shared = std::make_shared<providers::HistoryOrderPage>(std::move(page));
  co_return [this, shared, append = request.isAppend] {
    if (!append) _historyRows.clear();
    _historyRows.insert(_historyRows.end(), shared->orders.begin(), shared->orders.end());
    _historyPage = shared->pageNo;
    setHasMore(shared->status == providers::ListLoadStatus::canLoadMore);
    filterOrder();
    fetchQuotes();
  };
}

QCoro::Task<std::optional<TradeOrderViewModel::Page>> TradeOrderViewModel::requestPage(PageRequest) {
  // Rows come from the trading state (loadPage).
  co_return std::nullopt;
}

void TradeOrderViewModel::fetchStocks() {
  async::spawn([self = QPointer<TradeOrderViewModel>(this)]() -> QCoro::Task<> {
    if (!providers::AccountManager::shared().isAccountLogin()) co_return;
    QCoro::Task<providers::ListLoadStatus> loading = providers::TradeManager::shared().requestTradeHistoryOrderStocks();
    (void)co_await std::move(loading);
    if (self) self->filterOrder();
  });
}

void TradeOrderViewModel::fetchQuotes() {
  // The main window's orders bring their quotes with the trading state's load.
  if (window::inMainWindow()) return;
  QStringList codes;
  for (const TradeOrder& o : rows()) codes << orderSymbol(o);
  if (codes.isEmpty()) return;
  async::spawn([self = QPointer<TradeOrderViewModel>(this), codes]() -> QCoro::Task<> {
    QCoro::Task<quote::QuoteModels> fetching = quote::QuoteFetchHandler::getStockQuoteRts(codes);
    (void)co_await std::move(fetching);
    if (!self) co_return;
    self->notifyListeners();
    Q_EMIT self->rowsChanged();
  });
}

// Filters -------------------------------------------------------------------

std::vector<TradeOrder> TradeOrderViewModel::filtered(const std::vector<TradeOrder>& source,
                                                      const std::optional<QString>& stockFilter,
                                                      OrderFilterStatus status, OrderDirect direct) {
  std::vector<TradeOrder> out;
  out.reserve(source.size());
  const bool byStock = stockFilter && !stockFilter->isEmpty();
  for (const TradeOrder& o : source) {
    if (byStock && (!o.stockCode || o.stockCode->compare(*stockFilter, Qt::CaseInsensitive) != 0)) continue;
    if (!OrderFilterStatusExtend::contains(status, o.clientOrderStatus)) continue;
    if (!OrderDirectExtend::contains(direct, o.orderSide)) continue;
    out.push_back(o);
  }
  return out;
}

std::vector<providers::StockSelectModel> TradeOrderViewModel::stockChoices(
    const std::vector<providers::StockSelectModel>& entries) {
  std::vector<providers::StockSelectModel> out{providers::StockSelectModel{}};
  QSet<providers::StockSelectModel> seen{providers::StockSelectModel{}};
  for (const providers::StockSelectModel& m : entries) {
    if (seen.contains(m)) continue;
    seen.insert(m);
    out.push_back(m);
  }
  return out;
}

void TradeOrderViewModel::filterOrder() {
  if (!providers::AccountManager::shared().isAccountLogin()) {
    _stockList = {providers::StockSelectModel{}};
    setRows({});
    notifyListeners();
    return;
  }
  // Read in place: a copy of the account's whole trading data per refilter
  // would cost more than the filter itself.
  const std::shared_ptr<providers::Account> account = providers::TradeManager::currentAccount();
  if (!account) return;
  const providers::TradeInfo& info = providers::TradeManager::shared().getTradeInfoByAccountNo(
      account->accountNo, core::currencyTypeFromText(account->currencyType));
  std::vector<providers::StockSelectModel> entries;
  if (_dateType == OrderDateType::today) {
    entries.reserve(info.orderList.size());
    for (const TradeOrder& o : info.orderList) entries.push_back({o.stockCode, o.stockName});
  } else {
    entries = info.historyOrderStocks;
  }
  _stockList = stockChoices(entries);
  // Filters work on copies: the trading state's lists stay as they are.
  const std::vector<TradeOrder>& source = _dateType == OrderDateType::today ? info.orderList : _historyRows;
  setRows(filtered(source, _stockFilter, _statusFilter, _directFilter));
  notifyListeners();
}

void TradeOrderViewModel::setSymbolId(std::optional<QString> stockCode) {
  _stockFilter = std::move(stockCode);
  filterOrder();
}

QStringList TradeOrderViewModel::getOrderStateList(BuildContext context) {
  QStringList out;
  for (OrderFilterStatus s : utils::enumValues<OrderFilterStatus>()) out << OrderFilterStatusExtend::label(s, context);
  return out;
}

OrderFilterStatus TradeOrderViewModel::getStatusByString(BuildContext context, const QString& label) {
  for (OrderFilterStatus s : utils::enumValues<OrderFilterStatus>()) {
    if (OrderFilterStatusExtend::label(s, context) == label) return s;
  }
  return OrderFilterStatus::all;
}

void TradeOrderViewModel::selectStatus(BuildContext context, const QString& label) {
  _statusFilter = getStatusByString(context, label);
  filterOrder();
}

QStringList TradeOrderViewModel::getOrderDirection(BuildContext context) {
  QStringList out;
  for (OrderDirect d : utils::enumValues<OrderDirect>()) out << OrderDirectExtend::getValue(d, context);
  return out;
}

OrderDirect TradeOrderViewModel::getDirectByString(BuildContext context, const QString& label) {
  if (label == OrderDirectExtend::getValue(OrderDirect::buy, context)) return OrderDirect::buy;
  if (label == OrderDirectExtend::getValue(OrderDirect::sell, context)) return OrderDirect::sell;
  return OrderDirect::all;
}

void TradeOrderViewModel::selectDirect(BuildContext context, const QString& label) {
  _directFilter = getDirectByString(context, label);
  if (_dateType == OrderDateType::today) {
    filterOrder();
  } else {
    // The server filters the history's side.
    async::spawn(fetchOrders(true));
  }
}

void TradeOrderViewModel::selectOrderHistoryDate(int index) {
  if (index < 0 || index >= 5) return;
  const OrderHistoryDate item = utils::enumValues<OrderHistoryDate>()[std::size_t(index)];
  if (item == _dateItem) return;
  const QDateTime current = now();
  _dateItem = item;
  _startDate = OrderHistoryDateExtend::getStartDate(item, current);
  _endDate = current;
  _historyRows.clear();
  setRows({});
  notifyListeners();
  async::spawn(fetchOrders(true));
  const std::string_view name = utils::enumName(item);
  (void)config::statistic::TradeEvent::selectOrderDate(QString::fromLatin1(name.data(), qsizetype(name.size()))).report();
}

void TradeOrderViewModel::selectOrderHistoryDateCustom(const QDateTime& start, const QDateTime& end) {
  if (start == _startDate && end == _endDate) return;
  _startDate = start;
  _endDate = end;
  _dateItem = OrderHistoryDate::custom;
  const QDateTime current = now();
  for (OrderHistoryDate item : utils::enumValues<OrderHistoryDate>()) {
    if (item == OrderHistoryDate::custom) continue;
    if (OrderHistoryDateExtend::getStartDate(item, current) == start) _dateItem = item;
  }
  _historyRows.clear();
  setRows({});
  notifyListeners();
  async::spawn(fetchOrders(true));
}

// Rows ----------------------------------------------------------------------

QString TradeOrderViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return QStringLiteral("--");
  const QString symbol = orderSymbol(rows()[std::size_t(row)]);
  return symbol.isEmpty() ? QStringLiteral("--") : symbol;
}

void TradeOrderViewModel::onRowQuoteChanged(int row) {
  if (row < 0 || row >= rowCount()) return;
  const TradeOrder& order = rows()[std::size_t(row)];
  QString shown = OrderCells::nameText(order, nullptr);
  shown += QChar(0x1f);
  shown += OrderCells::lastPriceText(order);
  QString& before = _quoteShown[order.orderId.value_or(QString())];
  // Rebuilding a row lays out all its cells again: only when a cell changes.
  if (before == shown && !before.isEmpty()) return;
  before = std::move(shown);
  updateRowByIndex(row);
}

void TradeOrderViewModel::tapItem(BuildContext context, int index, const QString& columnKey) {
  if (index < 0 || index >= rowCount()) return;
  const TradeOrder& order = rows()[std::size_t(index)];
  const QString symbol = getItemSymbol(index);
  if (columnKey == u"order_detail") {
    // Today's detail by number; a past order's by its record, even without one.
    if (_dateType == OrderDateType::today) {
      MenuUtil::openTodayOrderDetail(order.orderId.value_or(QString()));
    } else {
      MenuUtil::openHistoryOrderDetail(order.toJson());
    }
  } else {
    if (auto* current = context ? state::maybeRead<CurrentStockManager>(context) : nullptr) {
      current->updateSelectedStock(symbol, CurrentStockManager::UpdateOptions{.positioning = true});
    }
    updateSelectIndex(index);
    notifyListeners();
  }
  if (_card) _card->updateAssetId(context, symbol);
}

void TradeOrderViewModel::onItemDoubleTap(BuildContext context, int index) {
  TableBaseViewModelBase::onItemDoubleTap(context, index);
}

std::optional<menu::DTMenuItem> TradeOrderViewModel::getOrderDetailMenuItem(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return std::nullopt;
  const TradeOrder& order = rows()[std::size_t(index)];
  if (_dateType == OrderDateType::today) {
    return MenuUtil::createTodayOrderDetailItem(context, order.orderId.value_or(QString()));
  }
  return MenuUtil::createHistoryOrderDetailItem(context, order.toJson());
}

std::vector<menu::DTMenuItem> TradeOrderViewModel::getMenuData(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return {};
  std::vector<menu::DTMenuItem> items{MenuUtil::createSymbolDetailItem(context, getItemSymbol(index))};
  if (auto detail = getOrderDetailMenuItem(context, index)) items.push_back(std::move(*detail));
  return items;
}

// Modify --------------------------------------------------------------------

void TradeOrderViewModel::doActionGd(BuildContext context, const TradeOrder& order) {
  // The modify window trades the order's security: its full symbol, as its
  // quote, name and order book are found by.
  const QString symbol = orderSymbol(order);
  if (auto* current = context ? state::maybeRead<CurrentStockManager>(context) : nullptr) {
    current->updateSelectedStock(orderSymbol(order), CurrentStockManager::UpdateOptions{.positioning = true});
  }
  const bool grey = providers::isGreyTradeOrder(order);
  if (!window::inMainWindow() && context) {
    if (FastTradeHost* host = state::maybeRead<FastTradeHost>(context)) {
      const core::TradePageMode mode = host->tradePageMode();
      if ((grey && mode == core::TradePageMode::greyMarketModify) || (!grey && mode == core::TradePageMode::modify)) {
        host->updateModifyOrder(order);
        return;
      }
    }
  }
  if (const Openers& open = openers(); open.modify) {
    open.modify(symbol, order, grey);
  } else {
    app_core::QORVLog::warning(QStringLiteral("no modify window installed for order %1").arg(order.orderId.value_or(QString())));
  }
}

// Cancel --------------------------------------------------------------------

std::vector<TradeOrderViewModel::CancelRow> TradeOrderViewModel::cancelRows(const TradeOrder& order, BuildContext context) {
  const l10n::L10n t = l10n::L10n::of(context);
  const double remaining = remainingQuantity(order);
  const bool grey = providers::isGreyTradeOrder(order);
  const bool buy = order.orderSide == u"Buy";
  QString side = buy ? (grey ? t.tradePage_buttonBuyTM() : t.tradePage_buttonBuy())
                     : (grey ? t.tradePage_buttonSellTM() : t.tradePage_buttonSell());
  const theme::CustomColor& c = theme::AppTheme::of(context).color();
  const QColor sideColor = (buy != c.reverse) ? c.raise : c.fall;

  QString name = QStringLiteral("--");
  if (order.stockName && !order.stockName->isEmpty()) name = *order.stockName;
  if (const QString symbol = orderSymbol(order); !symbol.isEmpty()) {
    const providers::PositionSnapshot p = providers::TradeManager::shared().getPositionInfo(order.stockName, symbol);
    if (p.name && !p.name->isEmpty() && *p.name != u"--") name = *p.name;
  }
  const std::optional<OrderType> type = OrderTypeExtension::fromValueOrNull(order.orderType);
  // An order without a known type shows its code, or "--".
  const QString typeText = type ? OrderTypeExtension::getDescription(*type, context)
                                : (order.orderType && !order.orderType->isEmpty() ? *order.orderType : QStringLiteral("--"));
  const bool estimated = type == OrderType::AO || order.orderType == u"MO";
  QString amount = grouped(order.orderPrice.value_or(0) * remaining, 2, true);
  const QString ccy = order.ccy && *order.ccy != u"null" ? *order.ccy : QString();
  amount = ccy + u' ' + amount;

  QString deadlineTip;
  const QString status = order.clientOrderStatus.value_or(QString()).toUpper();
  if (remaining == 0) {
    deadlineTip = u'*' + t.tradeTab_order_cancel_tips1();
  } else if (status.contains(u"CANCEL")) {
    deadlineTip = u'*' + t.tradeTab_order_cancel_tips2();
  } else if (status.contains(u"REJECT")) {
    deadlineTip = u'*' + t.tradeTab_order_cancel_tips3();
  }

  std::vector<CancelRow> rows{
      {t.tradeTab_account(), order.accountId.value_or(QString()), std::nullopt, {}},
      {t.tradePage_rowItem2(), typeText, std::nullopt, {}},
      {t.tradeTab_direction(), side, sideColor, {}},
      {t.tradeTab_name(), name, std::nullopt, {}},
      {t.tradePage_rowItem1(), order.stockCode.value_or(QString()).toUpper(), std::nullopt, {}},
      {t.tradePage_rowItem3(), OrderHelper::orderPriceString(order, context, true), std::nullopt, {}},
      {t.tradePage_rowItem4(), grouped(std::trunc(remaining), 0, false), std::nullopt, {}},
  };
  if (core::SymbolUtils::marketAbbr(orderSymbol(order)).toUpper() == u"US") {
    const std::optional<core::UsTradingSession> session = core::usTradingSessionFromCode(order.tradingSessionId);
    rows.push_back({t.tradePage_trading_session(),
                    session ? UsTradingSessionExtensions::title(*session, context) : QString(), std::nullopt, {}});
  }
  rows.push_back({estimated ? t.mineTab_money_amount_confirm_estimate() : t.tradePage_rowItem5(), amount, std::nullopt,
                  t.tradeTab_tips_transaction()});
  rows.push_back({t.tradeTab_deadline(), t.tradeTab_this_date_only(), std::nullopt, deadlineTip});
  return rows;
}

TradeOrderViewModel::CancelGuard::~CancelGuard() {
  if (!vm) return;
  vm->_cancelling = false;
  Q_EMIT vm->cancellingChanged(false);
}

QCoro::Task<void> TradeOrderViewModel::doActionCd(BuildContext context, TradeOrder order) {
  // One flow per table, from the press until the outcome is shown.
  if (_cancelling) co_return;
  _cancelling = true;
  Q_EMIT cancellingChanged(true);
  const CancelGuard release{QPointer<TradeOrderViewModel>(this)};

  const QPointer<QWidget> guard(context);
  const l10n::L10n t = l10n::L10n::of(context);
  QCoro::Task<bool> asked = CancelDialogs::confirm(context, cancelRows(order, context), QString());
  if (!co_await std::move(asked)) co_return;

  ui::QORVLoading::show({.status = t.tradeTab_try_cancel_order()});
  app_core::QORVLog::debug(QStringLiteral("cancel order %1").arg(order.orderId.value_or(QString())));
  providers::TradeManager& trade = providers::TradeManager::shared();
  QCoro::Task<core::OrderResultInfo> sent = trade.requestCancelOrder({.accountNo = order.accountId.value_or(QString()),
                                                                      .orderId = order.orderId.value_or(QString()),
                                                                      .orderPrice = order.orderPrice.value_or(0),
                                                                      .orderQty = remainingQuantity(order),
                                                                      .orderSide = order.orderSide.value_or(QString()),
                                                                      .stockCode = order.stockCode.value_or(QString())});
  const core::OrderResultInfo result = co_await std::move(sent);
  if (ui::QORVLoading::isShow()) ui::QORVLoading::dismiss();
  if (result.isSuccess()) {
    ui::QORVLoading::showSuccess(t.tradeTab_delegation_cancel_order());
  } else if (result.isOutcomeUnknown()) {
    // It may have reached the broker: say so and let the reload show what
    // became of it, never send it again.
    QCoro::Task<void> shown = CancelDialogs::showOutcomeUnknown(guard, result.msg, QString());
    co_await std::move(shown);
  } else if (result.code == u"30060") {
    QCoro::Task<std::optional<bool>> shown =
        TradeHelp::showNotSupportTradeOnline(guard, result.msg, core::TradeActionType::cancelOrder);
    (void)co_await std::move(shown);
  } else {
    ui::QORVLoading::showError(result.msg.value_or(QString()));
  }
  QCoro::Task<bool> reload = trade.initialCurrentTrade(true);
  (void)co_await std::move(reload);
}

// Export --------------------------------------------------------------------

QString TradeOrderViewModel::exportFileName(OrderDateType type, const QDate& day) {
  return (type == OrderDateType::today ? QStringLiteral("Orders_") : QStringLiteral("History_")) +
         day.toString(QStringLiteral("yyyyMMdd"));
}

QCoro::Task<void> TradeOrderViewModel::checkAndExportOrders(BuildContext context) {
  providers::AccountManager& accounts = providers::AccountManager::shared();
  if (!accounts.isAccountLogin()) {
    QCoro::Task<std::optional<bool>> login = accounts.interceptForCheckAccountStatus(context, nullptr, nullptr);
    (void)co_await std::move(login);
    co_return;
  }
  QStringList excluded{QStringLiteral("order_detail")};
  if (_dateType == OrderDateType::today) excluded.prepend(QStringLiteral("order_action"));
  QCoro::Task<void> exporting = exportTableToExcel(context,
                                                   {{QStringLiteral("name"), 24.0},
                                                    {QStringLiteral("order_type"), 20.0},
                                                    {QStringLiteral("order_id"), 24.0},
                                                    {QStringLiteral("order_time"), 20.0}},
                                                   exportFileName(_dateType, now().date()), excluded);
  co_await std::move(exporting);
}

}  // namespace qorvi::module::tables
