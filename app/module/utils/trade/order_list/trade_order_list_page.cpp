#include "app/module/utils/trade/order_list/trade_order_list_page.h"

#include "app/config/statistic/trade_event.h"
#include "app/core/controller/app_controller.h"
#include "app/core/enums/us_trading_session.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/base/us_trading_session_title.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_order_helper.h"
#include "app/module/utils/tables/trade_order_list/order_cells.h"
#include "app/module/utils/trade/order_list/filter_drop_down.h"
#include "app/module/utils/trade/order_list/order_action_row.h"
#include "app/module/utils/trade/order_list/order_filter_strip.h"
#include "app/module/utils/trade/order_list/order_list_cell.h"
#include "app/module/utils/trade/order_list/status_filter.h"
#include "app/module/utils/trade/order_list/stock_filter.h"
#include "app/module/utils/trade/table/order_data_builder.h"
#include "app/module/utils/trade/table/order_loop_builder.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/models/account.h"
#include "app/providers/trade_manager.h"
#include "app/providers/trade_models/trade_display_names.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/dialog/consult_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/table/grid_view.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/order_list_style.h"
#include "async/spawn.h"
#include "decimal/decimal.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace qorvi::module::trade::order_list {
namespace {

using providers::ListLoadStatus;
using providers::TradeManager;
using providers::TradeOrder;
using tables::OrderHelper;
using tables::OrderType;
namespace OrderTypeExtension = tables::OrderTypeExtension;

const QString kRaw = QStringLiteral("raw");

const theme::OrderListTableStyle& orderTableStyle() {
  static const theme::OrderListTableStyle s;
  return s;
}

// The order a table row carries, read in place.
const TradeOrder* orderOf(const QVariantMap& row) {
  const auto it = row.constFind(kRaw);
  if (it == row.cend() || it->metaType() != QMetaType::fromType<TradeOrder>()) return nullptr;
  return static_cast<const TradeOrder*>(it->constData());
}

// These sets are the page's, and one dialogue per order across all pages:
// a second activation (double click, Enter) while one runs would ask again
// and send a second cancellation.
QSet<QString>& cancellingOrders() {
  static QSet<QString> ids;
  return ids;
}

QString quantityText(const std::optional<double>& value) {
  return core::DecimalFormatter({.floatDigits = 2, .keepTailZero = false, .withGroup = true}).format(value);
}

QString priceText(const std::optional<double>& value, const QString& code, bool grouped) {
  return core::DecimalFormatter({.floatDigits = quotes::getPriceFloatByCode(code), .withGroup = grouped}).format(value);
}

QString plainDecimal(const std::optional<double>& value) {
  if (!value) return QStringLiteral("--");
  const std::optional<Decimal> d = Decimal::fromDouble(*value);
  return d ? d->toQString() : QStringLiteral("--");
}

// Price × quantity to the cent, grouped.
QString amountText(const TradeOrder& order) {
  const std::optional<Decimal> price = Decimal::fromDouble(order.orderPrice.value_or(0));
  const std::optional<Decimal> qty = Decimal::fromDouble(order.orderQty.value_or(0));
  if (!price || !qty) return QStringLiteral("--");
  return core::DecimalFormatter({.floatDigits = 2, .keepTailZero = true, .withGroup = true}).format(*price * *qty);
}

QString nameOf(const TradeOrder& order) {
  const QString code = tables::OrderCells::symbolOf(order);
  const quote::QuoteModelPtr quote = quote::CacheManager::shared().getQuoteModel(code);
  if (quote && quote->nameCn && !quote->nameCn->isEmpty()) return *quote->nameCn;
  if (quote && quote->name && !quote->name->isEmpty()) return *quote->name;
  if (order.stockName && !order.stockName->isEmpty()) return *order.stockName;
  return QStringLiteral("--");
}

void modifyOrder(const TradeOrder& order) {
  QVariantMap arguments{{QStringLiteral("orderData"), QVariant::fromValue(order)},
                        {QStringLiteral("assetId"), tables::OrderCells::symbolOf(order)},
                        {QStringLiteral("tradePageMode"), QVariant::fromValue(core::TradePageMode::modify)}};
  async::spawn([arguments = std::move(arguments)]() -> QCoro::Task<void> {
    QCoro::Task<QVariant> opened = controller::AppController::invokePath(QStringLiteral("/main2/trade_page"), arguments);
    co_await std::move(opened);
  });
  (void)config::statistic::TradeEvent::todayOrderCellExtendGd().report();
}

QWidget* cancelContent(const std::vector<tables::CancelDialogs::Row>& rows, const theme::AppTheme& theme) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (const tables::CancelDialogs::Row& row : rows) {
    column->addWidget(ui::ConsultDialog::renderItem(
        row.value, theme, row.label, {.descColor = row.valueColor, .maxLines = row.maxLines, .tips = row.tip}));
  }
  return content;
}

}  // namespace

