#include "app/module/main/pages/quote/components/filter_panel_parts.h"

#include "app_theme/app_theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::main {

using Style = FilterPanelStyle;

QFont filterPanelFont(int size, int weight) {
  QFont font;
  font.setPixelSize(size);
  font.setWeight(QFont::Weight(weight));
  return font;
}

FilterTapText::FilterTapText(QString text, Look look, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _look(look), _onTap(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setObjectName(_text);
  theme::AppTheme::repaintOnChange(this);
}

void FilterTapText::setAccent(bool accent) {
  if (_accent == accent) return;
  _accent = accent;
  update();
}

QSize FilterTapText::sizeHint() const {
  return {QFontMetrics(filterPanelFont(_size)).horizontalAdvance(_text) + 2 * Style::kInset, Style::kButtonHeight};
}

void FilterTapText::paintEvent(QPaintEvent*) {
  const auto& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor pen = _accent ? c.accentText : c.primaryText;
  if (_look == Look::outlined) {
    // The faint-line role: the dividers' colours vanish against the dark panel.
    p.setPen(c.remarksText);
    p.setBrush(c.panelBackground);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  } else if (_look == Look::filled) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.secondary);
    p.drawRoundedRect(rect(), 2, 2);
    pen = c.buttonText;
  }
  p.setFont(filterPanelFont(_size));
  p.setPen(pen);
  p.drawText(rect(), Qt::AlignCenter, _text);
}

void FilterTapText::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
}

FilterSectionTitle::FilterSectionTitle(QString title, QWidget* parent) : QWidget(parent), _title(std::move(title)) {
  setFixedHeight(Style::kTitleTop + Style::kTitleSize + 6 + Style::kTitleBottom);
  theme::AppTheme::repaintOnChange(this);
}

int FilterSectionTitle::titleRight() const {
  return Style::kInset + QFontMetrics(filterPanelFont(Style::kTitleSize, 900)).horizontalAdvance(_title);
}

void FilterSectionTitle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(filterPanelFont(Style::kTitleSize, 900));
  p.setPen(theme::AppTheme::of(this).color().primaryText);
  p.drawText(QRect(Style::kInset, Style::kTitleTop, width() - Style::kInset, height() - Style::kTitleTop - Style::kTitleBottom),
             Qt::AlignLeft | Qt::AlignVCenter, _title);
}

FilterExpandArrow::FilterExpandArrow(bool expanded, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)) {
  setProperty("expanded", expanded);
  setFixedSize(Style::kArrowSize, Style::kArrowSize);
  setCursor(Qt::PointingHandCursor);
}

void FilterExpandArrow::setExpanded(bool expanded) {
  if (this->expanded() == expanded) return;
  setProperty("expanded", expanded);
  update();
}

void FilterExpandArrow::paintEvent(QPaintEvent*) {
  const bool open = expanded();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(theme::AppTheme::of(this).color().secondaryText, 1.5));
  const qreal w = width(), h = height();
  const qreal top = open ? h * 0.65 : h * 0.35, tip = open ? h * 0.35 : h * 0.65;
  p.drawPolyline(QPolygonF({QPointF(w * 0.2, top), QPointF(w * 0.5, tip), QPointF(w * 0.8, top)}));
}

void FilterExpandArrow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && _onTap) _onTap();
}

FilterPanelDivider::FilterPanelDivider(std::function<void(int, bool)> onDrag, QWidget* parent)
    : QWidget(parent), _onDrag(std::move(onDrag)) {
  setFixedWidth(Style::kDivider);
  setCursor(Qt::SizeHorCursor);
  theme::AppTheme::repaintOnChange(this);
}

void FilterPanelDivider::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), theme::AppTheme::of(this).color().primaryDivider);
}

void FilterPanelDivider::mousePressEvent(QMouseEvent* event) {
  _startX = qRound(event->globalPosition().x());
  if (_onDrag) _onDrag(0, true);
}

void FilterPanelDivider::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  if (_onDrag) _onDrag(qRound(event->globalPosition().x()) - _startX, false);
}

}  // namespace qorvi::module::main
