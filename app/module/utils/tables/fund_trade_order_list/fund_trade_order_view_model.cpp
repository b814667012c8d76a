#include "app/module/utils/tables/fund_trade_order_list/fund_trade_order_view_model.h"

#include "app/config/statistic/trade_event.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_order_helper.h"
#include "app/module/utils/tables/menu/fund_order_detail_window.h"
#include "app/module/utils/tables/menu/menu_util.h"
#include "app/module/utils/tables/stock_select/fund_model_extension.h"
#include "app/module/utils/tables/trade_order_list/order_cells.h"
#include "app/providers/account_manager.h"
#include "app/providers/fund_manager/fund_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/stock_name_util.h"
#include "app/providers/trade_manager.h"
#include "app/quote/fund/fund_service.h"
#include "app/widgets/dialog/consult_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"
#include "decimal/decimal.h"
#include "state/provider_scope.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace qorvi::module::tables {

namespace {

using providers::FundTradeOrder;

const QString kNone = QStringLiteral("--");

// Digits after the point of a number's shortest text (0 for a whole number).
int decimalsOf(double value) {
  const std::optional<Decimal> d = Decimal::fromDouble(value);
  if (!d) return 0;
  const QString text = d->toQString();
  const qsizetype dot = text.indexOf(u'.');
  return dot < 0 ? 0 : int(text.size() - dot - 1);
}

QString grouped(double value, int digits) {
  return core::DecimalFormatter({.floatDigits = digits, .keepTailZero = true, .withGroup = true}).format(value);
}

QString currentAccountNo() {
  const std::shared_ptr<providers::Account> account = providers::TradeManager::currentAccount();
  return account ? account->accountNo : QString();
}

}  // namespace

FundTradeOrderViewModel::FundTradeOrderViewModel(std::optional<QString> isin, QObject* parent)
    : TableBaseViewModel(RankSortInfo{QString(), RankSortType::NONE}, Options{providers::FundManager::kOrderPageSize, false},
                         parent),
      _isin(std::move(isin)) {
  // A new table starts at 2023-02-01, not at the "all" preset's 2010.
  _startDate = QDateTime(QDate(2023, 2, 1), QTime(0, 0));
  _endDate = now();
  initStockList();
  connect(&providers::TradeManager::shared(), &state::ChangeNotifier::changed, this, [this] { scheduleReload(); });
  connect(&providers::AccountManager::shared(), &state::ChangeNotifier::changed, this, [this] { scheduleReload(); });
  _fundEvents = AppUtils::instance().eventBus().on<events::FundTradeEvent>(
      [this](const events::FundTradeEvent&) { scheduleReload(); });
  start();
}

FundTradeOrderViewModel::~FundTradeOrderViewModel() = default;

QDateTime FundTradeOrderViewModel::now() const {
  return providers::TradeManager::shared().clock().nowUtc().toLocalTime();
}

void FundTradeOrderViewModel::init() { setColumns(createColumns()); }

void FundTradeOrderViewModel::initStockList() {
  _stockList = {providers::StockSelectModel{}};
  if (!_isin || _isin->isEmpty()) return;
  async::spawn([self = QPointer<FundTradeOrderViewModel>(this), isin = *_isin]() -> QCoro::Task<> {
    QCoro::Task<QString> naming = FundModelExtension::fetchFundName(isin);
    const QString name = co_await std::move(naming);
    if (!self) co_return;
    self->_stockList.push_back(providers::StockSelectModel{isin, name});
    self->notifyListeners();
  }());
}

void FundTradeOrderViewModel::scheduleReload() {
  if (_reloadQueued) return;
  _reloadQueued = true;
  QTimer::singleShot(0, this, [this] {
    _reloadQueued = false;
    async::spawn(fetchOrders(true));
  });
}

// Loads ---------------------------------------------------------------------

QCoro::Task<void> FundTradeOrderViewModel::fetchOrders(bool isReload) {
  QCoro::Task<void> loading = fetchList(!isReload);
  co_await std::move(loading);
}

void FundTradeOrderViewModel::loadMore() {
  if (_loadStatus == providers::ListLoadStatus::noMore) return;
  TableBaseViewModel::loadMore();
}

