// The paired bars of a capital distribution: the four inflow amounts by order
// size on the left (bars growing leftwards from the middle), the order-size
// labels in the middle, the four outflow amounts on the right (bars growing
// rightwards), each side's total under it. One painted widget; the items are
// worked out once from the record it is given.
#pragma once

#include "app/module/utils/quotes/utils/models.h"
#include "app/quote/models/capital_models.h"

#include <QRectF>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

class QPainter;

namespace qorvi::module::handicap {

// An amount in the record's unit with the pattern "0.00": ÷ 10^4 for
// `tenThousand`, ÷ 10^8 for `hundredMillion`.
[[nodiscard]] QString fundAmountText(double amount, quote::MoneyUnitEnum unit);

// One bar of one side, index 0 extra large … 3 small.
struct InOutflowItem {
  double value = 0;  // absolute amount
  double ratio = 0;  // value ÷ the side's largest value
  bool reversed = false;  // an outflow: the row reads bar, gap, amount
  quotes::ValueType valueType = quotes::ValueType::rise;
  int index = 0;
  quote::MoneyUnitEnum unit = quote::MoneyUnitEnum::tenThousand;

  [[nodiscard]] QString amountText() const { return fundAmountText(value, unit); }
  // The bar's share of its area: a ratio of 0, below 0 or not a number
  // shows the minimal sliver.
  [[nodiscard]] double shownRatio() const;
  // The bar's opacity by order size: 0.25, 0.5, 0.75, 1.0.
  [[nodiscard]] double opacity() const;
  [[nodiscard]] QColor barColor(const QWidget* context) const;
  // The bar inside `row` (the amount's width taken out).
  [[nodiscard]] QRectF barRect(const QRectF& row, const QWidget* context) const;
  void paint(QPainter& p, const QRectF& row, const QWidget* context) const;
};

// The four items of one side (`isIn`: inflows) of `model`: absent amounts
// count 0, all taken as absolute values; ratios against the side's largest.
[[nodiscard]] std::array<InOutflowItem, 4> generateFlowItems(const quote::CapitalDistributionModel& model, bool isIn);

// One order-size label of the middle column.
struct _Category {
  QString label;
  void paint(QPainter& p, const QRectF& box, const QWidget* context) const;
};

// A side's total: "流入: " or "流出: " and the amount in the rise or fall colour.
struct _Description {
  double total = 0;
  bool isIn = true;
  quote::MoneyUnitEnum unit = quote::MoneyUnitEnum::tenThousand;

  [[nodiscard]] QString labelText(const QWidget* context) const;
  [[nodiscard]] QString amountText() const { return fundAmountText(total, unit); }
  [[nodiscard]] QColor amountColor(const QWidget* context) const;
  // Against the right edge of `box` (inflow) or its left edge (outflow);
  // returns the text's left edge.
  qreal paint(QPainter& p, const QRectF& box, const QWidget* context) const;
};

class FundInOutflow final : public QWidget {
  Q_OBJECT

public:
  // Without a row height or height, the block's own defaults (34 and 218).
  explicit FundInOutflow(quote::CapitalDistributionModel model, std::optional<qreal> rowHeight = std::nullopt,
                         std::optional<qreal> height = std::nullopt, QWidget* parent = nullptr);

  [[nodiscard]] const quote::CapitalDistributionModel& model() const { return _model; }
  [[nodiscard]] qreal rowHeight() const { return _rowHeight; }
  [[nodiscard]] qreal columnHeight() const { return _height; }
  [[nodiscard]] const std::array<InOutflowItem, 4>& inFlowItems() const { return _inFlowItemList; }
  [[nodiscard]] const std::array<InOutflowItem, 4>& outFlowItems() const { return _outFlowItemList; }
  [[nodiscard]] _Description inDescription() const;
  [[nodiscard]] _Description outDescription() const;
  // The middle column's width and the two side columns, in widget pixels.
  [[nodiscard]] QRectF inColumn() const;
  [[nodiscard]] QRectF outColumn() const;
  [[nodiscard]] QRectF middleColumn() const;
  // Row `row` (0–4) of a column: `column` is inColumn(), outColumn() or middleColumn().
  [[nodiscard]] QRectF rowBox(const QRectF& column, int row) const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  quote::CapitalDistributionModel _model;
  qreal _rowHeight;
  qreal _height;
  std::array<InOutflowItem, 4> _inFlowItemList;
  std::array<InOutflowItem, 4> _outFlowItemList;
};

}  // namespace qorvi::module::handicap
