// The page marks under the index carousel's cards: one short mark per page,
// the current page's narrower and in the accent colour, the others wider and
// muted; a change of page moves width and colour over a short animation.
#pragma once

#include "app_theme/index_slides_style.h"

#include <QWidget>

class QVariantAnimation;

namespace qorvi::module::market {

class PageMarks final : public QWidget {
  Q_OBJECT

public:
  explicit PageMarks(QWidget* parent = nullptr);

  void setPages(int count, int current);
  [[nodiscard]] int count() const { return _count; }
  [[nodiscard]] int current() const { return _current; }
  // Mark `index` as drawn now (for the animation's end: its final rect).
  [[nodiscard]] QRectF markRect(int index) const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] qreal widthOf(int index) const;

  theme::IndexSlidesStyle _style;
  int _count = 0;
  int _current = 0;
  int _previous = 0;
  QVariantAnimation* _animation;
};

}  // namespace qorvi::module::market
