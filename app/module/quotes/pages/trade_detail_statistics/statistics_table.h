// The price-level table of the trade statistics screen as one painted list:
// the sections above it ride in the list as the block under a zero-high
// first row, the 37-px header row follows (its widget floats over it and
// stays at the top once scrolled there), then one row per price level,
// highest price first, and "没有更多了" under the last level.
//
// Row cells: the price tinted against the previous close, the bought, sold and
// total volumes, and the share cell: a bar of the level's bought, sold and
// neutral volumes whose length is the level's volume over the day's largest,
// with the level's share of the day in percent over it.
#pragma once

#include "app/module/utils/ticks/statistics/statistics_details.h"
#include "app/quote/data/quote_enums.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/select/select.h"

#include <QPointer>
#include <QWidget>
#include <vector>

namespace qorvi::table {
class GridView;
}

namespace qorvi::module::quotes {

// The four parts of a share bar in drawing order, as whole volumes.
struct ShareBarParts {
  double buy = 0;
  double sell = 0;
  double neutral = 0;
  double empty = 0;

  // Absent values count 0; each part rounded down to a whole volume.
  [[nodiscard]] static ShareBarParts of(const ticks::StatisticsDetails& level, double largestVolume);
  [[nodiscard]] double total() const { return buy + sell + neutral + empty; }
  // The widths of buy, sell, neutral and empty across `width`.
  [[nodiscard]] std::array<qreal, 4> widths(qreal width) const;
};

// "12.34%"; "0.00%" when absent.
[[nodiscard]] QString sharePercentText(const std::optional<double>& totalPercent);

class StatisticsTableRows final : public table::GridModel {
public:
  // The side paddings are empty columns.
  enum Column { leftPad, price, buy, sell, volume, share, rightPad, columns };
  static constexpr int kSectionsRow = 0;
  static constexpr int kHeaderRow = 1;
  static constexpr int kFirstLevelRow = 2;

  StatisticsTableRows(QString symbol, quote::MarketType market, const QWidget* context);

  // New levels: the largest volume and the formatted cells are made once here.
  void setLevels(std::vector<ticks::StatisticsDetails> levels);
  void setPreClose(double preClose) { _preClose = preClose; }
  [[nodiscard]] const std::vector<ticks::StatisticsDetails>& levels() const { return _levels; }
  [[nodiscard]] double largestVolume() const { return _largest; }
  [[nodiscard]] int levelOfRow(int row) const;
  [[nodiscard]] bool isNoMoreRow(int row) const;

  [[nodiscard]] int rowCount() const override;
  void cell(int row, int column, table::GridCell& out) const override;

  // The colour of a level's price against the previous close.
  [[nodiscard]] QColor priceColor(std::optional<double> price) const;

private:
  struct Texts {
    QString price, buy, sell, volume;
  };
  QString _symbol;
  quote::MarketType _market;
  const QWidget* _context;
  std::vector<ticks::StatisticsDetails> _levels;
  std::vector<Texts> _texts;
  double _largest = 0;
  double _preClose = 0;
};

// The table's header: "成交价", "主买", "主卖", "成交量" and the level-count
// selector, in the rows' columns.
class StatisticsTableHeader final : public QWidget {
  Q_OBJECT

public:
  StatisticsTableHeader(std::function<void(const ui::SelectItem&)> onLevelCount, QWidget* parent = nullptr);

  // The selected item of the level-count selector for a page size.
  [[nodiscard]] static ui::SelectItem levelCountItem(int pageSize);
  [[nodiscard]] static std::vector<ui::SelectItem> levelCountItems();
  void setPageSize(int pageSize);
  [[nodiscard]] ui::Select* levelSelect() const { return _select; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  ui::Select* _select;
};

// One entry of the level-count list: 80 wide, the label centred, the
// selected one highlighted, a hairline above every entry but the first.
[[nodiscard]] QWidget* makeLevelCountEntry(int index, const QString& label, bool selected);

// The widths of the table's columns in `width`: the first takes what the
// others leave.
[[nodiscard]] std::array<qreal, 5> statisticsColumnWidths(qreal width, const QWidget* context);

}  // namespace qorvi::module::quotes