TradeOrderListPage::TradeOrderListPage(QWidget* parent) : QWidget(parent) {
  const l10n::L10n t = l10n::L10n::of(parent);
  _filterTitles = {t.tradeTab_order_status(), t.tradeTab_fix_code()};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _strip = new OrderFilterStrip(kMaxTitleWidth, [this](int index) { tapFilterItem(index); }, this);
  column->addWidget(_strip);
  _body = new QWidget(this);
  auto* bodyColumn = new QVBoxLayout(_body);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->setSpacing(0);
  _table = new big_table::BigTable2({.controller = &_tableController});
  _loop = new OrderLoopBuilder(kLoopKey, _table, _body);
  bodyColumn->addWidget(_loop);
  column->addWidget(_body, 1);
  _body->installEventFilter(this);

  _live = ui::VisibleQuoteSubscription::attach(
      _table->view(), {.types = {quote::MessageReqCmd::subscribeSnapshot}, .onChanged = [this](const quote::Dispatcher&) {
                         // Pushes repaint the rows at most once a frame; the
                         // cells read the cache when they paint.
                         if (_repaintQueued) return;
                         _repaintQueued = true;
                         QTimer::singleShot(16, this, [this] {
                           _repaintQueued = false;
                           _table->view()->viewport()->update();
                         });
                       }});
  connect(&TradeManager::shared(), &state::ChangeNotifier::changed, this, [this] { rebuild(); });
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { rebuild(); });
  rebuild();
  async::spawn(filterRequestData());
}

TradeOrderListPage::~TradeOrderListPage() = default;

const std::vector<TradeOrder>& TradeOrderListPage::currentOrders() const {
  static const std::vector<TradeOrder> none;
  const std::shared_ptr<providers::Account> account = TradeManager::currentAccount();
  if (!account || !account->isLogin()) return none;
  return TradeManager::shared()
      .getTradeInfoByAccountNo(account->accountNo, core::currencyTypeFromText(account->currencyType))
      .orderList;
}

QCoro::Task<void> TradeOrderListPage::filterRequestData() {
  const QPointer<TradeOrderListPage> self(this);
  setLoadStatus(ListLoadStatus::loading);
  QCoro::Task<ListLoadStatus> loaded = TradeManager::shared().requestAccountOrders();
  const ListLoadStatus status = co_await std::move(loaded);
  if (!self) co_return;
  setLoadStatus(status);
}

QCoro::Task<void> TradeOrderListPage::handleOnRefresh() {
  const QPointer<TradeOrderListPage> self(this);
  QCoro::Task<ListLoadStatus> loaded = TradeManager::shared().requestAccountOrders();
  const ListLoadStatus status = co_await std::move(loaded);
  if (!self) co_return;
  _loadStatus = status;
  if (status == ListLoadStatus::failed) throw std::runtime_error(l10n::L10n::of(this).selfTab_request_failed().toStdString());
  rebuild();
  requestQuotes(true);
}

void TradeOrderListPage::setLoadStatus(ListLoadStatus status) {
  if (status == _loadStatus) return;
  _loadStatus = status;
  rebuild();
}

std::vector<TradeOrder> TradeOrderListPage::filterList(const std::vector<TradeOrder>& orders) const {
  return _filters.filterList(orders);
}

bool TradeOrderListPage::isMatchOrderStatus(const std::optional<QString>& status) const {
  return order_list::isMatchOrderStatus(_filters.status, status);
}

StatusFilter* TradeOrderListPage::statusFilter() const {
  return _dropDown ? qobject_cast<StatusFilter*>(_dropDown->panel()) : nullptr;
}

StockFilter* TradeOrderListPage::stockFilter() const {
  return _dropDown ? qobject_cast<StockFilter*>(_dropDown->panel()) : nullptr;
}