QCoro::Task<TableBaseViewModelBase::ApplyPage> FundTradeOrderViewModel::loadPage(PageRequest request) {
  QPointer<FundTradeOrderViewModel> self(this);
  if (!providers::AccountManager::shared().isAccountLogin()) {
    co_return [this] {
      mutableRows().clear();
      _pageNumber = 1;
      _loadStatus = providers::ListLoadStatus::idle;
      setHasMore(false);
    };
  }
  const int page = request.isAppend ? _pageNumber + 1 : 1;
  const QString format = QStringLiteral("yyyyMMdd");
  const QString begin = _startDate.toString(format);
  std::optional<QString> end = _endDate.toString(format);
  if (*end == now().toString(format)) end.reset();
  const QString accountNo = currentAccountNo();
  ++_fetchCount;
  _loadStatus = providers::ListLoadStatus::loading;
  QCoro::Task<providers::FundOrderPage> asked = providers::FundManager::shared().getAccountFundTradeOrderList(
      begin, end, _isin, FundOrderSideExtend::getRequestValue(_orderSide),
      FundOrderFilterStatusExtend::getRequestValue(_orderStatus), page);
  providers::FundOrderPage answer = co_await std::move(asked);
  if (!self) co_return ApplyPage();
  // An answer for another account (a switch while it was out) is dropped.
  if (answer.accountNo != currentAccountNo() || answer.accountNo != accountNo) co_return ApplyPage();
  if (answer.status == providers::ListLoadStatus::failed) {
    co_return [this] { _loadStatus = providers::ListLoadStatus::failed; };
  }
  if (!answer.isins.isEmpty()) {
    // Names first, so the rows show them when they appear.
    QCoro::Task<quote::FundModels> naming = quote::FundService::shared().fetchFundModel(answer.isins);
    (void)co_await std::move(naming);
    if (!self) co_return ApplyPage();
  }
  auto shared = std::make_shared<providers::FundOrderPage>(std::move(answer));
  co_return [this, shared, page, append = request.isAppend] {
    applyPage(std::move(shared->orders), shared->status, page, append);
  };
}

void FundTradeOrderViewModel::applyPage(std::vector<FundTradeOrder> orders, providers::ListLoadStatus status, int page,
                                        bool append) {
  if (append) {
    mutableRows().insert(mutableRows().end(), std::make_move_iterator(orders.begin()),
                         std::make_move_iterator(orders.end()));
  } else {
    mutableRows() = std::move(orders);
  }
  _pageNumber = page;
  _loadStatus = status;
  setHasMore(status == providers::ListLoadStatus::canLoadMore);
}

void FundTradeOrderViewModel::showPage(std::vector<FundTradeOrder> orders, providers::ListLoadStatus status, int page,
                                       bool append) {
  applyPage(std::move(orders), status, page, append);
  rowsReplaced();
}

QCoro::Task<std::optional<FundTradeOrderViewModel::Page>> FundTradeOrderViewModel::requestPage(PageRequest) {
  // Pages come from the fund state (loadPage).
  co_return std::nullopt;
}

// Filters -------------------------------------------------------------------

void FundTradeOrderViewModel::restart() {
  setRows({});
  notifyListeners();
  async::spawn(fetchOrders(true));
}

QStringList FundTradeOrderViewModel::getOrderStateList(BuildContext context) {
  QStringList out;
  for (FundOrderFilterStatus s : utils::enumValues<FundOrderFilterStatus>()) {
    out << FundOrderFilterStatusExtend::getValue(s, context);
  }
  return out;
}

FundOrderFilterStatus FundTradeOrderViewModel::getStatusByString(BuildContext context, const QString& label) {
  for (FundOrderFilterStatus s : {FundOrderFilterStatus::accepting, FundOrderFilterStatus::accepted,
                                  FundOrderFilterStatus::cancelling, FundOrderFilterStatus::cancel,
                                  FundOrderFilterStatus::reject, FundOrderFilterStatus::settling,
                                  FundOrderFilterStatus::settleSuccess}) {
    if (FundOrderFilterStatusExtend::getValue(s, context) == label) return s;
  }
  return FundOrderFilterStatus::all;
}

void FundTradeOrderViewModel::selectStatus(BuildContext context, const QString& label) {
  _orderStatus = getStatusByString(context, label);
  restart();
}

