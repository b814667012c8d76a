// The split of an order the exchange refused as too large ("50900"): ask
// for a proposal, let the user confirm the legs, send them in one batch at
// the refused order's price and say what happened. A batch whose answer was
// lost, or that answers without its counts, may have placed legs: today's
// orders are reloaded, the user is told the outcome is unknown, and nothing
// is sent again.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class QWidget;

namespace qorvi::providers {
class TradeManager;
}

namespace qorvi::module::trade {

struct BatchSplitOrderSubmitResp;

enum class SplitOutcome {
  // The batch was answered: the panel clears its entries.
  submitted,
  // Nothing was placed (refused, declined, failed before sending).
  notPlaced,
  // Legs may have been placed; the panel keeps its entries.
  unknown,
};

class SplitOrderUtil final {
public:
  struct Args {
    // The panel the split is for; once it is gone the split shows nothing
    // more and sends nothing more.
    QWidget* context = nullptr;
    providers::TradeManager* tradeManager = nullptr;
    // The account the refused order was confirmed for (empty: the current one).
    QString accountNo;
    QString stockCode;
    // "Buy" or "Sell".
    QString orderSide;
    QString hKEXOrderType;
    qint64 orderQty = 0;
    // May be NaN.
    double amountPerHand = 0;
    double currentPrice = 0;
    QString loadingText;
  };

  // The toast of an answered batch: all placed (a success toast), some, or
  // none; nothing when a count is missing.
  struct BatchMessage {
    QString text;
    bool success = false;
  };
  [[nodiscard]] static std::optional<BatchMessage> batchMessage(const BatchSplitOrderSubmitResp& result,
                                                                const QWidget* context = nullptr);

  [[nodiscard]] static SplitOrderUtil& instance();

  // True when the batch was answered with its counts; never throws.
  [[nodiscard]] QCoro::Task<bool> split(Args args);
  [[nodiscard]] QCoro::Task<SplitOutcome> run(Args args);

private:
  SplitOrderUtil() = default;
};

}  // namespace qorvi::module::trade
