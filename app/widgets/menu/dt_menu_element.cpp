#include "app/widgets/menu/dt_menu_element.h"

#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace qorvi::menu {

namespace {

// The menu's own icon font; where it is missing the house font's tick and
// forward arrow (which have drawn stand-ins) take their place.
const QString kMenuFont = QStringLiteral("redirodoro");
constexpr char32_t kCheckGlyph = 59064;
constexpr char32_t kArrowGlyph = 58891;

void paintMenuGlyph(QPainter& p, const QRectF& box, char32_t glyph, char32_t standIn, qreal size,
                    const QColor& color) {
  if (theme::hasIconGlyph(glyph, kMenuFont)) {
    theme::paintIconGlyph(p, box, glyph, size, color, kMenuFont);
  } else {
    theme::paintIconGlyph(p, box, standIn, size, color);
  }
}

// A square of `side` at `left`, centred on the row's middle.
QRectF centredBox(qreal left, const QRectF& row, qreal side) {
  return QRectF(left, row.center().y() - side / 2, side, side);
}

}  // namespace

DTMenuElement::DTMenuElement(DTMenuHit id, const QRectF& rect, QString title, bool checkColumn, bool checked)
    : _id(id), _rect(rect), _title(std::move(title)), _checkColumn(checkColumn), _checked(checked) {}

DTMenuElement DTMenuElement::entry(int index, const DTMenuItem& item, const QRectF& rect, qreal devicePixelRatio) {
  DTMenuElement row({DTMenuHit::Part::entry, index, -1}, rect, item.title, item.checkColumn, item.isSelect);
  row._arrow = item.hasSubItems();
  if (item.iconConfig) {
    row._iconWidth = item.iconConfig->width;
    row._icon = item.iconConfig->createIcon(devicePixelRatio);
  }
  return row;
}

DTMenuElement DTMenuElement::subEntry(int parent, int index, const DTMenuSubItem& sub, const QRectF& rect) {
  return DTMenuElement({DTMenuHit::Part::subEntry, parent, index}, rect, sub.title, sub.checkColumn, sub.isSelect);
}

DTMenuHit DTMenuElement::hitTest(QPointF point) const { return _rect.contains(point) ? _id : DTMenuHit{}; }

const theme::MenuRowStyle& DTMenuElement::rowStyle(const theme::MenuStyle& style) const {
  return _id.part == DTMenuHit::Part::subEntry ? style.subEntry : style.entry;
}

void DTMenuElement::paint(QPainter& p, const theme::MenuStyle& st, bool highlighted) const {
  const theme::MenuRowStyle& row = rowStyle(st);
  const QRectF box = _rect.adjusted(row.margin, 0, -row.margin, 0);
  if (highlighted) {
    p.setPen(Qt::NoPen);
    p.setBrush(st.itemBgOver);
    p.drawRoundedRect(box, st.radius, st.radius);
  }
  qreal x = box.left() + row.padding;
  const qreal right = box.right() - row.padding;
  if (_checkColumn) {
    if (_checked) {
      paintMenuGlyph(p, centredBox(x, _rect, st.checkSize), kCheckGlyph, theme::glyph::tick, st.checkSize, st.itemFg);
    }
    x += st.checkSize + row.checkGap;
  }
  if (_iconWidth) {
    if (!_icon.isNull()) {
      p.drawPixmap(QPointF(x, _rect.center().y() - _icon.deviceIndependentSize().height() / 2), _icon);
    }
    x += *_iconWidth + st.iconGap;
  }
  x += row.titleGap;
  const QFont font = row.title.font();
  const QFontMetricsF metrics(font);
  const qreal arrowSpace = _arrow ? st.arrowGap + st.arrowSize : 0;
  const qreal available = std::max<qreal>(0, right - x - arrowSpace);
  const QString title = metrics.elidedText(_title, Qt::ElideRight, available);
  p.setFont(font);
  p.setPen(st.itemFg);
  p.drawText(QRectF(x, _rect.top(), available, _rect.height()), Qt::AlignLeft | Qt::AlignVCenter, title);
  if (_arrow) {
    const qreal titleWidth = std::min(available, metrics.horizontalAdvance(title));
    paintMenuGlyph(p, centredBox(x + titleWidth + st.arrowGap, _rect, st.arrowSize), kArrowGlyph,
                   theme::glyph::forward, st.arrowSize, st.itemFg);
  }
}

}  // namespace qorvi::menu
