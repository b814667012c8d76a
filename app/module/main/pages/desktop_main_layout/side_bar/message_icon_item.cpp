#include "app/module/main/pages/desktop_main_layout/side_bar/message_icon_item.h"

#include "app/config/statistic/main_event.h"
#include "app/module/utils/base/message_center_window.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "app/widgets/controls/badge_icon.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::main {

namespace {

struct MessageIconStyle {
  int box = 30;
  qreal glyph = 24;
};
constexpr MessageIconStyle kStyle;

}  // namespace

MessageIconItem::MessageIconItem(providers::MessageCenterViewModel& messages, QWidget* parent)
    : QWidget(parent), _messages(messages), _count(messages.unreadTotal()) {
  setObjectName(QStringLiteral("messageIconItem"));
  setFixedSize(kStyle.box, kStyle.box);
  setCursor(Qt::PointingHandCursor);
  messages.listen(this, [this] { onCountsChanged(); });
}

void MessageIconItem::onCountsChanged() {
  const int sum = _messages.unreadTotal();
  if (sum == _count) return;
  _count = sum;
  update();
}

void MessageIconItem::paintEvent(QPaintEvent*) {
  const theme::CustomColor& palette = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF icon(QRectF(rect()).center() - QPointF(kStyle.glyph / 2, kStyle.glyph / 2),
                    QSizeF(kStyle.glyph, kStyle.glyph));
  ui::paintRedirodoroGlyph(p, icon, ui::redirodoro::messages, kStyle.glyph,
                           _hovered ? palette.primaryText : palette.secondaryText);
  ui::paintCountBadge(p, icon, _count);
}

void MessageIconItem::enterEvent(QEnterEvent*) {
  _hovered = true;
  update();
}

void MessageIconItem::leaveEvent(QEvent*) {
  _hovered = false;
  update();
}

void MessageIconItem::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  async::spawn(MessageCenterWindow::show());
  (void)config::statistic::MainEvent::clickSideBarTab(QStringLiteral("message_center")).report();
}

void MessageIconItem::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace qorvi::module::main
