#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar_item.h"

#include "app/config/settings.h"
#include "app/core/controller/web_window_host.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/settings_window.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/side_bar_icon_style.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::main {

namespace {

QCoro::Task<void> openCustomerServiceTask() {
  controller::WebWindowRequest request;
  request.size = QSize(700, 730);
  request.url = config::Settings::onlineCustomerUrl();
  request.tag = QStringLiteral("Customer");
  try {
    co_await controller::openWebWindow(std::move(request));
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("customer service window failed to open: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace

SideBarItem::SideBarItem(char32_t icon, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _icon(icon), _onTap(std::move(onTap)) {
  const int box = theme::SideBarIconStyle{}.box;
  setFixedSize(box, box);
  setCursor(Qt::PointingHandCursor);
}

QSize SideBarItem::sizeHint() const {
  const int box = theme::SideBarIconStyle{}.box;
  return {box, box};
}

void SideBarItem::paintEvent(QPaintEvent*) {
  const theme::SideBarIconStyle s = theme::SideBarIconStyle::build(theme::AppTheme::of(this).color());
  QPainter p(this);
  ui::paintRedirodoroGlyph(p, rect(), _icon, s.glyph, _hovered ? s.hoverFg : s.fg);
}

void SideBarItem::enterEvent(QEnterEvent*) {
  _hovered = true;
  update();
}

void SideBarItem::leaveEvent(QEvent*) {
  _hovered = false;
  update();
}

void SideBarItem::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
}

void SideBarItem::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void SideBarEntries::openCustomerService() { async::spawn(openCustomerServiceTask()); }

void SideBarEntries::openSettings() { async::spawn(SettingsWindow::show(1)); }

}  // namespace qorvi::module::main
