#include "app/module/_main/pages/market/hk_card_frame.h"

#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/market_page_style.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::main2::market {

namespace {

const theme::HkTabStyle& tabStyle() {
  static const theme::HkTabStyle s;
  return s;
}

}  // namespace

HkCardFrame::HkCardFrame(QString title, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("hkCardFrame"));
  _column = new QVBoxLayout(this);
  _column->setContentsMargins(0, tabStyle().cardGap + headerHeight(), 0, 0);
  _column->setSpacing(0);
  theme::AppTheme::repaintOnChange(this);
}

void HkCardFrame::addContent(QWidget* content, int stretch) {
  content->setParent(this);
  _column->addWidget(content, stretch);
}

void HkCardFrame::setTitle(QString title) {
  _title = std::move(title);
  update(headerRect());
}

QFont HkCardFrame::titleFont() const {
  QFont f = font();
  f.setPixelSize(int(std::lround(tabStyle().cardTitlePx)));
  f.setWeight(QFont::Bold);
  return f;
}

int HkCardFrame::headerHeight() const {
  const theme::HkTabStyle& s = tabStyle();
  const qreal line = std::max(QFontMetricsF(titleFont()).height(), s.cardArrowPx);
  return int(std::ceil(line + 2 * s.cardHeaderPadding + s.cardLine));
}

QRect HkCardFrame::headerRect() const { return {0, tabStyle().cardGap, width(), headerHeight()}; }

void HkCardFrame::tapHeader() {
  if (_onTap) _onTap();
}

void HkCardFrame::paintEvent(QPaintEvent*) {
  const theme::HkTabStyle& s = tabStyle();
  const theme::CustomColor& palette = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRect(0, s.cardGap, width(), height() - s.cardGap), palette.contentBackground);
  const QRectF header = headerRect();
  p.fillRect(QRectF(header.left(), header.bottom() + 1 - s.cardLine, header.width(), s.cardLine),
             palette.primaryDivider);
  const QRectF inner = header.adjusted(s.cardHeaderPadding, s.cardHeaderPadding, -s.cardHeaderPadding,
                                       -s.cardHeaderPadding - s.cardLine);
  p.setFont(titleFont());
  p.setPen(palette.primaryText);
  p.drawText(inner.adjusted(0, 0, -s.cardArrowPx, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _title);
  const QRectF arrow(inner.right() - s.cardArrowPx, inner.center().y() - s.cardArrowPx / 2, s.cardArrowPx,
                     s.cardArrowPx);
  theme::paintIconGlyph(p, arrow, theme::glyph::forward, s.cardArrowPx, palette.secondaryText);
}

void HkCardFrame::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton && headerRect().contains(event->position().toPoint());
  if (_pressed) event->accept();
}

void HkCardFrame::mouseReleaseEvent(QMouseEvent* event) {
  const bool tap = _pressed && headerRect().contains(event->position().toPoint());
  _pressed = false;
  if (tap) tapHeader();
}

}  // namespace qorvi::module::main2::market
