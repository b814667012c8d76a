#include "app/module/utils/trade/table/order_data_builder.h"

#include "app/core/controller/app_controller.h"
#include "app/core/enums/us_trading_session.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/base/trade_help.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/base/us_trading_session_title.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_order_helper.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/models/account.h"
#include "app/providers/trade_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/dialog/consult_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "async/delay.h"
#include "async/spawn.h"

#include <QPointer>
#include <QSet>
#include <QVBoxLayout>
#include <array>
#include <cmath>

namespace qorvi::module::trade {
namespace {

using l10n::Msg;
using providers::TradeOrder;
using tables::OrderHelper;
using tables::OrderType;
namespace OrderTypeExtension = tables::OrderTypeExtension;

constexpr std::array<std::pair<Msg, double>, 4> kOrderColumns{{
    {Msg::tradeTab_tableOrderCol1, 110},
    {Msg::tradeTab_tableOrderCol2, 90},
    {Msg::tradeTab_tableOrderCol3, 85},
    {Msg::tradeTab_tableOrderCol4, 90},
}};

constexpr std::chrono::milliseconds kReloadDelay{2000};

QSet<QString>& cancellingOrders() {
  static QSet<QString> ids;
  return ids;
}

QString grouped(double value, int digits, bool keepTailZero) {
  return core::DecimalFormatter({.floatDigits = digits, .keepTailZero = keepTailZero, .withGroup = true}).format(value);
}

QString plainNumber(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return QStringLiteral("--");
  return QString::number(*value, 'g', 15);
}

void modifyOrder(const TradeListItem& rowItem) {
  const TradeOrder* order = rowItem.order();
  if (!order) return;
  // The trade page needs only these fields of the order.
  TradeOrder copy;
  copy.filledQty = order->filledQty;
  copy.orderId = order->orderId;
  copy.orderPrice = order->orderPrice;
  copy.orderQty = order->orderQty;
  copy.orderSide = order->orderSide;
  copy.orderType = order->orderType;
  copy.tradingSessionId = order->tradingSessionId;
  copy.stockCode = order->stockCode;
  copy.assetCode = order->assetCode;
  const bool grey = order->orderType == u"G";
  // The page trades the order's security by its full symbol.
  const QString symbol =
      order->assetCode && !order->assetCode->isEmpty() ? *order->assetCode : order->stockCode.value_or(QString());
  QVariantMap arguments{
      {QStringLiteral("orderData"), QVariant::fromValue(copy)},
      {QStringLiteral("assetId"), symbol},
      {QStringLiteral("tradePageMode"),
       QVariant::fromValue(grey ? core::TradePageMode::greyMarketModify : core::TradePageMode::modify)}};
  async::spawn([arguments = std::move(arguments)]() -> QCoro::Task<void> {
    QCoro::Task<QVariant> opened = controller::AppController::invokePath(QStringLiteral("/main2/trade_page"), arguments);
    co_await std::move(opened);
  });
}

QWidget* cancelContent(const TradeOrder& order, const theme::AppTheme& theme, const QWidget* context) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const l10n::L10n texts = l10n::L10n::of(context);
  const std::vector<std::pair<QString, QString>> rows = OrderDataBuilder::cancelRows(order, context);
  const theme::CustomColor& c = theme.color();
  const bool buy = order.orderSide == u"Buy";
  const QColor sideColor = (buy != c.reverse) ? c.raise : c.fall;
  for (const auto& [label, value] : rows) {
    ui::RenderItemOptions options;
    if (label == texts.tradeTab_direction()) options.descColor = sideColor;
    if (label == texts.tradePage_rowItem5()) options.tips = texts.tradeTab_tips_transaction();
    column->addWidget(ui::ConsultDialog::renderItem(value, theme, label, options));
  }
  return content;
}

QCoro::Task<void> reloadLater() {
  QCoro::Task<void> wait = async::delay(kReloadDelay, providers::TradeManager::shared().clock());
  co_await std::move(wait);
  QCoro::Task<bool> reload = providers::TradeManager::shared().initialCurrentTrade();
  co_await std::move(reload);
}

}  // namespace

