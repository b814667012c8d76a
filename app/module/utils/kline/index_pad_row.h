// The strip the indicator pads share: one or two label rows side by side,
// with a thin divider between them, that scrolls sideways when it does not
// fit. The section pads frame it and set it in from the left; the small
// chart's pads only keep a side margin.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

class QScrollArea;

namespace qorvi::module::kline {

class ChartIndexSelect;

class IndexPadRow final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    bool framed = true;
    // The frame's width; none: as wide as the rows need, at most the room left.
    std::optional<qreal> frameWidth;
    // Side margin in screen-width units of the window (unframed strips).
    qreal screenMargin = 0;
    // The one row fills the strip (equal-width cells).
    bool fill = false;
  };

  // The rows become the strip's.
  IndexPadRow(Options options, std::vector<ChartIndexSelect*> rows, QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<ChartIndexSelect*>& rows() const { return _rows; }
  // Where the frame (or the unframed strip) sits.
  [[nodiscard]] QRectF frameRect() const;
  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  [[nodiscard]] int contentWidth() const;
  [[nodiscard]] qreal sideMargin() const;
  void place();

  Options _options;
  std::vector<ChartIndexSelect*> _rows;
  QScrollArea* _scroll;
  QWidget* _content;
};

}  // namespace qorvi::module::kline
