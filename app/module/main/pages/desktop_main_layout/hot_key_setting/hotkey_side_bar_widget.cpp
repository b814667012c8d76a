#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hotkey_side_bar_widget.h"

#include "app/config/statistic/main_event.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/settings_window.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::main {

namespace {

constexpr int kHotKeyPageIndex = 4;

QCoro::Task<void> openHotKeySettings() {
  try {
    QCoro::Task<void> showing = SettingsWindow::show(kHotKeyPageIndex);
    co_await std::move(showing);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("settings window not opened: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace

HotkeySideBarWidget::HotkeySideBarWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hotkeySideBarWidget"));
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  (void)theme::AppTheme::repaintOnChange(this);
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { update(); });
}

QSize HotkeySideBarWidget::sizeHint() const {
  const theme::HotKeySideBarStyle style;
  return {60, style.iconWidth + style.gap + style.labelPixelSize + 6};
}

void HotkeySideBarWidget::paintEvent(QPaintEvent*) {
  const theme::HotKeySideBarStyle& style = theme::AppTheme::of(this).styles().hotKeySideBar;
  const QColor color = _hovered ? style.hoverFg : style.fg;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(style.labelPixelSize);
  painter.setFont(font);
  const int labelHeight = painter.fontMetrics().height();
  const int total = style.iconWidth + style.gap + labelHeight;
  const int top = (height() - total) / 2;
  const QRectF icon((width() - style.iconWidth) / 2.0, top, style.iconWidth, style.iconWidth);
  theme::paintTintedSvg(painter, icon, kIcon, color);
  painter.setPen(color);
  painter.drawText(QRect(0, top + style.iconWidth + style.gap, width(), labelHeight), Qt::AlignCenter,
                   l10n::L10n::of(this).hotKeySideBar());
}

void HotkeySideBarWidget::enterEvent(QEnterEvent*) {
  _hovered = true;
  update();
}

void HotkeySideBarWidget::leaveEvent(QEvent*) {
  _hovered = false;
  update();
}

void HotkeySideBarWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  async::spawn(openHotKeySettings());
  (void)config::statistic::MainEvent::clickSideBarTab(QStringLiteral("setting")).report();
}

}  // namespace qorvi::module::main
