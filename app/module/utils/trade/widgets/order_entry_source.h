// What the price and quantity panel reads of the order-entry view model that
// places it: the market of its security, the order being modified, the
// buy/sell side (replayed to a new listener), the requests to focus the
// price, and the parts the order entry builds itself (the quick-quantity
// row, the US trading-session selector and the notes row). The order-entry
// view model implements it; the panel never reaches the view model directly.
#pragma once

#include "app/core/enums/trade_enums.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace qorvi::module::trade {

// What the quick-quantity row of a side is built for.
struct QuickAmountRequest {
  double price = 0;
  // Not a number while the lot size is unknown.
  double lotSize = 0;
  bool hotKeyEnable = false;
  // Receives the quantity of a chosen quick amount.
  std::function<void(double)> onAmountChange;
};

class OrderEntrySource : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

  [[nodiscard]] virtual bool isUsMarket() const = 0;
  // The `orderQty` of the order being modified; none when not modifying.
  [[nodiscard]] virtual std::optional<double> modifiedOrderQty() const = 0;
  // The side chosen last; none before the first choice. The panel reads it
  // when it starts, then follows sideChanged.
  [[nodiscard]] virtual std::optional<core::TradeBuySellDirection> side() const = 0;
  // Drops the highlight of the quick amount chosen last.
  virtual void clearQuickAmountHighlight() = 0;

  // The quick-quantity row of `side` (cash and maximum texts, fraction
  // choices, their hot keys), made as a child of `parent`.
  [[nodiscard]] virtual QWidget* buildQuickAmountRow(core::TradeBuySellDirection side, QuickAmountRequest request,
                                                     QWidget* parent) = 0;
  // Gives a row this source built the request's figures in place; false
  // (the panel builds a new row) when the row cannot take them.
  [[nodiscard]] virtual bool updateQuickAmountRow(QWidget* row, core::TradeBuySellDirection side,
                                                  QuickAmountRequest request) {
    (void)row;
    (void)side;
    (void)request;
    return false;
  }
  // The US trading-session selector.
  [[nodiscard]] virtual QWidget* buildUsTradingSessionSelector(QWidget* parent) = 0;
  // The notes row: label and value pairs in order.
  [[nodiscard]] virtual QWidget* buildAssetDescRow(const std::vector<std::pair<QString, QString>>& pairs,
                                                   QWidget* parent) = 0;

Q_SIGNALS:
  void sideChanged(core::TradeBuySellDirection side);
  // The price input should take the focus with its text selected.
  void priceFocusRequested();
  // A load replaced what the quick-quantity row computes with (another
  // symbol, fresh account figures): the row must take it at once.
  void quickAmountModelChanged();
};

}  // namespace qorvi::module::trade