void OrderDataBuilder::openQuote(const QString& keyId, const TradeOrder* order) {
  auto* app = controller::AppController::instance();
  if (!app) return;
  if (order && order->orderType == u"G") {
    async::spawn(app->push(QStringLiteral("/quotes/grey_market_detail"),
                           controller::RouteArguments(QVariantMap{{QStringLiteral("assetId"), keyId},
                                                                  {QStringLiteral("name"), QString()}})));
    return;
  }
  async::spawn(app->push(
      QStringLiteral("/quotes/asset_detail"),
      controller::RouteArguments(QVariantMap{
          {QStringLiteral("assetId"), keyId},
          {QStringLiteral("targetType"), QVariant::fromValue(trade_helper::getAssetTargetType(keyId))}})));
}

void OrderDataBuilder::openDetail(const QString& keyId) {
  auto* app = controller::AppController::instance();
  if (!app) return;
  async::spawn(app->push(QStringLiteral("/main2/trade_order_detail"),
                         controller::RouteArguments(QVariantMap{{QStringLiteral("orderNo"), keyId}})));
}

QCoro::Task<void> OrderDataBuilder::showCancelOutcome(QWidget* context, core::OrderResultInfo result) {
  const l10n::L10n texts = l10n::L10n::of(context);
  if (result.code == core::OrderResultInfo::kExceptionCode) {
    ui::QORVLoading::showError(texts.tradeTab_tips_action_failed());
  } else if (result.isSuccess()) {
    ui::QORVLoading::showSuccess(texts.tradeTab_delegation_cancel_order());
  } else if (result.isOutcomeUnknown()) {
    // The request left and no answer came: neither done nor refused.
    ui::QORVLoading::showInfo(texts.tradePage_tips_order_result_unknown());
  } else if (result.code == u"30060") {
    QCoro::Task<std::optional<bool>> tip =
        TradeHelp::showNotSupportTradeOnline(context, result.msg, core::TradeActionType::cancelOrder);
    co_await std::move(tip);
  } else {
    ui::QORVLoading::showError(result.msg.value_or(QString()));
  }
}

std::vector<TableHeader> OrderDataBuilder::createHeader(const QWidget* context) {
  (void)l10n::L10n::of(context);
  std::vector<TableHeader> out;
  for (const auto& [title, width] : kOrderColumns) out.push_back({l10n::L10n::text(title), width, false, false});
  return out;
}

std::vector<std::vector<STableItem>> OrderDataBuilder::buildHeader(const theme::AppTheme& theme) {
  const std::vector<TableHeader> headers = createHeader();
  std::vector<STableItem> row;
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const bool left = i < 2;
    STableCell cell{.text = headers[i].title,
                    .textColor = theme.color().remarksText,
                    .fontSize = 12,
                    .minFontSize = 12,
                    .fontWeight = 400,
                    .alignLeft = left,
                    .padding = QMarginsF(i == 0 ? 12 : 0, 6, i + 1 == headers.size() ? 12 : 0, 5),
                    .height = 30};
    row.push_back({std::nullopt, 0, headers[i].width, std::move(cell), std::nullopt});
  }
  return {std::move(row)};
}

