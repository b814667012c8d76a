// The level badge of an order-book row: the level number in a colour on a
// small rounded square. Drawn once into a picture per screen density and
// blitted, since a full book paints eighty of them. Both the market book and
// the grey-market book place it as a cell element.
#pragma once

#include "app/widgets/table/grid_cell.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <memory>
#include <vector>

namespace qorvi::module::handicap {

class BadgeElement final : public table::CellElement {
public:
  struct Look {
    QColor fill;
    qreal size = 14;
    qreal radius = 2;
    int pixelSize = 10;
    QColor text;
    friend bool operator==(const Look&, const Look&) = default;
  };

  BadgeElement(int level, Look look);
  void paint(QPainter& p, const QRectF& rect, const table::CellPaintState&) const override;
  [[nodiscard]] const Look& look() const { return _look; }

private:
  void draw(qreal dpr) const;

  QString _text;
  Look _look;
  mutable QPixmap _picture;
};

// One badge per level, kept while its look holds: a row compared again finds
// the same element and repaints no badge.
class BadgeCache final {
public:
  // Null for a negative level.
  [[nodiscard]] std::shared_ptr<const BadgeElement> badge(int level, const BadgeElement::Look& look) const;

private:
  mutable std::vector<std::shared_ptr<const BadgeElement>> _badges;
};

}  // namespace qorvi::module::handicap
