// Grey bars standing in for the rows of a list that is still loading: three
// text bars per row and, for picture rows, a block on the right (the theme's
// skeleton style).
#pragma once

#include <QRectF>
#include <QWidget>
#include <vector>

namespace qorvi::ui {

class Skeleton final : public QWidget {
  Q_OBJECT

public:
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
