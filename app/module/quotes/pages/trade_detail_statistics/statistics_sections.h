// The part of the trade statistics screen above the price table: for US
// securities the trading-session and date selectors; the overview (average
// price, number of trades, total volume); the volume split into actively
// bought, actively sold and neutral with its legend and pie (a grey circle
// when the day has no split to show).
#pragma once

#include "app/module/utils/ticks/statistics/statistics_overview.h"
#include "app/module/utils/finance/charts/pie_chart.h"
#include "app/quote/data/quote_enums.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace qorvi::ui {
class Select;
}

namespace qorvi::module::quotes {

class StatisticsSections final : public QWidget {
  Q_OBJECT

public:
  // `periodSelect` and `dateSelect` are placed in the US row (US only).
  StatisticsSections(QString symbol, quote::MarketType market, ui::Select* periodSelect, ui::Select* dateSelect,
                     QWidget* parent = nullptr);

  void setOverview(const std::optional<ticks::StatisticsOverview>& overview);
  [[nodiscard]] const std::optional<ticks::StatisticsOverview>& overview() const { return _overview; }

  // Whether the overview has a split to draw as a pie (any volume other than
  // 0; an absent one counts as other than 0).
  [[nodiscard]] static bool hasSplit(const std::optional<ticks::StatisticsOverview>& overview);
  // The three slices' shares in percent: volume over the total (absent total 1).
  [[nodiscard]] static std::array<double, 3> splitShares(const ticks::StatisticsOverview& overview);
  // The three figures' texts as shown.
  [[nodiscard]] QStringList figureTexts() const;
  // The split's title: "手数统计" for Shenzhen, "股数统计" otherwise.
  [[nodiscard]] QString splitTitle() const;
  [[nodiscard]] finance::pie::PieChart* pie() const { return _pie; }
  [[nodiscard]] bool showsGreyCircle() const { return !_pie || _pie->isHidden(); }
  [[nodiscard]] QRectF pieRect() const;

  [[nodiscard]] QSize sizeHint() const override;
  // Places the selectors again (their labels changed).
  void placeSelectors() { place(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  [[nodiscard]] qreal usRowHeight() const;
  [[nodiscard]] qreal splitTop() const;
  void place();

  QString _symbol;
  quote::MarketType _market;
  QPointer<ui::Select> _periodSelect;
  QPointer<ui::Select> _dateSelect;
  std::optional<ticks::StatisticsOverview> _overview;
  finance::pie::PieChart* _pie = nullptr;
};

}  // namespace qorvi::module::quotes
