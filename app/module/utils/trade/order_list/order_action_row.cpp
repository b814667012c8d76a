#include "app/module/utils/trade/order_list/order_action_row.h"

#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/on_fill_style.h"
#include "app_theme/order_list_style.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::module::trade::order_list {
namespace {

const theme::OrderListTableStyle& actionRowStyle() {
  static const theme::OrderListTableStyle s;
  return s;
}

}  // namespace

OrderActionRow::OrderActionRow(std::vector<Button> buttons, QWidget* parent)
    : QWidget(parent), _buttons(std::move(buttons)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setFixedHeight(sizeHint().height());
  theme::AppTheme::repaintOnChange(this);
}

QFont OrderActionRow::titleFont() const {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = actionRowStyle().actionTitlePx}).font(font());
}

QSize OrderActionRow::sizeHint() const {
  const theme::OrderListTableStyle& s = actionRowStyle();
  const qreal h = s.actionInset + s.actionCircle + s.actionGap + QFontMetricsF(titleFont()).height() + s.actionInset;
  return {360, static_cast<int>(std::ceil(h))};
}

qreal OrderActionRow::slotWidth(int index) const {
  const QFontMetricsF fm(titleFont());
  return std::max(actionRowStyle().actionCircle, fm.horizontalAdvance(_buttons[static_cast<std::size_t>(index)].title));
}

QRectF OrderActionRow::circleRect(int index) const {
  // Equal space before, between and after the buttons.
  const int n = static_cast<int>(_buttons.size());
  qreal used = 0;
  for (int i = 0; i < n; ++i) used += slotWidth(i);
  const qreal space = std::max<qreal>(0, (width() - used) / (n + 1));
  qreal x = space;
  for (int i = 0; i < index; ++i) x += slotWidth(i) + space;
  const qreal d = actionRowStyle().actionCircle;
  const qreal centre = x + slotWidth(index) / 2;
  return {centre - d / 2, actionRowStyle().actionInset, d, d};
}

QRectF OrderActionRow::titleRect(int index) const {
  const QRectF disc = circleRect(index);
  const qreal w = slotWidth(index);
  return {disc.center().x() - w / 2, disc.bottom() + actionRowStyle().actionGap, w, QFontMetricsF(titleFont()).height()};
}

int OrderActionRow::buttonAt(QPointF point) const {
  for (int i = 0; i < static_cast<int>(_buttons.size()); ++i) {
    if (circleRect(i).united(titleRect(i)).contains(point)) return i;
  }
  return -1;
}

QColor OrderActionRow::circleColor(int index) const {
  const Button& b = _buttons[static_cast<std::size_t>(index)];
  return b.enabled ? b.color : theme::OrderListColors::of(theme::AppTheme::of(this).color()).disabled;
}

void OrderActionRow::tap(int index) {
  if (index < 0 || index >= static_cast<int>(_buttons.size())) return;
  const Button& b = _buttons[static_cast<std::size_t>(index)];
  if (!b.enabled || !b.onTap) return;
  // The handler may close the row (and delete it) before it returns.
  const std::function<void()> onTap = b.onTap;
  onTap();
}

void OrderActionRow::mousePressEvent(QMouseEvent* event) {
  // Taken, so the release comes back here.
  event->setAccepted(event->button() == Qt::LeftButton);
}

void OrderActionRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  tap(buttonAt(event->position()));
}

void OrderActionRow::paintEvent(QPaintEvent*) {
  const theme::OrderListTableStyle& s = actionRowStyle();
  const theme::OrderListColors c = theme::OrderListColors::of(theme::AppTheme::of(this).color());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), c.pageBackground);
  p.fillRect(QRectF(0, height() - s.lineWidth, width(), s.lineWidth), c.line);
  p.setFont(titleFont());
  for (int i = 0; i < static_cast<int>(_buttons.size()); ++i) {
    const QRectF disc = circleRect(i);
    p.setPen(Qt::NoPen);
    p.setBrush(circleColor(i));
    p.drawEllipse(disc);
    theme::paintIconGlyph(p, disc, _buttons[static_cast<std::size_t>(i)].icon, s.actionIconPx,
                          theme::onFillStyle().ink);
    p.setPen(c.secondaryText);
    p.drawText(titleRect(i), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
               _buttons[static_cast<std::size_t>(i)].title);
  }
}

}  // namespace qorvi::module::trade::order_list
