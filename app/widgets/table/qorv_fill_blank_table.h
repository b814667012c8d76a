// A QorvTable that always fills its space: blank rows follow the data rows
// down to the bottom edge and blank 88-px columns follow the columns to the
// right edge, so zebra colours, lines and borders run through the whole area.
// What it shows is a pure function of the current configuration and its size,
// recomputed on every configuration change and every resize. Blank rows are
// never wrapped, never selected by the arrow keys and never report taps.
#pragma once

#include "app/widgets/table/qorv_table.h"

namespace qorvi::table {

class QorvFillBlankTable final : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal kBlankColumnWidth = 88;

  QorvFillBlankTable(QorvTableConfig config, TableController* controller = nullptr, QWidget* parent = nullptr,
                     clock::Clock& clock = clock::defaultClock());

  void setConfig(QorvTableConfig config);
  [[nodiscard]] const QorvTableConfig& config() const { return _config; }
  // The configuration the table shows (data and blank rows and columns).
  [[nodiscard]] const QorvTableConfig& fillTableConfig() const { return _table->config(); }
  [[nodiscard]] QorvTable* table() const { return _table; }

  // Rows and columns shown in a box of `size`.
  [[nodiscard]] static int showRows(const QorvTableConfig& config, qreal height);
  [[nodiscard]] static int blankColumns(const QorvTableConfig& config, qreal width);
  [[nodiscard]] static QorvTableConfig fill(const QorvTableConfig& config, QSizeF size);

Q_SIGNALS:
  void rowTapped(int row, int column);
  void rowDoubleTapped(int row, int column);
  void rowContextRequested(int row, int column, QPoint globalPos);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void recompute();

  QorvTableConfig _config;
  QorvTable* _table;
};

}  // namespace qorvi::table