std::vector<std::vector<TradeListItem>> OrderDataBuilder::buildTableData(QWidget* context,
                                                                        const theme::AppTheme& theme,
                                                                        const std::vector<TradeOrder>& orders) {
  const std::vector<TableHeader> headers = createHeader(context);
  const l10n::L10n texts = l10n::L10n::of(context);
  providers::TradeManager& manager = providers::TradeManager::shared();
  std::vector<std::vector<TradeListItem>> rows;
  rows.reserve(orders.size());
  for (const TradeOrder& o : orders) {
    const QString code = o.stockCode.value_or(QStringLiteral("--"));
    const QString orderId = o.orderId.value_or(QString());
    const providers::PositionSnapshot info = manager.getPositionInfo(o.stockName, code, {.context = context});
    const tables::OrderStatusInfo status = OrderHelper::orderStatus(o.clientOrderStatus);
    const auto record = std::make_shared<const TradeOrder>(o);
    QString price;
    if (OrderTypeExtension::fromValue(o.orderType.value_or(QString())) == OrderType::AO) {
      price = texts.tradeTab_order_price_ao();
    } else {
      price = core::DecimalFormatter({.floatDigits = quotes::getPriceFloatByCode(code)}).format(o.orderPrice);
    }
    std::vector<TradeListItem> row;
    row.reserve(4);
    row.push_back({.keyId = code,
                   .text = OrderHelper::orderSideDesc(o.orderSide, o.orderType, context),
                   .fontWeight = 400,
                   .color = OrderHelper::orderSideTitleColor(o.orderSide, theme),
                   .statusColor = status.statusColor,
                   .width = headers[0].width,
                   .statusIcon = status.statusIcon,
                   .alignLeft = false,
                   .actionable = o.amendOrCancelOrder == u"1",
                   .data = record});
    row.push_back({.keyId = orderId,
                   .text = info.name.value_or(o.stockName.value_or(QStringLiteral("--"))),
                   .fontWeight = 400,
                   .width = headers[1].width,
                   .alignLeft = true,
                   .data = record});
    row.push_back({.keyId = orderId, .text = price, .width = headers[2].width, .data = record});
    row.push_back({.keyId = orderId,
                   .text = core::DecimalFormatter({.floatDigits = 2, .keepTailZero = false, .withGroup = true})
                               .format(o.orderQty),
                   .width = headers[3].width,
                   .data = record});
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<TradeListAction> OrderDataBuilder::buildActionList(const theme::AppTheme& theme) {
  const theme::CustomColor& c = theme.color();
  // The buttons are market data, modify, cancel and detail.
  const l10n::L10n texts = l10n::L10n::of(nullptr);
  return {
      {texts.tradeTab_tableIcon1(), 0xE6E2, c.gold,
       [](QWidget*, const QString& keyId, const TradeListItem& item) { openQuote(keyId, item.order()); }},
      {texts.tradeChange(), 0xE6E1, c.steelBlue,
       [](QWidget*, const QString&, const TradeListItem& item) { modifyOrder(item); }},
      {texts.tradeCancel(), 0xE6E4, c.lightRed,
       [](QWidget* context, const QString&, const TradeListItem& item) {
         const TradeOrder* order = item.order();
         if (!order) return;
         async::spawn([context = QPointer<QWidget>(context), order = *order]() -> QCoro::Task<void> {
           QCoro::Task<void> dialogue = cancelOrder(context, order);
           co_await std::move(dialogue);
         });
       }},
      {texts.tradeTab_tableIcon4(), 0xE6E3, c.taupe,
       [](QWidget*, const QString& keyId, const TradeListItem&) { openDetail(keyId); }},
  };
}

std::vector<std::pair<QString, QString>> OrderDataBuilder::cancelRows(const TradeOrder& order,
                                                                      const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  const OrderType type = OrderTypeExtension::fromValue(order.orderType.value_or(QString()));
  const QString code = order.stockCode.value_or(QString());
  const bool isUs = core::SymbolUtils::market(code) == core::MarketType::us;
  const double remaining = order.orderQty.value_or(0) - order.filledQty.value_or(0);
  const bool grey = type == OrderType::G;

  QString side;
  if (order.orderSide == u"Buy") {
    side = grey ? texts.tradePage_buttonBuyTM() : texts.tradePage_buttonBuy();
  } else {
    side = grey ? texts.tradePage_buttonSellTM() : texts.tradePage_buttonSell();
  }
  QString name = order.stockName.value_or(QString());
  if (name.isEmpty() && !code.isEmpty()) {
    const quote::QuoteModelPtr quote = quote::CacheManager::shared().getQuoteModel(code);
    name = quotes::QuoteModelExt::getOrderDisplayName(*quote, nullptr, false)
               .value_or(quote::QuoteModelCValue::displayName(*quote));
  }
  QString session;
  if (isUs) {
    if (const auto s = core::usTradingSessionFromCode(order.tradingSessionId)) {
      session = UsTradingSessionExtensions::title(*s, context);
    }
  }
  QString amount = grouped(order.orderPrice.value_or(0) * remaining, 2, true);
  if (order.ccy && *order.ccy != u"null") amount = *order.ccy + u' ' + amount;

  std::vector<std::pair<QString, QString>> rows{
      {texts.tradeTab_account(), order.accountId.value_or(QString())},
      {texts.tradePage_rowItem2(), OrderTypeExtension::getDescription(type, context)},
      {texts.tradeTab_direction(), side},
      {texts.tradeTab_name(), name},
      {texts.tradePage_rowItem1(), code.toUpper()},
      {texts.tradePage_rowItem3(), plainNumber(order.orderPrice)},
      {texts.tradePage_rowItem4(), grouped(std::trunc(remaining), 0, false)},
  };
  if (isUs) rows.emplace_back(texts.tradePage_trading_session(), session);
  rows.emplace_back(texts.tradePage_rowItem5(), amount);
  rows.emplace_back(texts.tradeTab_deadline(), texts.tradeTab_this_date_only());
  return rows;
}

bool OrderDataBuilder::isCancelling(const QString& orderId) { return cancellingOrders().contains(orderId); }

QCoro::Task<void> OrderDataBuilder::cancelOrder(QWidget* context, TradeOrder order) {
  const QString orderId = order.orderId.value_or(QString());
  // One dialogue per order: a second activation (double click, Enter) while
  // this one runs would ask again and send a second cancellation.
  if (cancellingOrders().contains(orderId)) co_return;
  cancellingOrders().insert(orderId);
  const QPointer<QWidget> guard(context);
  const theme::AppTheme& theme = theme::AppTheme::of(context);
  const l10n::L10n texts = l10n::L10n::of(context);
  struct Release {
    QString id;
    ~Release() { cancellingOrders().remove(id); }
  } release{orderId};

  QWidget* content = cancelContent(order, theme, context);
  QCoro::Task<bool> asked = ui::ConsultDialog::showPopTips(guard, content, theme, texts.tradeTab_order_cancel_confirm(),
                                                            ui::PopTipsOptions{.okText = texts.tradeTab_confirm()});
  const bool confirmed = co_await std::move(asked);

  providers::TradeManager& manager = providers::TradeManager::shared();
  const std::shared_ptr<providers::Account> account = providers::TradeManager::currentAccount();
  if (!account) {
    ui::QORVLoading::showError(texts.marketTab_abnormal_account());
    co_return;
  }
  if (confirmed) {
    bool passed = true;
    if (account->biology2FA) {
      QCoro::Task<bool> secondFactor = TradeHelp::trade2FA(account);
      passed = co_await std::move(secondFactor);
    }
    if (passed) {
      ui::QORVLoading::show({.status = texts.tradeTab_try_cancel_order()});
      const double remaining = order.orderQty.value_or(0) - order.filledQty.value_or(0);
      app_core::QORVLog::debug(QStringLiteral("cancel order %1").arg(orderId));
      QCoro::Task<core::OrderResultInfo> sent = manager.requestCancelOrder(
          {.accountNo = order.accountId.value_or(QString()),
           .orderId = orderId,
           .orderPrice = order.orderPrice.value_or(0),
           .orderQty = remaining,
           .orderSide = order.orderSide.value_or(QString()),
           .stockCode = order.stockCode.value_or(QString())});
      const core::OrderResultInfo result = co_await std::move(sent);
      if (ui::QORVLoading::isShow()) ui::QORVLoading::dismiss();
      QCoro::Task<void> shown = showCancelOutcome(guard, result);
      co_await std::move(shown);
      QCoro::Task<void> reload = reloadLater();
      co_await std::move(reload);
    }
  }
  // Declined, second factor refused, or once more after a sent cancellation;
  // the trading state drops a reload that follows the last within 5 s.
  QCoro::Task<void> again = reloadLater();
  co_await std::move(again);
}

}  // namespace qorvi::module::trade