QStringList FundTradeOrderViewModel::getOrderDirection(BuildContext context) {
  const l10n::L10n t = l10n::L10n::of(context);
  return {t.table_header_direction_all(), t.tradeTab_purchase(), t.tradeTab_redemption()};
}

FundOrderSide FundTradeOrderViewModel::getDirectByString(BuildContext context, const QString& label) {
  if (label == FundOrderSideExtend::getValue(FundOrderSide::purchase, context)) return FundOrderSide::purchase;
  if (label == FundOrderSideExtend::getValue(FundOrderSide::redemption, context)) return FundOrderSide::redemption;
  return FundOrderSide::all;
}

void FundTradeOrderViewModel::selectDirect(BuildContext context, const QString& label) {
  _orderSide = getDirectByString(context, label);
  restart();
}

void FundTradeOrderViewModel::setIsin(std::optional<QString> isin) {
  _isin = std::move(isin);
  restart();
}

void FundTradeOrderViewModel::selectOrderHistoryDate(int index) {
  if (index < 0 || index >= 5) return;
  const FundOrderHistoryDate item = utils::enumValues<FundOrderHistoryDate>()[std::size_t(index)];
  if (item == _historyDate) return;
  const QDateTime current = now();
  _historyDate = item;
  _startDate = FundOrderHistoryDateExtend::getStartDate(item, current);
  _endDate = current;
  restart();
  const std::string_view name = utils::enumName(item);
  (void)config::statistic::TradeEvent::selectOrderDate(QString::fromLatin1(name.data(), qsizetype(name.size()))).report();
}

void FundTradeOrderViewModel::selectOrderHistoryDateCustom(const QDateTime& start, const QDateTime& end) {
  if (start == _startDate && end == _endDate) return;
  _startDate = start;
  _endDate = end;
  _historyDate = FundOrderHistoryDate::custom;
  const QDateTime current = now();
  for (FundOrderHistoryDate item : utils::enumValues<FundOrderHistoryDate>()) {
    if (item == FundOrderHistoryDate::custom) continue;
    if (FundOrderHistoryDateExtend::getStartDate(item, current) == start) _historyDate = item;
  }
  restart();
}

// Rows ----------------------------------------------------------------------

FundTradeOrder FundTradeOrderViewModel::getItemData(int index) const {
  if (index < 0 || index >= rowCount()) return {};
  return rows()[std::size_t(index)];
}

QString FundTradeOrderViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return kNone;
  const QString& isin = rows()[std::size_t(row)].isin;
  return isin.isEmpty() ? kNone : isin;
}

void FundTradeOrderViewModel::tapItem(BuildContext context, int index, const QString& field) {
  if (index < 0 || index >= rowCount()) {
    app_core::QORVLog::warning(QStringLiteral("fund order row %1 does not exist").arg(index));
    return;
  }
  const FundTradeOrder& order = rows()[std::size_t(index)];
  if (field == kDetailField) {
    async::spawn(FundOrderDetailWindow::show(context, order.serialNo, order.isin));
    return;
  }
  if (auto* current = context ? state::maybeRead<CurrentStockManager>(context) : nullptr) {
    current->updateSelectedStock(order.isin, CurrentStockManager::UpdateOptions{.positioning = true});
  }
  updateSelectIndex(index);
  notifyListeners();
}

void FundTradeOrderViewModel::onItemDoubleTap(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) {
    app_core::QORVLog::warning(QStringLiteral("fund order row %1 does not exist").arg(index));
    return;
  }
  doActionHq(context, rows()[std::size_t(index)]);
}

void FundTradeOrderViewModel::doActionHq(BuildContext context, const FundTradeOrder& order) {
  const QString symbol = order.isin.isEmpty() ? kNone : order.isin;
  selectStock(context, symbol, true);
  showHomePage();
}

menu::DTMenuItem FundTradeOrderViewModel::getOrderDetailMenuItem(BuildContext context, int index) const {
  const FundTradeOrder order = getItemData(index);
  return MenuUtil::createFundOrderDetailItem(context, order.serialNo, order.isin);
}

std::vector<menu::DTMenuItem> FundTradeOrderViewModel::getMenuData(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return {};
  return {MenuUtil::createSymbolDetailItem(context, getItemSymbol(index)), getOrderDetailMenuItem(context, index)};
}

