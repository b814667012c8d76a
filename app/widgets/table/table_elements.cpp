#include "app/widgets/table/table_elements.h"

#include "app/core/utils/formatter/number_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/widgets/painting/arrow.h"
#include "app_core/utils/string_utils.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/custom_font.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"
#include "app_theme/text_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace qorvi::table {

namespace {

// The watchlist mark of the house icon font.
constexpr char32_t kWatchlistMark = theme::glyph::watchlistMark;

QFont pixelFont(qreal pixelSize, int weight = 400) {
  QFont f;
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

QPointer<WatchlistMembership>& membershipSlot() {
  static QPointer<WatchlistMembership> slot;
  return slot;
}

using painting::paintArrow;

}  // namespace

ColumnSortType next(ColumnSortType type) {
  switch (type) {
    case ColumnSortType::DESC:
      return ColumnSortType::ASC;
    case ColumnSortType::ASC:
      return ColumnSortType::NONE;
    case ColumnSortType::NONE:
      return ColumnSortType::DESC;
  }
  return ColumnSortType::DESC;
}

void SortIcon::paint(QPainter& p, const QRectF& rect, const CellPaintState& state) const {
  const auto& s = state.styles->tableCell;
  const QRectF box(rect.center().x() - s.sortIconWidth / 2, rect.center().y() - s.sortIconHeight / 2, s.sortIconWidth,
                   s.sortIconHeight);
  const qreal a = s.sortArrowSize;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF upper(box.left(), box.center().y() - s.sortArrowGap / 2 - a, box.width(), a);
  const QRectF lower(box.left(), box.center().y() + s.sortArrowGap / 2, box.width(), a);
  paintArrow(p, upper, true, _direction == SortDirection::ascend ? s.sortActive : s.sortIdle);
  paintArrow(p, lower, false, _direction == SortDirection::descend ? s.sortActive : s.sortIdle);
  p.restore();
}

void ColumnHeader::paint(QPainter& p, const QRectF& rect, const CellPaintState& state) const {
  const auto& s = state.styles->tableCell;
  const QRectF inner = rect.marginsRemoved(_o.padding);
  const QFont font = (state.font ? state.font : &theme::AppTheme::instance().font())->remarks().font(p.font());
  const QFontMetricsF metrics(font);
  const qreal titleW = metrics.horizontalAdvance(_o.title);
  const qreal iconW = _o.sortable ? s.sortIconMargin + s.sortIconWidth : 0;
  const qreal total = std::min(inner.width(), titleW + iconW);
  qreal x = inner.left();
  if (_o.alignment & Qt::AlignRight) {
    x = inner.right() - total;
  } else if (_o.alignment & Qt::AlignHCenter) {
    x = inner.left() + (inner.width() - total) / 2;
  }
  p.save();
  p.setFont(font);
  p.setPen(s.headerFg);
  const QRectF titleBox(x, inner.top(), total - iconW, inner.height());
  p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(_o.title, Qt::ElideRight, titleBox.width()));
  p.restore();
  if (!_o.sortable) return;
  SortDirection dir = SortDirection::none;
  if (_o.sortType == ColumnSortType::DESC) dir = SortDirection::descend;
  if (_o.sortType == ColumnSortType::ASC) dir = SortDirection::ascend;
  SortIcon(dir).paint(p, QRectF(titleBox.right() + s.sortIconMargin, inner.top(), s.sortIconWidth, inner.height()), state);
}

int ColumnHeader::hitPart(const QRectF& rect, QPointF point) const {
  return _o.sortable && rect.contains(point) ? 0 : -1;
}

std::optional<Qt::CursorShape> ColumnHeader::cursor(int part) const {
  if (part == 0) return Qt::PointingHandCursor;
  return std::nullopt;
}

void ColumnHeader::click() const {
  if (!_o.sortable) return;
  if (_o.onTap) _o.onTap(_o.sortType);
  if (_o.onSort) _o.onSort(_o.sortType ? std::optional<ColumnSortType>(next(*_o.sortType)) : std::nullopt);
}

WatchlistMembership* watchlistMembership() { return membershipSlot().data(); }
void setWatchlistMembership(WatchlistMembership* membership) { membershipSlot() = membership; }

RowHeader::RowHeader(QString name, QString symbol, std::optional<QMarginsF> padding)
    : _name(app_core::toSBC(name)),
      _symbol(std::move(symbol)),
      _code(core::SymbolUtils::code(_symbol)),
      _padding(padding) {}

