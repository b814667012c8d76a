// What the line panes (MACD, KDJ, RSI, DMI, OBV, Williams %R) share: one
// record per visible candle that has the pane's result, the padded scale, the
// lines, the legend, and for KDJ and RSI level lines in place of a y axis.
// Each pane describes itself with a Spec.
#pragma once

#include "app/module/utils/kline_chart/component/renderer/stock_indicator_renderer.h"
#include "app/module/utils/kline_chart/model/kline_vo.h"

#include <array>
#include <functional>
#include <optional>

namespace qorvi::kline {

class LinePaneRenderer : public StockIndicatorRenderer {
public:
  // Up to four series per pane.
  using Values = std::array<double, 4>;

  struct Series {
    // Legend label, such as "DIF:" or " DEA:".
    QString label;
    // Line colour n, from 1.
    int color = 1;
  };

  // Dashed reference levels drawn instead of the grid's rows and y axis.
  struct Levels {
    std::array<int, 3> values;
    double labelSize = 12;
    // Gap between a label and the plot; none: the configured label padding.
    std::optional<double> gap;
  };

  struct Spec {
    // Replaces the legend title; empty keeps the pane's name.
    QString title;
    std::vector<Series> series;
    // The pane's record of a candle, none when it has none.
    std::function<std::optional<Values>(const KlineVO&)> read;
    // A candle gives points only when every series has a number.
    bool allOrNone = false;
    // Legend value of a candle without the record.
    double missingValue = 0;
    // Legend numbers with magnitude units (else three decimals, no unit).
    bool unitNumbers = false;
    // Spread padded by a tenth (0.1 when flat) instead of an eighth.
    bool macdRange = false;
    std::optional<Levels> levels;
    bool noSuffix = true;
  };

  LinePaneRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index, Spec spec);

  void prepare(QPainter& painter, QSizeF size) override;
  void drawElements(QPainter& painter) override;
  void fillTopText(std::vector<TextSpan>& spans) override;
  void renderGrid(QPainter& painter, QSizeF size) override;
  void renderYAxis(QPainter& painter, QSizeF size) override;

  [[nodiscard]] bool hasRange() const override { return _range.has_value(); }
  [[nodiscard]] double displayMaxValue() const override { return _range ? _range->displayMax : kNaN; }
  [[nodiscard]] double displayMinValue() const override { return _range ? _range->displayMin : kNaN; }
  [[nodiscard]] bool displayValueNoSuffix() const override { return _spec.noSuffix; }

  struct Entry {
    // The candle's slot in the window.
    int slot = 0;
    Values values{};
  };
  [[nodiscard]] const std::vector<Entry>& records() const { return _records; }

protected:
  [[nodiscard]] const Spec& spec() const { return _spec; }
  // The points of series `s`: the slot's centre at the value's height.
  [[nodiscard]] QPolygonF seriesPoints(std::size_t s, const std::function<bool(const Entry&)>& gives) const;
  void drawLevels(QPainter& painter);

private:
  Spec _spec;
  std::vector<Entry> _records;
  std::optional<PaneRange> _range;
};

}  // namespace qorvi::kline
