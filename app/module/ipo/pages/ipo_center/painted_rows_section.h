// A list of painted rows as one section of the centre's sliver host: one
// canvas covering only the part in view paints the rows under it (the list
// lays out, paints and hit-tests; the canvas only hands on the pointer).
// Rows have a height of their own for the width; `top` and `bottom` add
// space before the first and after the last.
#pragma once

#include "app/widgets/sliver/sliver_scroll_view.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace qorvi::module::ipo {

class PaintedRowsSection final : public ui::SliverSection {
  Q_OBJECT

public:
  struct Delegate {
    std::function<int()> count;
    std::function<qreal(int row, qreal width)> height;
    // Paints row `row` in `box` (canvas coordinates); `hovered` while the
    // pointer is over it.
    std::function<void(QPainter& painter, const QRectF& box, int row, bool hovered)> paint;
    // A click released over the row it pressed, at `point` inside the row's box.
    std::function<void(int row, QPointF point)> tap;
    // The pointer over a row; none: the arrow.
    std::function<std::optional<Qt::CursorShape>(int row, QPointF point)> cursor;
    qreal top = 0;
    qreal bottom = 0;
  };

  explicit PaintedRowsSection(Delegate delegate, QObject* parent = nullptr);
  ~PaintedRowsSection() override;

  // The rows changed in count or height: measure again.
  void reset();
  // Their contents changed: paint again.
  void repaint();

  [[nodiscard]] int count() const { return int(_ends.size()); }
  // Row `row` in the section's coordinates.
  [[nodiscard]] QRectF rowRect(int row) const;
  // The row at `y` (section coordinates), -1 for none.
  [[nodiscard]] int rowAt(qreal y) const;
  [[nodiscard]] QWidget* canvas() const;
  // Rows painted since construction (tests, bench).
  [[nodiscard]] int paintedRows() const { return _painted; }

  [[nodiscard]] qreal extent(int width) override;
  void layout(QWidget* viewport, const ui::SliverConstraints& c) override;
  void detach() override;

private:
  class Canvas;
  void measure(qreal width);

  Delegate _d;
  QPointer<Canvas> _canvas;
  qreal _width = -1;
  std::vector<qreal> _ends;  // end of row i, after `top`
  qreal _offset = 0;         // section y of the canvas' top edge
  int _painted = 0;
};

}  // namespace qorvi::module::ipo
