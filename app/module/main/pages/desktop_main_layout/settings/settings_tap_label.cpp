#include "app/module/main/pages/desktop_main_layout/settings/settings_tap_label.h"

#include <QMouseEvent>

namespace qorvi::module::main {

SettingsTapLabel::SettingsTapLabel(const QString& text, std::function<void()> onTap, QWidget* parent)
    : QLabel(text, parent), _onTap(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setTextInteractionFlags(Qt::NoTextInteraction);
}

void SettingsTapLabel::tap() {
  if (_onTap) _onTap();
}

void SettingsTapLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

}  // namespace qorvi::module::main