OrderActionRow* TradeOrderListPage::expandedActions() const {
  return qobject_cast<OrderActionRow*>(_table->expandedWidget());
}

std::vector<big_table::TableColumn> TradeOrderListPage::columns() {
  const l10n::L10n t = l10n::L10n::of(this);
  const theme::OrderListTableStyle& s = orderTableStyle();
  const auto cell = [](std::function<std::shared_ptr<const OrderListCell>(const TradeOrder&)> make) {
    return [make = std::move(make)](const QVariant&, const QVariantMap& row, const QString&) {
      const TradeOrder* order = orderOf(row);
      return order ? table::GridCell::ofElement(make(*order)) : table::GridCell();
    };
  };
  const QPointer<TradeOrderListPage> self(this);
  std::vector<big_table::TableColumn> out;
  out.push_back({.key = kRaw,
                 .title = t.tradeTab_tableOrderCol1(),
                 .width = 80,
                 .cellBuilder = cell([self, &s](const TradeOrder& o) {
                   const theme::AppTheme& theme = theme::AppTheme::of(self.data());
                   const tables::OrderStatusInfo status = OrderHelper::orderStatus(o.clientOrderStatus);
                   return std::make_shared<const OrderListCell>(
                       OrderCellLine{.text = OrderHelper::orderSideDesc(o.orderSide, o.orderType, self.data()),
                                     .color = OrderHelper::orderSideTitleColor(o.orderSide, theme),
                                     .pixelSize = static_cast<qreal>(s.firstLinePx),
                                     .minPixelSize = static_cast<qreal>(s.minLinePx)},
                       OrderCellLine{.text = status.statusText,
                                     .color = status.statusColor,
                                     .pixelSize = static_cast<qreal>(s.statusPx),
                                     .minPixelSize = static_cast<qreal>(s.statusPx),
                                     .glyph = status.statusIcon},
                       Qt::AlignLeft, QMarginsF(s.cellInset, 0, 0, 0));
                 })});
  out.push_back({.key = kRaw,
                 .title = t.tradeTab_tableOrderCol2(),
                 .width = 110,
                 // A dialog wider than the four columns gives the names the rest.
                 .expand = true,
                 .cellBuilder = cell([self, &s](const TradeOrder& o) {
                   const theme::CustomColor& c = theme::AppTheme::of(self.data()).color();
                   const QString code = tables::OrderCells::symbolOf(o);
                   return std::make_shared<const OrderListCell>(
                       OrderCellLine{.text = nameOf(o),
                                     .color = c.primaryText,
                                     .pixelSize = static_cast<qreal>(s.firstLinePx),
                                     .minPixelSize = static_cast<qreal>(s.minLinePx)},
                       OrderCellLine{.text = core::SymbolUtils::code(code).toUpper(),
                                     .color = c.secondaryText,
                                     .pixelSize = static_cast<qreal>(s.secondLinePx),
                                     .minPixelSize = static_cast<qreal>(s.secondLinePx),
                                     .weight = 500,
                                     .badgeSymbol = code},
                       Qt::AlignLeft, QMarginsF(s.cellGap, 0, 0, 0));
                 })});
  out.push_back({.key = kRaw,
                 .title = t.tradeTab_tableOrderCol3(),
                 .width = 104,
                 .alignment = Qt::AlignRight | Qt::AlignVCenter,
                 .cellBuilder = cell([self, &s](const TradeOrder& o) {
                   const theme::CustomColor& c = theme::AppTheme::of(self.data()).color();
                   const QString code = tables::OrderCells::symbolOf(o);
                   const l10n::L10n texts = l10n::L10n::of(self.data());
                   const QString price =
                       OrderTypeExtension::fromValue(o.orderType.value_or(QString())) == OrderType::AO
                           ? texts.tradeTab_order_price_ao()
                           : priceText(o.orderPrice, code, false);
                   // The cache only: the quotes are asked for elsewhere.
                   const providers::PositionSnapshot info = TradeManager::shared().getPositionInfo(o.stockName, code);
                   const double current = info.lastPrice.value_or(o.closePrice);
                   return std::make_shared<const OrderListCell>(
                       OrderCellLine{.text = price,
                                     .color = c.primaryText,
                                     .pixelSize = static_cast<qreal>(s.firstLinePx),
                                     .minPixelSize = static_cast<qreal>(s.minLinePx),
                                     .weight = 500},
                       OrderCellLine{.text = priceText(current, code, true),
                                     .color = c.secondaryText,
                                     .pixelSize = static_cast<qreal>(s.secondLinePx),
                                     .minPixelSize = static_cast<qreal>(s.secondLinePx),
                                     .weight = 500},
                       Qt::AlignRight, QMarginsF(0, 0, 0, 0));
                 })});
  out.push_back({.key = kRaw,
                 .title = t.tradeTab_tableOrderCol4(),
                 .width = 100,
                 .alignment = Qt::AlignRight | Qt::AlignVCenter,
                 .cellBuilder = cell([self, &s](const TradeOrder& o) {
                   const theme::CustomColor& c = theme::AppTheme::of(self.data()).color();
                   return std::make_shared<const OrderListCell>(
                       OrderCellLine{.text = quantityText(o.orderQty),
                                     .color = c.primaryText,
                                     .pixelSize = static_cast<qreal>(s.firstLinePx),
                                     .minPixelSize = static_cast<qreal>(s.minLinePx),
                                     .weight = 500},
                       OrderCellLine{.text = quantityText(o.filledQty),
                                     .color = c.secondaryText,
                                     .pixelSize = static_cast<qreal>(s.secondLinePx),
                                     .minPixelSize = static_cast<qreal>(s.secondLinePx),
                                     .weight = 500},
                       Qt::AlignRight, QMarginsF(0, 0, s.cellInset, 0));
                 })});
  return out;
}

