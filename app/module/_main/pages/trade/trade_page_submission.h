// The trade page's order submission: the trade-login guard, the minimum-unit,
// position and purchasing-power notices, the confirmation, the second factor
// and exactly one request, then the page's follow-up. One submission runs at
// a time: a press (of either side) while one runs does nothing, so a double
// click or a held Enter cannot start a second confirmation or send twice.
// The order confirmed is the order sent: the draft is taken at the press.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/module/_main/pages/trade/trade_page_rules.h"
#include "app/providers/trade_manager.h"
#include "decimal/decimal.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <vector>

class QWidget;

namespace qorvi::module::main2::trade {

// What the page holds when a button is pressed.
struct OrderDraft {
  core::TradePageMode mode = core::TradePageMode::normal;
  bool sell = false;
  bool accountLoggedIn = false;
  bool secondFactor = false;  // the account's biometric second factor
  bool disabled = true;       // the validity rule of the last build
  QString symbol;
  core::MarketType market = core::MarketType::hk;
  core::CurrencyType currency = core::CurrencyType::HKD;
  QString accountText;  // alias, a space, account number
  // The account the confirmation shows (a modification's: its order's); the
  // order goes out only while it is the current one.
  QString accountNo;
  QString displayName;
  OrderType orderType = OrderType::ELO;
  Decimal price;
  qint64 quantity = 0;
  qint64 lotSize = 100;
  Decimal priceStep = Decimal::fromUnscaled(1, 2);
  int priceDecimals = 3;
  Decimal sellablePosition;
  Decimal purchasingPower;
  Decimal availableCash;
  // The order being modified (modify modes); missing figures are 0.
  QString orderId;
  Decimal orderQty;
  Decimal orderPrice;
  std::optional<Decimal> filledQty;
};

enum class SubmissionNotice { minPriceUnit, insufficientPosition, purchasingPowerLow, unifiedPurchasingPower };

enum class ConfirmationTone { text, rise, fall };

struct ConfirmationRow {
  QString title;
  QString value;
  QString note;
  ConfirmationTone tone = ConfirmationTone::text;
  bool accentNote = false;  // the note in the accent colour
};

struct OrderConfirmation {
  bool modify = false;
  std::vector<ConfirmationRow> rows;
};

enum class SubmissionResult { success, failure, unknown };

// What the page does once the answer is in.
struct SubmissionFollowUp {
  SubmissionResult result = SubmissionResult::failure;
  QString message;
  bool resetQuantityToLot = false;
  bool resetOrderTypeToElo = false;
  bool reloadPage = false;         // initPageData again
  bool selectOrdersTab = false;    // tab 2
  bool reloadTradeLater = false;   // initialCurrentTrade after 2 s
};

[[nodiscard]] SubmissionFollowUp followUpFor(const core::OrderResultInfo& result, core::TradePageMode mode,
                                             core::MarketType market);

// The confirmation's rows in their order (texts of `context`'s locale).
[[nodiscard]] OrderConfirmation confirmationFor(const OrderDraft& draft, bool overPosition,
                                                const QWidget* context = nullptr);

// What the submission asks of the page; the dialogs answer true on confirm.
class TradePageSubmissionHost {
public:
  virtual ~TradePageSubmissionHost() = default;
  virtual QCoro::Task<void> checkAccountStatus() = 0;
  virtual QCoro::Task<bool> confirmNotice(SubmissionNotice notice, QString text) = 0;
  virtual QCoro::Task<bool> confirmOrder(OrderConfirmation confirmation) = 0;
  virtual QCoro::Task<bool> secondFactor() = 0;
  virtual void setLoading(bool shown, bool modify) = 0;
  virtual QCoro::Task<core::OrderResultInfo> sendNewOrder(providers::NewOrderRequest request) = 0;
  virtual QCoro::Task<core::OrderResultInfo> sendModifyOrder(providers::ModifyOrderRequest request) = 0;
  // Shows the outcome and applies the follow-up; the latch opens after it.
  virtual void finish(const SubmissionFollowUp& followUp) = 0;
  [[nodiscard]] virtual const QWidget* textContext() const { return nullptr; }
};

class TradePageSubmission final {
public:
  explicit TradePageSubmission(TradePageSubmissionHost& host);
  ~TradePageSubmission();
  TradePageSubmission(const TradePageSubmission&) = delete;
  TradePageSubmission& operator=(const TradePageSubmission&) = delete;

  [[nodiscard]] bool isRunning() const { return *_running; }
  // Runs the whole submission for the draft; nothing when one is running.
  QCoro::Task<void> submit(OrderDraft draft);

private:
  TradePageSubmissionHost& _host;
  // Shared with a running submission, which outlives neither the page nor it.
  std::shared_ptr<bool> _running = std::make_shared<bool>(false);
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qorvi::module::main2::trade
