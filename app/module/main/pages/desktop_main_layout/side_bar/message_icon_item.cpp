#include "app/module/main/pages/desktop_main_layout/side_bar/message_icon_item.h"

#include "app/config/statistic/main_event.h"
#include "app/module/utils/base/message_center_window.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "app/widgets/controls/badge_icon.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app_theme/app_theme.h"
#include "app_theme/side_bar_icon_style.h"
#include "async/spawn.h"

#include <QMouseEvent>

namespace qorvi::module::main {

MessageIconItem::MessageIconItem(providers::MessageCenterViewModel& messages, QWidget* parent)
    : QWidget(parent), _messages(messages), _count(messages.unreadTotal()) {
  setObjectName(QStringLiteral("messageIconItem"));
  setCursor(Qt::PointingHandCursor);
  const theme::SideBarIconStyle s = theme::SideBarIconStyle::build(theme::AppTheme::of(this).color());
  _badge = new ui::BadgeIcon({.icon = ui::redirodoro::messages,
                              .count = _count,
                              .size = s.glyph,
                              .family = ui::kRedirodoroFamily},
                             this);
  // The whole entry is the tap area; the badge has none of its own.
  _badge->setAttribute(Qt::WA_TransparentForMouseEvents);
  const QSize hint = _badge->sizeHint();
  // Wide enough for the badge's reach on either side, so the icon stays centred.
  const int side = std::max(s.box, int(s.glyph) + 2 * ui::countBadgeReach().right());
  setFixedSize(side, std::max(s.box, hint.height()));
  _badge->setGeometry(rect());
  recolour();
  messages.listen(this, [this] { onCountsChanged(); });
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { recolour(); });
}

void MessageIconItem::onCountsChanged() {
  const int sum = _messages.unreadTotal();
  if (sum == _count) return;
  _count = sum;
  _badge->setCount(sum);
}

void MessageIconItem::recolour() {
  const theme::SideBarIconStyle s = theme::SideBarIconStyle::build(theme::AppTheme::of(this).color());
  _badge->setColor(_hovered ? s.messageHoverFg : s.messageFg);
}

void MessageIconItem::enterEvent(QEnterEvent*) {
  _hovered = true;
  recolour();
}

void MessageIconItem::leaveEvent(QEvent*) {
  _hovered = false;
  recolour();
}

void MessageIconItem::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  async::spawn(MessageCenterWindow::show());
  (void)config::statistic::MainEvent::clickSideBarTab(QStringLiteral("message_center")).report();
}

void MessageIconItem::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace qorvi::module::main
