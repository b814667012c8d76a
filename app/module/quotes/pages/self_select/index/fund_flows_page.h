// The fund-flows panel: three equal columns (distribution pie, inflow and
// outflow bars, the day's fund-flow chart) split by 1-px lines, 252 high.
// Each column is 340 wide up to 1022 px, 512 beyond 1538, and grows evenly
// in between; below 1022 the row scrolls sideways. The row shows once the
// status view's load answered content.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class QScrollArea;

namespace qorvi::ui {
class StatusContainer;
}

namespace qorvi::module::quotes {

class FundFlowsViewModel;

// Sizes and colours of the panel's columns.
struct FundFlowsPanelStyle {
  int height = 252;
  int divider = 1;
  int minColumn = 340;
  int maxColumn = 512;
  int titlePixelSize = 13;
  qreal titleLeft = 16;
  qreal titleTop = 16;
  int chartBoxHeight = 210;
  qreal chartBoxInset = 16;
  qreal headerBottom = 6;
  int arrowPixelSize = 11;
  qreal arrowGap = 2;
  qreal headerRight = 12;
  QColor background;
  QColor titleFg;
  QColor linkFg;
  QColor dividerFg;

  [[nodiscard]] static FundFlowsPanelStyle of(const QWidget* context);
  // The 13-px title line of a column and where it ends.
  [[nodiscard]] QFont titleFont(const QWidget* context) const;
  [[nodiscard]] qreal titleBottom(const QWidget* context) const;
};

class FundFlowsPage final : public QWidget {
  Q_OBJECT

public:
  explicit FundFlowsPage(FundFlowsViewModel& model, QWidget* parent = nullptr);

  // The column width for an available width (not a number: the narrowest).
  [[nodiscard]] static int columnWidthFor(double width);
  [[nodiscard]] int lastWidth() const { return _lastWidth; }
  [[nodiscard]] int itemWidth() const { return _itemWidth; }
  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }
  [[nodiscard]] ui::StatusContainer* statusContainer() const { return _status; }
  // The row of the three columns while it shows; else null.
  [[nodiscard]] QWidget* row() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void _calculateItemWidth(int width);
  void layoutRow();

  FundFlowsViewModel& _model;
  QScrollArea* _scroll = nullptr;
  ui::StatusContainer* _status = nullptr;
  int _lastWidth = 0;
  int _itemWidth = 0;
};

}  // namespace qorvi::module::quotes
