#include "app/module/launch_manager/launch_popup.h"

namespace qorvi::module {

int launchPopupPriority(const QString& type) {
  if (type == u"landing") return LaunchPopup::kLandingPriority;
  if (type == u"splash") return LaunchPopup::kSplashPriority;
  if (type == u"upgrade") return LaunchPopup::kUpgradePriority;
  return LaunchPopup::kActivityPriority;
}

LaunchPopup::LaunchPopup(QString type, Kind kind) : LaunchPopup(type, launchPopupPriority(type), kind) {}

LaunchPopup::LaunchPopup(QString type, int priority, Kind kind)
    : _type(std::move(type)), _priority(priority), _kind(kind) {}

QCoro::Task<void> LaunchPopup::handler(QWidget* context) {
  Q_UNUSED(context);
  co_return;
}

QWidget* LaunchPopup::buildPage(QWidget* parent) {
  Q_UNUSED(parent);
  return nullptr;
}

}  // namespace qorvi::module
