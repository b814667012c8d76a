#include "app/module/_main/pages/market/list_header.h"

#include "app_theme/app_theme.h"
#include "app_theme/market_rank_style.h"

#include <QFontMetricsF>
#include <QPainter>

namespace qorvi::module::main2::market {

namespace {

QFont headerFont(int pixelSize) {
  QFont f;
  f.setPixelSize(pixelSize);
  return f;
}

}  // namespace

ListHeader::ListHeader(std::vector<ListHeaderColumn> columns, std::optional<qreal> verticalPadding, QWidget* parent)
    : QWidget(parent), _columns(std::move(columns)), _verticalPadding(verticalPadding) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

void ListHeader::setColumns(std::vector<ListHeaderColumn> columns) {
  _columns = std::move(columns);
  updateGeometry();
  update();
}

qreal ListHeader::verticalPadding() const {
  return _verticalPadding.value_or(theme::MarketRankStyle::of(this).headerPaddingVertical);
}

int ListHeader::pixelSizeOf(const ListHeaderColumn& column) const {
  return column.pixelSize.value_or(theme::MarketRankStyle::of(this).headerPixelSize);
}

QSize ListHeader::sizeHint() const {
  if (isEmptyBox()) return QSize(0, 0);
  int tallest = 0;
  for (const ListHeaderColumn& c : _columns) tallest = std::max(tallest, int(QFontMetricsF(headerFont(pixelSizeOf(c))).height()));
  return QSize(320, int(tallest + 2 * verticalPadding() + 1));
}

QSize ListHeader::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

std::vector<QRectF> ListHeader::titleRects() const {
  std::vector<QRectF> out;
  if (isEmptyBox()) return out;
  const theme::MarketRankStyle style = theme::MarketRankStyle::of(this);
  const QRectF inner = QRectF(rect()).adjusted(style.headerPaddingHorizontal, verticalPadding(), -style.headerPaddingHorizontal,
                                               -verticalPadding());
  qreal fixed = 0;
  for (std::size_t i = 2; i < _columns.size(); ++i) fixed += _columns[i].width;
  const qreal second = QFontMetricsF(headerFont(pixelSizeOf(_columns[1]))).horizontalAdvance(_columns[1].title);
  const qreal first = std::max<qreal>(0, inner.width() - fixed - second);
  qreal x = inner.left();
  out.emplace_back(x, inner.top(), first, inner.height());
  x += first;
  out.emplace_back(x, inner.top(), second, inner.height());
  x += second;
  for (std::size_t i = 2; i < _columns.size(); ++i) {
    out.emplace_back(x, inner.top(), _columns[i].width, inner.height());
    x += _columns[i].width;
  }
  return out;
}

void ListHeader::paintEvent(QPaintEvent*) {
  if (isEmptyBox()) return;
  const theme::MarketRankStyle style = theme::MarketRankStyle::of(this);
  QPainter p(this);
  const std::vector<QRectF> rects = titleRects();
  p.setPen(style.headerText);
  for (std::size_t i = 0; i < _columns.size(); ++i) {
    const QFont f = headerFont(pixelSizeOf(_columns[i]));
    p.setFont(f);
    const Qt::Alignment align = (i < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    p.drawText(rects[i], align, QFontMetricsF(f).elidedText(_columns[i].title, Qt::ElideRight, rects[i].width() + 1));
  }
  p.setPen(QPen(style.divider, style.dividerWidth));
  const qreal y = height() - style.dividerWidth / 2;
  p.drawLine(QPointF(0, y), QPointF(width(), y));
}

}  // namespace qorvi::module::main2::market
