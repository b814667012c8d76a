#include "app/widgets/theme/theme_repaint.h"

#include "app_theme/app_theme.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::ui {

state::WatchHandle repaintTreeOnThemeChange(QWidget* root) {
  return theme::AppTheme::watch(root, [target = QPointer<QWidget>(root)](theme::AppTheme&) {
    if (!target) return;
    target->update();
    for (QWidget* w : target->findChildren<QWidget*>()) w->update();
  });
}

}  // namespace qorvi::ui