void TradeOrderListPage::rebuild() {
  const std::vector<TradeOrder> shown = filterList(currentOrders());
  std::vector<QVariantMap> rows;
  rows.reserve(shown.size());
  QStringList codes;
  codes.reserve(static_cast<qsizetype>(shown.size()));
  std::optional<int> expandAt;
  for (const TradeOrder& order : shown) {
    if (_expandedOrderId && order.orderId == _expandedOrderId) expandAt = static_cast<int>(rows.size());
    codes.push_back(tables::OrderCells::symbolOf(order));
    rows.push_back(QVariantMap{{kRaw, QVariant::fromValue(order)}});
  }
  const QColor page = theme::OrderListColors::of(theme::AppTheme::of(this).color()).pageBackground;
  _table->setOptions({.data = std::move(rows),
                      .onRefresh = [this] { return handleOnRefresh(); },
                      .rowHeight = orderTableStyle().rowHeight,
                      .columns = columns(),
                      .expandedRowBuilder = [this](const QVariantMap& row, int index) { return renderExpanded(row, index); },
                      .rowDecoration = page,
                      .headerDecoration = page,
                      .zebra = false,
                      .rowBottomLine = true,
                      .loading = _loadStatus == ListLoadStatus::loading,
                      .controller = &_tableController,
                      .onRowTap = [this](const QVariantMap&, int index) { tapRow(index); },
                      .rowIdentity = [](const QVariantMap& row, int) {
                        const TradeOrder* order = orderOf(row);
                        return order ? tables::OrderCells::symbolOf(*order) : QString();
                      }});
  // The opened order stays open where the new list puts it, with its new
  // record; gone from the list, it closes.
  if (_expandedOrderId) {
    if (expandAt) {
      _tableController.setExpandRow(*expandAt, true);
    } else {
      _expandedOrderId.reset();
      _tableController.setExpandRow(-1, false);
    }
  }
  if (codes != _shownCodes) {
    _shownCodes = std::move(codes);
    _live->refresh();
    requestQuotes(false);
  }
  rebuildStrip();
}

void TradeOrderListPage::requestQuotes(bool all) {
  QStringList codes;
  bool gained = false;
  for (const QString& code : _shownCodes) {
    if (code.isEmpty() || codes.contains(code)) continue;
    codes << code;
    gained = gained || !_quotedCodes.contains(code);
  }
  if (codes.isEmpty() || (!all && !gained)) return;
  for (const QString& code : codes) _quotedCodes.insert(code);
  ++_quoteRequests;
  async::spawn([codes, self = QPointer<TradeOrderListPage>(this)]() -> QCoro::Task<void> {
    QCoro::Task<quote::QuoteModels> fetched = quote::QuoteFetchHandler::getStockQuoteRts(codes);
    co_await std::move(fetched);
    if (self) self->_table->view()->viewport()->update();
  });
}

