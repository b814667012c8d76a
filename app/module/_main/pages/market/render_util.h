// The number formats and colours of every rank row of the Hong Kong tab, as
// painted cells: a row is laid out from these once per value change and
// painted from them on every frame.
#pragma once

#include <QColor>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace qorvi::table {
class CellElement;
}

namespace qorvi::module::main2::market {

// One line of text in a cell.
struct RankText {
  QString text;
  QColor color;
  int pixelSize = 15;
  int weight = 500;
  friend bool operator==(const RankText&, const RankText&) = default;
};

// One cell of a rank row: its lines (right-aligned unless told), or a painted
// element (the security's name cell). A cell with a width keeps it; the
// others share the rest by flex.
struct RankCell {
  std::vector<RankText> lines;
  std::shared_ptr<const table::CellElement> element;
  // What the element shows: an element of an equal key is kept (with what
  // it laid out) when the row renders again.
  QString elementKey;
  qreal flex = 1;
  qreal width = 0;
  bool alignLeft = false;
};

using RankRowContent = std::vector<RankCell>;

// Flat for none or 0, fall below 0, rise above, swapped by the user's reversal.
[[nodiscard]] QColor _raiseFallColor(const QWidget* context, std::optional<double> value);
// 3 decimals, no sign; "--" for none or NaN. In `color`, else by the change rate.
[[nodiscard]] RankText renderPrice(const QWidget* context, std::optional<double> price, std::optional<double> changeRate,
                                   std::optional<QColor> color = std::nullopt, std::optional<int> fontSize = std::nullopt);
// A rate already in percent with its sign: 1.23 → +1.23%; "--" for none.
[[nodiscard]] RankText renderChangeRate(const QWidget* context, std::optional<double> changeRate,
                                        std::optional<int> fontSize = std::nullopt);
// Price (15) over change rate (11), right-aligned.
[[nodiscard]] RankCell renderPriceChangeRate(const QWidget* context, std::optional<double> price,
                                             std::optional<double> changeRate,
                                             std::optional<QColor> priceColor = std::nullopt);
// The name cell (name, market tag, code, watchlist mark), two shares wide.
[[nodiscard]] RankCell renderStockName(const QString& name, const QString& symbol);

// The hot card's amount column: 万/亿/万亿 with 2 decimals; "--" for none.
[[nodiscard]] RankText renderAmount(const QWidget* context, std::optional<double> amount);
// The turnover rate in percent without a sign: 0.456 → 0.46%.
[[nodiscard]] RankText renderTurnoverRate(const QWidget* context, std::optional<double> rate);

// 0 when either is none or both are equal, 1 when `now` is greater, -1 else.
[[nodiscard]] int _compare(std::optional<double> now, std::optional<double> before);

}  // namespace qorvi::module::main2::market