bool RowHeader::showsWatchlistMark() const {
  const auto* m = watchlistMembership();
  return m && m->contains(_symbol);
}

void RowHeader::paint(QPainter& p, const QRectF& rect, const CellPaintState& state) const {
  const auto& s = state.styles->tableCell;
  const QMarginsF padding = _padding.value_or(QMarginsF(s.rowHeaderPaddingLeft, 0, 0, 0));
  const QRectF inner = rect.marginsRemoved(padding);
  const QFont nameFont = pixelFont(s.nameTextPixelSize);
  const QFont codeFont = pixelFont(s.codeTextPixelSize, s.codeWeight);
  // Line height 1.0: each line is as high as its font size.
  const qreal badgeH = core::SymbolUtils::marketTagSize(_symbol).height();
  const qreal lineH = std::max<qreal>(badgeH, s.codeTextPixelSize);
  const qreal blockH = s.nameTextPixelSize + s.nameToCode + lineH;
  const qreal top = inner.top() + (inner.height() - blockH) / 2;
  if (_laid.width != inner.width() || _laid.nameFont != nameFont || _laid.codeFont != codeFont) {
    const QFontMetricsF nm(nameFont);
    const QFontMetricsF cm(codeFont);
    _laid = Laid{inner.width(), nameFont, codeFont, QStaticText(nm.elidedText(_name, Qt::ElideRight, inner.width())),
                 QStaticText(_code), nm.height(), cm.horizontalAdvance(_code), cm.height()};
    for (QStaticText* t : {&_laid.name, &_laid.code}) t->setTextFormat(Qt::PlainText);
    _laid.name.prepare(QTransform(), nameFont);
    _laid.code.prepare(QTransform(), codeFont);
  }
  p.save();
  p.setFont(nameFont);
  p.setPen(s.nameFg);
  // Each line centred in its own height, as a vertically centred text is.
  p.drawStaticText(QPointF(inner.left(), top + (s.nameTextPixelSize - _laid.nameHeight) / 2), _laid.name);
  const qreal lineTop = top + s.nameTextPixelSize + s.nameToCode;
  const QSizeF badge = core::SymbolUtils::marketTagSize(_symbol);
  core::SymbolUtils::paintMarketTag(p, QPointF(inner.left(), lineTop + (lineH - badge.height()) / 2), _symbol);
  qreal x = inner.left() + badge.width() + s.badgeToCode;
  p.setFont(codeFont);
  p.setPen(s.codeFg);
  p.drawStaticText(QPointF(x, lineTop + (lineH - _laid.codeHeight) / 2), _laid.code);
  x += _laid.codeWidth + s.codeToMark;
  if (showsWatchlistMark()) {
    theme::paintIconGlyph(p, QRectF(x, lineTop + (lineH - s.markPixelSize) / 2, s.markPixelSize, s.markPixelSize),
                          kWatchlistMark, s.markPixelSize, s.markFg);
  }
  p.restore();
}

void StringTableCell::paint(QPainter& p, const QRectF& rect, const CellPaintState& state) const {
  const QFont f = pixelFont(state.styles->tableCell.stringTextPixelSize);
  const QRectF inner = rect.marginsRemoved(_padding);
  p.save();
  p.setFont(f);
  p.setPen(_color);
  p.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, QFontMetricsF(f).elidedText(_text, Qt::ElideLeft, inner.width()));
  p.restore();
}

ValueTableCell::ValueTableCell(Options options) : _o(options) {
  core::FormatNumOptions f;
  f.percent = _o.percent;
  f.fractionDigits = _o.fractionDigits;
  f.largeShort = _o.largeShort;
  f.signPrefix = _o.signPrefix;
  f.thousands = true;
  f.hundredfoldValue = false;
  _text = core::formatNum(_o.value, f);
}

QColor ValueTableCell::color(const theme::CustomColor& palette) const {
  if (!_o.colorByValue) return palette.primaryText;
  return palette.raiseFall(_o.compareValue ? _o.compareValue : std::optional<double>(_o.value.value_or(0)));
}

void ValueTableCell::paint(QPainter& p, const QRectF& rect, const CellPaintState& state) const {
  const auto& s = state.styles->tableCell;
  const QFont f = pixelFont(s.valueTextPixelSize, s.valueWeight);
  const QRectF inner = rect.marginsRemoved(_o.padding);
  p.save();
  p.setFont(f);
  p.setPen(color(*state.palette));
  p.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, QFontMetricsF(f).elidedText(_text, Qt::ElideLeft, inner.width()));
  p.restore();
}

}  // namespace qorvi::table
