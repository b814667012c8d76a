#include "app/widgets/panel/section_header.h"

#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/section_header_style.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

namespace {

using Style = theme::SectionHeaderStyle;

QFont sized(QFont f, qreal pixels) {
  f.setPixelSize(static_cast<int>(std::lround(pixels)));
  return f;
}

}  // namespace

SectionHeader::SectionHeader(QString title, QString subtitle, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _subtitle(std::move(subtitle)), _onTap(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

void SectionHeader::setTexts(QString title, QString subtitle) {
  _title = std::move(title);
  _subtitle = std::move(subtitle);
  updateGeometry();
  update();
}

SectionHeader::Layout SectionHeader::layout() const {
  const Style s;
  Layout l;
  l.band = QRectF(0, 0, width(), s.height);
  const qreal right = width() - s.horizontalPadding;
  l.arrow = QRectF(right - s.arrowSize, (s.height - s.arrowSize) / 2, s.arrowSize, s.arrowSize);
  const QFontMetricsF sub(sized(font(), s.subtitleSize));
  const qreal subWidth = _subtitle.isEmpty() ? 0 : sub.horizontalAdvance(_subtitle);
  l.subtitle = QRectF(l.arrow.left() - subWidth, 0, subWidth, s.height);
  const qreal titleWidth = std::max<qreal>(0, l.subtitle.left() - s.horizontalPadding);
  l.title = QRectF(s.horizontalPadding, 0, titleWidth, s.height);
  return l;
}

QSize SectionHeader::sizeHint() const {
  const Style s;
  const qreal title = QFontMetricsF(sized(font(), s.titleSize)).horizontalAdvance(_title);
  const qreal sub = QFontMetricsF(sized(font(), s.subtitleSize)).horizontalAdvance(_subtitle);
  return QSize(static_cast<int>(std::ceil(2 * s.horizontalPadding + title + sub + s.arrowSize)),
               static_cast<int>(s.height + s.bottomMargin));
}

QSize SectionHeader::minimumSizeHint() const {
  const Style s;
  return QSize(static_cast<int>(2 * s.horizontalPadding + s.arrowSize), static_cast<int>(s.height + s.bottomMargin));
}

void SectionHeader::paintEvent(QPaintEvent*) {
  const Style s = Style::build(theme::AppTheme::of(this).color());
  const Layout l = layout();
  QPainter p(this);
  p.fillRect(l.band, s.band);
  p.fillRect(QRectF(0, 0, width(), s.lineWidth), s.line);
  p.fillRect(QRectF(0, l.band.bottom() - s.lineWidth, width(), s.lineWidth), s.line);

  const QFont titleFont = sized(font(), s.titleSize);
  p.setFont(titleFont);
  p.setPen(s.title);
  p.drawText(l.title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             QFontMetricsF(titleFont).elidedText(_title, Qt::ElideRight, l.title.width()));
  if (!_subtitle.isEmpty()) {
    p.setFont(sized(font(), s.subtitleSize));
    p.setPen(s.subtitle);
    p.drawText(l.subtitle, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, _subtitle);
  }
  theme::paintIconGlyph(p, l.arrow, s.arrowGlyph, s.arrowSize, s.subtitle);
}

void SectionHeader::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void SectionHeader::mouseReleaseEvent(QMouseEvent* event) {
  const bool tap = _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  _pressed = false;
  event->accept();
  if (tap && _onTap) _onTap();
}

}  // namespace qorvi::ui
