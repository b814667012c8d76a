// What a table cell shows, as a value the row model fills in: plain text, a
// number (text set for figures), an icon-font glyph, a tinted SVG, or a
// painted element of its own (headers, security names, sort arrows). Cells
// are never widgets. An element may declare hit parts, each with its cursor;
// the view reports the part under the pointer and paints the element hovered.
#pragma once

#include <QColor>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

class QPainter;

namespace qorvi::theme {
class CustomColor;
class CustomFont;
struct Styles;
}  // namespace qorvi::theme

namespace qorvi::table {

// What an element paints with besides its rectangle.
struct CellPaintState {
  const theme::CustomColor* palette = nullptr;
  const theme::Styles* styles = nullptr;
  const theme::CustomFont* font = nullptr;
  bool rowHovered = false;
  bool rowSelected = false;
  // The element's part under the pointer; -1: none.
  int hoveredPart = -1;
  bool pressed = false;
  // Progress (0–1) of the row's pulse (GridView::pulseRow); negative: none.
  double pulse = -1;
};

class CellElement {
public:
  virtual ~CellElement() = default;
  virtual void paint(QPainter& painter, const QRectF& rect, const CellPaintState& state) const = 0;
  // The part at `point` of the element painted in `rect`; -1: none.
  [[nodiscard]] virtual int hitPart(const QRectF& rect, QPointF point) const {
    (void)rect;
    (void)point;
    return -1;
  }
  // The cursor over `part`; none: the row's cursor.
  [[nodiscard]] virtual std::optional<Qt::CursorShape> cursor(int part) const {
    (void)part;
    return std::nullopt;
  }
  // The height the element needs at `width` (measured rows).
  [[nodiscard]] virtual qreal measureHeight(qreal width, const theme::Styles& styles) const {
    (void)width;
    (void)styles;
    return 0;
  }
};

struct GridCell {
  enum class Kind : unsigned char { empty, text, number, glyph, svg, element };

  Kind kind = Kind::empty;
  QString text;  // text and number; the SVG's path for svg
  QColor color;
  qreal pixelSize = 14;
  int weight = 400;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  QMarginsF padding;
  char32_t glyph = 0;
  // Glyph and SVG: the box of the drawing (0: pixelSize).
  qreal iconSize = 0;
  std::shared_ptr<const CellElement> element;

  void clear() { *this = GridCell(); }
  static GridCell ofText(QString text, QColor color, qreal pixelSize, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                         QMarginsF padding = {}, int weight = 400);
  static GridCell ofNumber(QString text, QColor color, qreal pixelSize, QMarginsF padding = {}, int weight = 400);
  static GridCell ofGlyph(char32_t glyph, QColor color, qreal pixelSize, Qt::Alignment alignment = Qt::AlignCenter);
  static GridCell ofSvg(QString path, QColor color, qreal size, Qt::Alignment alignment = Qt::AlignCenter);
  static GridCell ofElement(std::shared_ptr<const CellElement> element);
};

// What lies under a point of a table.
struct GridHit {
  enum class Area : unsigned char { none, header, body, footer };

  Area area = Area::none;
  // Body row; -1 for the header and outside rows.
  int row = -1;
  int column = -1;
  // The element's hit part; -1: none.
  int part = -1;
  Qt::CursorShape cursor = Qt::ArrowCursor;

  [[nodiscard]] bool isRow() const { return area == Area::body && row >= 0; }
  friend bool operator==(const GridHit&, const GridHit&) = default;
};

}  // namespace qorvi::table
