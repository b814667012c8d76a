#include "app/module/_main/pages/trade/trade_page_submission.h"

#include "app/module/utils/base/trade_help.h"
#include "app/module/utils/trade/action/trade_action_rules.h"
#include "app/providers/l10n/l10n.h"
#include "app_core/utils/string_utils.h"

namespace qorvi::module::main2::trade {

using core::OrderResultInfo;
using core::TradePageMode;
namespace Rules = module::trade::TradeActionRules;

namespace {

// Opens the latch when the submission ends, however it ends.
class LatchRelease final {
public:
  explicit LatchRelease(std::shared_ptr<bool> running) : _running(std::move(running)) {}
  ~LatchRelease() { *_running = false; }
  LatchRelease(const LatchRelease&) = delete;
  LatchRelease& operator=(const LatchRelease&) = delete;

private:
  std::shared_ptr<bool> _running;
};

QString wholeQuantityText(const Decimal& value) { return QString::fromStdString(value.toStringAsFixed(0)); }

}  // namespace

SubmissionFollowUp followUpFor(const OrderResultInfo& result, TradePageMode mode, core::MarketType market) {
  SubmissionFollowUp followUp;
  followUp.message = result.msg.value_or(QString());
  const bool newOrder = !Rules::isModify(mode);
  if (result.isSuccess()) {
    followUp.result = SubmissionResult::success;
    followUp.resetQuantityToLot = true;
    followUp.resetOrderTypeToElo = market == core::MarketType::hk && !Rules::isGrey(mode);
    followUp.reloadPage = true;
  } else if (result.isOutcomeUnknown()) {
    // The order may stand at the broker: keep the fields, show today's orders
    // in every mode, and never send again.
    followUp.result = SubmissionResult::unknown;
    followUp.selectOrdersTab = true;
  } else {
    followUp.result = SubmissionResult::failure;
  }
  if (newOrder) {
    followUp.selectOrdersTab = true;
    followUp.reloadTradeLater = true;
  }
  return followUp;
}

OrderConfirmation confirmationFor(const OrderDraft& draft, bool overPosition, const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  const bool modify = Rules::isModify(draft.mode);
  OrderConfirmation confirmation;
  confirmation.modify = modify;
  auto& rows = confirmation.rows;
  rows.push_back({t.tradeTab_account(), draft.accountText, {}});
  rows.push_back({t.tradePage_rowItem2(), tables::OrderTypeExtension::getDescription(draft.orderType, context), {}});
  rows.push_back({t.tradeTab_direction(), TradeHelp::buySideText(draft.sell, draft.mode, context), {},
                  draft.sell ? ConfirmationTone::fall : ConfirmationTone::rise});
  rows.push_back({t.tradeTab_name(), app_core::toSBC(draft.displayName), {}});
  rows.push_back({t.tradePage_rowItem1(), draft.symbol.toUpper(), {}});
  rows.push_back({t.tradePage_rowItem3(), QString::fromStdString(draft.price.toStringAsFixed(draft.priceDecimals)), {}});
  ConfirmationRow quantity{t.tradePage_rowItem4(), QString::number(draft.quantity), {}};
  if (overPosition) {
    quantity.note = t.tradePage_over_max_position();
    quantity.accentNote = true;
  }
  rows.push_back(std::move(quantity));
  if (modify) {
    rows.push_back({t.tradePage_orderFilledNumber(), wholeQuantityText(draft.filledQty.value_or(Decimal())), {}});
  }
  rows.push_back({t.tradePage_rowItem5(), orderAmountText(draft.currency, draft.price, draft.quantity),
                  t.tradeTab_tips_transaction()});
  const bool partlyFilled = draft.filledQty && !draft.filledQty->isZero();
  rows.push_back({t.tradeTab_deadline(), t.tradeTab_this_date_only(),
                  partlyFilled ? t.tradeTab_tips_partial_warning() : QString()});
  return confirmation;
}

TradePageSubmission::TradePageSubmission(TradePageSubmissionHost& host) : _host(host) {}

TradePageSubmission::~TradePageSubmission() { *_alive = false; }

QCoro::Task<void> TradePageSubmission::submit(OrderDraft d) {
  // Set at the press, before anything is awaited.
  if (*_running) co_return;
  *_running = true;
  const LatchRelease release(_running);
  const std::shared_ptr<bool> alive = _alive;
  TradePageSubmissionHost& host = _host;
  const l10n::L10n t = l10n::L10n::of(host.textContext());
  const bool modify = Rules::isModify(d.mode);

  if (!d.accountLoggedIn) {
    co_await host.checkAccountStatus();
    co_return;
  }
  if (d.disabled) co_return;

  if (d.market == core::MarketType::hk && isOffPriceStep(d.price, d.priceStep)) {
    const QString lead = d.displayName + QStringLiteral("(") + d.symbol.toUpper() + QStringLiteral(")");
    QString text = t.tradePage_tips_content_min_price_unit(lead, d.priceStep.toDouble(), d.price.toDouble());
    if (!co_await host.confirmNotice(SubmissionNotice::minPriceUnit, std::move(text)) || !*alive) co_return;
  }

  bool overPosition = false;
  if (d.sell) {
    const Decimal sellable =
        sellableQuantity(d.sellablePosition, modify, d.orderQty, d.filledQty.value_or(Decimal()));
    if (sellable < Decimal(d.quantity)) {
      if (!co_await host.confirmNotice(SubmissionNotice::insufficientPosition,
                                       t.tradePage_tips_content_insufficient_position()) ||
          !*alive)
        co_return;
      overPosition = true;
    }
  } else {
    Decimal cost = d.price * Decimal(d.quantity);
    if (modify) cost -= d.orderQty * d.orderPrice;
    switch (buyNoticeFor(cost, d.purchasingPower, d.availableCash)) {
      case BuyNotice::purchasingPowerLow:
        if (!co_await host.confirmNotice(SubmissionNotice::purchasingPowerLow,
                                         t.tradePage_tips_content_purchasing_power_low()) ||
            !*alive)
          co_return;
        break;
      case BuyNotice::unifiedPurchasingPower:
        if (!co_await host.confirmNotice(SubmissionNotice::unifiedPurchasingPower,
                                         t.tradePage_tips_content_insufficient_funds()) ||
            !*alive)
          co_return;
        break;
      case BuyNotice::none: break;
    }
  }

  if (!co_await host.confirmOrder(confirmationFor(d, overPosition, host.textContext())) || !*alive) co_return;
  if (!d.sell && d.secondFactor && (!co_await host.secondFactor() || !*alive)) co_return;
  if (modify && d.orderId.isEmpty()) co_return;
  // The account may have changed while a dialog was open: nothing is sent
  // for an account the user did not confirm.
  if (!d.accountNo.isEmpty()) {
    const providers::TradeManager::OrderAccount resolved = providers::TradeManager::confirmedAccount(
        d.accountNo, true, modify ? t.tradePage_modify_fail() : t.tradePage_tips_submit_order_failed());
    if (!resolved.account) {
      SubmissionFollowUp refused;
      refused.message = resolved.refusal.msg.value_or(QString());
      host.finish(refused);
      co_return;
    }
  }

  host.setLoading(true, modify);
  OrderResultInfo result;
  // Sent once; a lost answer comes back as "-3" and is never retried here.
  if (modify) {
    providers::ModifyOrderRequest request;
    request.accountNo = d.accountNo;
    request.orderId = d.orderId;
    request.orderQty = d.quantity;
    request.orderSide = d.sell ? QStringLiteral("Sell") : QStringLiteral("Buy");
    request.stockCode = d.symbol;
    request.orderPrice = wirePrice(d.price);
    result = co_await host.sendModifyOrder(std::move(request));
  } else {
    providers::NewOrderRequest request;
    request.accountNo = d.accountNo;
    request.hKEXOrderType = tables::OrderTypeExtension::value(d.orderType);
    request.orderQty = d.quantity;
    request.orderSide = d.sell ? QStringLiteral("Sell") : QStringLiteral("Buy");
    request.stockCode = d.symbol;
    request.amountPerHand = double(d.lotSize);
    request.orderPrice = wirePrice(d.price);
    result = co_await host.sendNewOrder(std::move(request));
  }
  if (!*alive) co_return;
  host.setLoading(false, modify);
  host.finish(followUpFor(result, d.mode, d.market));
}

}  // namespace qorvi::module::main2::trade