// Texts ---------------------------------------------------------------------

QString FundTradeOrderViewModel::sideLabel(const QString& side, BuildContext context) {
  if (side == u"STR") return FundOrderSideExtend::getValue(FundOrderSide::purchase, context);
  if (side == u"REDMF") return FundOrderSideExtend::getValue(FundOrderSide::redemption, context);
  return FundOrderSideExtend::getValue(FundOrderSide::all, context);
}

QString FundTradeOrderViewModel::cachedFundName(const QString& isin) {
  const quote::FundModels models = quote::FundService::shared().getFundMode({isin});
  return models.empty() || !models.front() ? kNone : FundModelExtension::fundNameI18n(*models.front());
}

QString FundTradeOrderViewModel::displayName(BuildContext context, const FundTradeOrder& order, const QString& fundName,
                                             bool listen) {
  QString name;
  if (!order.isin.isEmpty()) name = l10n::StockNameUtil::displayName(order.isin, context, listen).value_or(QString());
  if (name.isEmpty()) name = fundName;
  if (name.isEmpty()) name = order.productName;
  if (name.isEmpty()) name = kNone;
  return OrderCells::halfWidth(name);
}

QString FundTradeOrderViewModel::currencyName(const QString& ccy, BuildContext context) {
  const l10n::L10n t = l10n::L10n::of(context);
  const QString code = ccy.toUpper();
  if (code == u"CNY") return t.accountFind_coin_rmb();
  if (code == u"HKD") return t.accountFind_coin_hk();
  if (code == u"USD") return t.accountFind_coin_dollar();
  if (code == u"YEN") return t.accountFind_coin_yen();
  if (code == u"AUD") return t.accountFind_coin_australian();
  if (code == u"CAD") return t.accountFind_coin_canadian();
  if (code == u"EUR") return t.accountFind_coin_euro();
  if (code == u"GNP") return t.accountFind_coin_pound();
  if (code == u"SGD") return t.accountFind_coin_singapore();
  return {};
}

QString FundTradeOrderViewModel::getShareOrAmount(BuildContext context, const FundTradeOrder& order) {
  if (order.orderSide.toUpper() == u"STR") {
    return grouped(order.netAmount, std::max(2, decimalsOf(order.netAmount))) + currencyName(order.ccy, context);
  }
  return grouped(order.orderQty, decimalsOf(order.orderQty)) + l10n::L10n::of(context).fund_order_amount_unit();
}

QString FundTradeOrderViewModel::getNumString(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return kNone;
  const std::optional<Decimal> d = Decimal::fromDouble(*value);
  if (!d) return kNone;
  static const QRegularExpression kFraction(QStringLiteral("\\.\\d+"));
  const QRegularExpressionMatch m = kFraction.match(d->toQString());
  const int digits = m.hasMatch() ? std::max(2, int(m.capturedLength() - 1)) : 2;
  return grouped(*value, digits);
}

QString FundTradeOrderViewModel::getOrderTime(const QString& text) {
  if (text.isEmpty()) return kNone;
  QString dashed = text;
  dashed.replace(u'/', u'-');
  QDateTime t = QDateTime::fromString(dashed, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!t.isValid()) t = QDateTime::fromString(dashed, Qt::ISODate);
  if (!t.isValid()) return kNone;
  return t.toString(QStringLiteral("yyyy/M/d HH:mm:ss"));
}

QString FundTradeOrderViewModel::feePriceDesc(const FundTradeOrder& order, BuildContext context) {
  if (getNumString(order.feePrice) == kNone) return kNone;
  const std::optional<Decimal> fee = Decimal::fromDouble(order.feePrice);
  if (!fee) return kNone;
  return core::DecimalFormatter({.floatDigits = 2, .keepTailZero = true, .withGroup = true}).format(fee->truncate(2)) +
         currencyName(order.ccy, context);
}

QString FundTradeOrderViewModel::feePriceRatioDesc(const FundTradeOrder& order) {
  const std::optional<Decimal> rate = Decimal::fromDouble(order.feeRate);
  const int digits = std::max(4, decimalsOf(order.feeRate));
  if (!rate) return kNone;
  const Decimal percent = rate->truncate(digits).scaledByPowerOfTen(2);
  return core::DecimalFormatter({.floatDigits = digits - 2, .keepTailZero = true, .withGroup = false}).format(percent) +
         u'%';
}

