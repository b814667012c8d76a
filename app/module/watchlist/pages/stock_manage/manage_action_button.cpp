#include "app/module/watchlist/pages/stock_manage/manage_action_button.h"

#include "app_theme/app_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::watchlist {

namespace {
constexpr int kCheckSide = 14;
constexpr int kBoxWidth = 100;
constexpr int kBoxHeight = 32;
constexpr int kBoxMargin = 10;
}  // namespace

void paintManageCheckBox(QPainter& p, const QRectF& box, bool checked, const QWidget* context) {
  const auto& c = theme::AppTheme::of(context).color();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(checked ? c.primary : c.tertiaryText, 1));
  p.setBrush(checked ? QBrush(c.primary) : QBrush(Qt::transparent));
  p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  if (checked) {
    p.setPen(QPen(c.buttonText, 1.5));
    const QPointF a(box.left() + 3, box.center().y()), b(box.left() + 6, box.bottom() - 3.5),
        c(box.right() - 3, box.top() + 3.5);
    QPainterPath tick(a);
    tick.lineTo(b);
    tick.lineTo(c);
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
  }
  p.restore();
}

ManageActionButton::ManageActionButton(QString key, QString text, Look look, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _look(look) {
  setObjectName(key);
  setAccessibleName(_text);
  setCursor(Qt::PointingHandCursor);
  if (_look == Look::boxed) setFixedSize(kBoxWidth + kBoxMargin, kBoxHeight);
}

void ManageActionButton::setEnabledAction(bool enabled, std::function<void()> action) {
  _enabled = enabled;
  _action = enabled ? std::move(action) : std::function<void()>{};
  update();
}

void ManageActionButton::click() {
  if (_enabled && _action) _action();
}

QSize ManageActionButton::sizeHint() const {
  if (_look == Look::boxed) return {kBoxWidth + kBoxMargin, kBoxHeight};
  QFont f = font();
  f.setPixelSize(15);
  const int text = QFontMetrics(f).horizontalAdvance(_text);
  return {text + (_look == Look::checkAll ? kCheckSide + 8 : 0) + 16, 46};
}

void ManageActionButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& c = theme::AppTheme::of(this).color();
  QFont f = font();
  if (_look == Look::boxed) {
    const QRectF box(kBoxMargin + 0.5, 0.5, kBoxWidth - 1, kBoxHeight - 1);
    if (_hovered && _enabled) {
      p.setPen(Qt::NoPen);
      p.setBrush(c.hoverBackground);
      p.drawRoundedRect(box, 4, 4);
    }
    p.setPen(QPen(c.secondaryDivider, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, 4, 4);
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(c.primaryText);
    p.drawText(box, Qt::AlignCenter, _text);
    return;
  }
  f.setPixelSize(15);
  p.setFont(f);
  if (_look == Look::checkAll) {
    const QRectF box(11, (height() - kCheckSide) / 2.0, kCheckSide, kCheckSide);
    paintManageCheckBox(p, box, _checked, this);
    p.setPen(c.primaryText);
    p.drawText(QRectF(box.right() + 8, 0, width() - box.right() - 8, height()), Qt::AlignVCenter | Qt::AlignLeft, _text);
    return;
  }
  QColor color = c.tertiaryText;
  if (_enabled) color = _primary ? c.primary : c.primaryText;
  p.setPen(color);
  p.drawText(rect().adjusted(0, 0, -16, 0), Qt::AlignVCenter | Qt::AlignRight, _text);
}

void ManageActionButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click();
}

void ManageActionButton::enterEvent(QEnterEvent*) { _hovered = true, update(); }
void ManageActionButton::leaveEvent(QEvent*) { _hovered = false, update(); }

}  // namespace qorvi::module::watchlist
