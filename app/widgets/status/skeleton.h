// Grey bars standing in for the rows of a list that is still loading: three
// text bars per row and, for picture rows, a block on the right.
#pragma once

#include <QRectF>
#include <QWidget>
#include <vector>

namespace qorvi::ui {

class Skeleton final : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal kBarHeight = 15;
  static constexpr qreal kBarGap = 10;
  static constexpr qreal kHorizontalMargin = 16;
  static constexpr qreal kVerticalMargin = 12;
  static constexpr QSizeF kBlock{120, 80};
  static constexpr qreal kRadius = 3;

  // `width`: the space the rows have.
  Skeleton(int count, bool withImage, qreal width, QWidget* parent = nullptr);

  // The width of the longest bar: the space less the margins (and the block).
  [[nodiscard]] qreal barWidth() const;
  // Every bar and block, top row first, in widget coordinates.
  [[nodiscard]] std::vector<QRectF> shapes() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] qreal rowHeight() const;

  int _count;
  bool _withImage;
  qreal _width;
};

}  // namespace qorvi::ui