// Cancel --------------------------------------------------------------------

std::vector<FundTradeOrderViewModel::CancelRow> FundTradeOrderViewModel::cancelRows(const FundTradeOrder& order,
                                                                                  BuildContext context) {
  const l10n::L10n t = l10n::L10n::of(context);
  const theme::CustomColor& c = theme::AppTheme::of(context).color();
  const bool purchase = order.orderSide == u"STR";
  const QColor sideColor = (purchase != c.reverse) ? c.raise : c.fall;
  std::vector<CancelRow> rows{
      {t.tradeTab_account(), order.accountNo, std::nullopt},
      {t.tradeTab_direction(), sideLabel(order.orderSide, context), sideColor},
      {t.tradeTab_name(), displayName(context, order, cachedFundName(order.isin), false), std::nullopt, {}, 2},
      {t.tradePage_rowItem1(), order.isin.isEmpty() ? kNone : order.isin.toUpper(), std::nullopt},
  };
  const QString side = order.orderSide.toUpper();
  if (side == u"REDMF") {
    rows.push_back({t.tradePage_fund_rowItem2(), getShareOrAmount(context, order), std::nullopt});
  } else if (side == u"STR") {
    rows.push_back({t.tradePage_fund_rowItem3(), getShareOrAmount(context, order), std::nullopt});
    rows.push_back({t.tradePage_fund_rowItem4(), feePriceDesc(order, context), std::nullopt});
    rows.push_back({t.tradePage_fund_rowItem5(), feePriceRatioDesc(order), std::nullopt});
  }
  return rows;
}

FundTradeOrderViewModel::CancelGuard::~CancelGuard() {
  if (!vm) return;
  vm->_cancelling = false;
  Q_EMIT vm->cancellingChanged(false);
}

QCoro::Task<void> FundTradeOrderViewModel::doActionCd(BuildContext context, FundTradeOrder order) {
  if (!FundOrderHelper::orderCancelEnable(order.orderStatus)) co_return;
  // One flow per table, from the press until the outcome is shown.
  if (_cancelling) co_return;
  _cancelling = true;
  Q_EMIT cancellingChanged(true);
  const CancelGuard release{QPointer<FundTradeOrderViewModel>(this)};
  QPointer<FundTradeOrderViewModel> self(this);

  const QPointer<QWidget> guard(context);
  const l10n::L10n t = l10n::L10n::of(context);
  QCoro::Task<bool> asked = CancelDialogs::confirm(context, cancelRows(order, context), t.tradePage_tips());
  if (!co_await std::move(asked)) co_return;

  ui::QORVLoading::show({.status = t.tradeTab_try_cancel_order()});
  app_core::QORVLog::debug(QStringLiteral("cancel fund order %1").arg(order.serialNo));
  providers::FundManager& funds = providers::FundManager::shared();
  QCoro::Task<providers::FundCancelResult> sent = funds.requestCancelOrder(order.accountNo, order.serialNo);
  const providers::FundCancelResult result = co_await std::move(sent);
  if (ui::QORVLoading::isShow()) ui::QORVLoading::dismiss();
  if (result.success) {
    ui::QORVLoading::showSuccess(t.tradeTab_delegation_cancel_order());
  } else if (result.outcomeUnknown) {
    // It may have reached the broker: say so and let the reload show what
    // became of it, never send it again.
    QCoro::Task<void> shown = CancelDialogs::showOutcomeUnknown(guard, result.message, t.tradePage_tips());
    co_await std::move(shown);
  } else {
    const QString message = result.message.value_or(QString());
    ui::QORVLoading::showError(message.isEmpty() ? t.tradeTab_tips_action_failed() : message);
  }
  QCoro::Task<providers::FundManager::MainAssetsResult> assets = funds.getFundMainAssets();
  if (!self) {
    (void)co_await std::move(assets);
    co_return;
  }
  QCoro::Task<void> reload = self->fetchOrders(true);
  (void)co_await std::move(assets);
  co_await std::move(reload);
}

}  // namespace qorvi::module::tables