void TradeOrderListPage::rebuildStrip() {
  _strip->setItems({{_filterTitles.value(0), _filters.statusActive(), _isFilterOpen && _filterIndex == 0},
                    {_filterTitles.value(1), _filters.stockItem.has_value(), _isFilterOpen && _filterIndex == 1}});
}

void TradeOrderListPage::tapFilterItem(int index) {
  if (index < 0 || index > 1) return;
  _isFilterOpen = _filterIndex == index ? !_isFilterOpen : true;
  _filterIndex = index;
  if (_isFilterOpen) {
    openDropDown();
  } else {
    closeDropDown();
  }
  rebuildStrip();
}

void TradeOrderListPage::tapVeil() {
  _isFilterOpen = false;
  closeDropDown();
  rebuildStrip();
}

void TradeOrderListPage::openDropDown() {
  closeDropDown();
  QWidget* panel = nullptr;
  if (_filterIndex == 0) {
    panel = new StatusFilter(_filters.direction, _filters.status,
                             [this](const QString& direction, const QString& status, const QString& title) {
                               const bool allAndAll = direction == OrderDirection::kAll && status == OrderFilterStatus::kAll;
                               _filterTitles[0] = allAndAll ? l10n::L10n::of(this).tradeTab_order_status() : title;
                               _filters.direction = direction;
                               _filters.status = status;
                               _isFilterOpen = false;
                               closeDropDown();
                               rebuild();
                             },
                             this);
  } else {
    panel = new StockFilter(_filters.stockItem,
                            [this](std::optional<StockItem> item, const QString& name) {
                              _filterTitles[1] = name;
                              _filters.stockItem = std::move(item);
                              _isFilterOpen = false;
                              closeDropDown();
                              rebuild();
                            },
                            currentOrders(), this);
  }
  _dropDown = new FilterDropDown(panel, [this] { tapVeil(); }, _body);
  _dropDown->setGeometry(_body->rect());
  _dropDown->show();
  _dropDown->raise();
}

void TradeOrderListPage::closeDropDown() {
  if (!_dropDown) return;
  // A panel's own callback may be what closes it.
  _dropDown->hide();
  _dropDown->deleteLater();
  _dropDown = nullptr;
}

bool TradeOrderListPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _body && event->type() == QEvent::Resize && _dropDown) _dropDown->setGeometry(_body->rect());
  return QWidget::eventFilter(watched, event);
}

void TradeOrderListPage::tapRow(int row) {
  if (row < 0 || row >= static_cast<int>(_table->options().data.size())) return;
  if (_table->expandedRow() == row) {
    _expandedOrderId.reset();
    _tableController.setExpandRow(row, false);
    return;
  }
  const TradeOrder* order = orderOf(_table->options().data[static_cast<std::size_t>(row)]);
  _expandedOrderId = order ? order->orderId : std::nullopt;
  _tableController.setExpandRow(row, true);
}

QWidget* TradeOrderListPage::renderExpanded(const QVariantMap& row, int) {
  const TradeOrder* record = orderOf(row);
  if (!record) return nullptr;
  const TradeOrder order = *record;
  const std::vector<TradeListAction> actions = OrderDataBuilder::buildActionList(theme::AppTheme::of(this));
  const QString symbol = tables::OrderCells::symbolOf(order);
  const core::MarketType market = core::SymbolUtils::market(symbol.isEmpty() ? QStringLiteral("--") : symbol);
  const bool modifiable = market != core::MarketType::sh && market != core::MarketType::sz && order.orderType != u"G";
  const bool actionable = order.amendOrCancelOrder == u"1";
  const QPointer<TradeOrderListPage> self(this);
  std::vector<OrderActionRow::Button> buttons;
  const auto button = [&](std::size_t i, bool enabled, std::function<void()> onTap) {
    buttons.push_back({actions[i].title, actions[i].icon, actions[i].color, enabled, std::move(onTap)});
  };
  button(0, true, [order, symbol] { OrderDataBuilder::openQuote(symbol, &order); });
  if (modifiable) button(1, actionable, [order] { modifyOrder(order); });
  button(2, actionable, [self, order] {
    if (self) async::spawn(self->cancelOrder(order));
  });
  button(3, true, [orderId = order.orderId.value_or(QString())] { OrderDataBuilder::openDetail(orderId); });
  return new OrderActionRow(std::move(buttons));
}

