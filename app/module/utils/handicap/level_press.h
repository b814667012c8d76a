// The press highlight of one part of an order-book row (a side's price or its
// statistics): the part's colour fades in under its texts while pressed and,
// the style's duration after the release (or after being held that long),
// fades out with an ease-out curve on the window's frame clock. The lists
// paint it from their row painter; one press at a time per book.
#pragma once

#include "clock/clock.h"

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <memory>

class QPainter;
class QWidget;

namespace qorvi::frame {
class Ticker;
}

namespace qorvi::table {
class GridView;
}

namespace qorvi::module::handicap {

class LevelPress final {
public:
  // `owner` gives the theme (highlight opacity and duration).
  LevelPress(QWidget* owner, clock::Clock& clock);
  ~LevelPress();

  // A press on `row` of `view`; `part` gives the x and width in the row.
  void press(table::GridView* view, int row, QRectF part, QColor color);
  // The press of `view` was released (a completed tap).
  void release(const table::GridView* view);
  // The highlight under the texts of `row` in `box`, if that row is lit.
  void paint(QPainter& p, const QRectF& box, const table::GridView* view, int row) const;
  // How lit the pressed part is now, 0 … 1 (0 when none is).
  [[nodiscard]] double strength() const;
  [[nodiscard]] const table::GridView* view() const { return _view; }
  [[nodiscard]] int row() const { return _row; }
  [[nodiscard]] QColor color() const { return _color; }

private:
  void repaintRow() const;
  [[nodiscard]] qint64 holdMs() const;

  QWidget* _owner;
  clock::Clock& _clock;
  QPointer<table::GridView> _view;
  int _row = -1;
  QRectF _part;
  QColor _color;
  qint64 _pressedAt = 0;
  qint64 _releasedAt = -1;
  std::unique_ptr<frame::Ticker> _ticker;
};

}  // namespace qorvi::module::handicap
