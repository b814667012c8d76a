// One row of the stock position table: the trading state's position and its
// live figures. Getters read the snapshot first, then the broker's figures;
// quantities for sale, margin and the share of the market value are always
// the broker's.
//
// The snapshot is made when the row is made and again on every quote push of
// its security (refreshSnapshot), so a row that repaints shows the figures of
// its latest quote. Sort keys of the texts are made once per row.
//
// A row shares its data with its copies until one of them changes (the table
// copies every row into its shown list at each rebuild and sort).
#pragma once

#include "app/providers/trade_manager/trade_valuation.h"
#include "app/providers/trade_models/trade_items.h"

#include <QSharedDataPointer>
#include <QString>
#include <optional>

class QWidget;

namespace qorvi::providers {
class TradeManager;
}

namespace qorvi::module::tables {

class TradePositionModel final : public providers::TradeItemBase {
public:
  TradePositionModel(providers::TradePosition position, providers::PositionSnapshot snapshot);
  TradePositionModel(const TradePositionModel& other);
  TradePositionModel(TradePositionModel&& other) noexcept;
  TradePositionModel& operator=(const TradePositionModel& other);
  TradePositionModel& operator=(TradePositionModel&& other) noexcept;
  ~TradePositionModel();
  // The snapshot from the trading state's position calculator.
  [[nodiscard]] static TradePositionModel make(const providers::TradePosition& position,
                                               providers::TradeManager& trade);
  // The position's query of the calculator (quantity, cost, currency).
  [[nodiscard]] static providers::PositionSnapshot snapshotOf(const providers::TradePosition& position,
                                                              providers::TradeManager& trade);

  // A new quote of the row's security arrived; true when a figure changed.
  bool refreshSnapshot(providers::TradeManager& trade);
  void setSnapshot(providers::PositionSnapshot snapshot);

  [[nodiscard]] const providers::TradePosition& position() const;
  [[nodiscard]] const providers::PositionSnapshot& snapshot() const;

  // Snapshot symbol, else the stock code, else "--".
  [[nodiscard]] const QString& symbol() const;
  [[nodiscard]] const std::optional<QString>& name() const;
  [[nodiscard]] std::optional<double> close() const;
  [[nodiscard]] std::optional<double> mktValue() const;
  [[nodiscard]] std::optional<double> totalQty() const;
  [[nodiscard]] std::optional<double> avgPrice() const;
  [[nodiscard]] std::optional<double> profit() const;
  // In percent.
  [[nodiscard]] std::optional<double> profitRatio() const;
  [[nodiscard]] std::optional<double> todayProfit() const;
  [[nodiscard]] std::optional<double> todayProfitRatio() const;
  // Snapshot currency, else "--".
  [[nodiscard]] QString currencyStr() const;

  [[nodiscard]] QString mktValueStr() const;
  [[nodiscard]] QString profitStr() const;
  [[nodiscard]] QString todayProfitStr() const;
  [[nodiscard]] QString marginValueStr() const;
  [[nodiscard]] QString totalQtyStr() const;
  [[nodiscard]] QString tradeQtyStr() const;
  [[nodiscard]] QString closeStr() const;
  [[nodiscard]] QString avgPriceStr() const;
  [[nodiscard]] QString profitRatioStr() const;
  [[nodiscard]] QString todayProfitRatioStr() const;
  [[nodiscard]] QString mktValueRatioStr() const;
  [[nodiscard]] QString marginRatioStr() const;

  // The localised name of the symbol (read once, not followed), else the
  // snapshot name, else "--".
  [[nodiscard]] QString displayName(QWidget* context) const;

  // Lower-cased short pinyin of the symbol and of the snapshot name (empty
  // without a name): what the table sorts texts by.
  // Made at the first sort that needs them, then kept with the row.
  [[nodiscard]] const QString& symbolSortKey() const;
  [[nodiscard]] const QString& nameSortKey() const;

private:
  void takeSnapshot(providers::PositionSnapshot snapshot);

  struct Data;
  QSharedDataPointer<Data> d;
};

}  // namespace qorvi::module::tables