std::vector<tables::CancelDialogs::Row> TradeOrderListPage::cancelRows(const TradeOrder& order, QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  const theme::OrderListColors colors = theme::OrderListColors::of(theme::AppTheme::of(context).color());
  const OrderType type = OrderTypeExtension::fromValue(order.orderType.value_or(QString()));
  const QString code = tables::OrderCells::symbolOf(order);
  const bool grey = type == OrderType::G;
  const bool buy = order.orderSide == u"Buy";
  QString side;
  if (buy) {
    side = grey ? t.tradePage_buttonBuyTM() : t.tradePage_buttonBuy();
  } else {
    side = grey ? t.tradePage_buttonSellTM() : t.tradePage_buttonSell();
  }
  QString name = providers::TradeOrderExt::getDisplayName(order, context).value_or(QString());
  if (name.isEmpty()) name = quote::QuoteModelCValue::displayName(*quote::CacheManager::shared().getQuoteModel(code));
  QString amount = amountText(order);
  const QString ccy = order.ccy.value_or(QString());
  amount = (ccy == u"null" ? QString() : ccy) + u' ' + amount;

  std::vector<tables::CancelDialogs::Row> rows{
      {t.tradeTab_account(), order.accountId.value_or(QString())},
      {t.tradePage_rowItem2(), OrderTypeExtension::getDescription(type, context)},
      {t.tradeTab_direction(), side, buy ? colors.buySide : colors.sellSide},
      {t.tradeTab_name(), name},
      {t.tradePage_rowItem1(), code.toUpper()},
      {t.tradePage_rowItem3(), plainDecimal(order.orderPrice)},
      {t.tradePage_rowItem4(),
       core::DecimalFormatter({.floatDigits = 0, .keepTailZero = false, .withGroup = false,
                               .omitMode = core::NumberOmitMode::floor})
           .format(order.orderQty)},
  };
  if (core::SymbolUtils::market(code) == core::MarketType::us) {
    const std::optional<core::UsTradingSession> session = core::usTradingSessionFromCode(order.tradingSessionId);
    rows.push_back({t.tradePage_trading_session(), session ? UsTradingSessionExtensions::title(*session, context) : QString()});
  }
  rows.push_back({t.tradePage_rowItem5(), amount, std::nullopt, t.tradeTab_tips_transaction()});
  rows.push_back({t.tradeTab_deadline(), t.tradeTab_this_date_only()});
  return rows;
}

QCoro::Task<void> TradeOrderListPage::cancelOrder(TradeOrder order) {
  const QString orderId = order.orderId.value_or(QString());
  if (cancellingOrders().contains(orderId) || OrderDataBuilder::isCancelling(orderId)) co_return;
  cancellingOrders().insert(orderId);
  struct Release {
    QString id;
    ~Release() {
      cancellingOrders().remove(id);
      (void)config::statistic::TradeEvent::todayOrderCellExtendCd().report();
    }
  } release{orderId};
  const QPointer<QWidget> guard(this);
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const l10n::L10n texts = l10n::L10n::of(this);
  QCoro::Task<bool> asked = ui::ConsultDialog::showPopTips(
      guard, cancelContent(cancelRows(order, this), theme), theme, texts.tradeTab_today_order_cancel_confirm(),
      ui::PopTipsOptions{.okText = texts.accountFind_confirm()});
  const bool confirmed = co_await std::move(asked);
  if (!confirmed) co_return;
  TradeManager& manager = TradeManager::shared();
  ui::QORVLoading::show({.status = texts.tradeTab_try_cancel_order()});
  app_core::QORVLog::debug(QStringLiteral("cancel order %1").arg(orderId));
  QCoro::Task<core::OrderResultInfo> sent = manager.requestCancelOrder({.accountNo = order.accountId.value_or(QString()),
                                                                        .orderId = orderId,
                                                                        .orderPrice = order.orderPrice.value_or(0),
                                                                        .orderQty = order.orderQty.value_or(0),
                                                                        .orderSide = order.orderSide.value_or(QString()),
                                                                        .stockCode = order.stockCode.value_or(QString())});
  const core::OrderResultInfo result = co_await std::move(sent);
  if (ui::QORVLoading::isShow()) ui::QORVLoading::dismiss();
  QCoro::Task<void> shown = OrderDataBuilder::showCancelOutcome(guard, result);
  co_await std::move(shown);
  QCoro::Task<bool> reload = manager.initialCurrentTrade();
  co_await std::move(reload);
}

}  // namespace qorvi::module::trade::order_list
