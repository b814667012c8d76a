#include "app/providers/dynamic_config/config_new/captcha_switch_manager.h"

#include <QCoreApplication>
#include <QPointer>

namespace qorvi::providers {

CaptchaSwitchManager& CaptchaSwitchManager::shared() {
  // Owned by the application object, so it goes before Qt does.
  static QPointer<CaptchaSwitchManager> manager;
  if (!manager) {
    manager = new CaptchaSwitchManager;
    manager->setParent(QCoreApplication::instance());
  }
  return *manager;
}

CaptchaSwitchManager::CaptchaSwitchManager(dynamic_config::DynamicConfigManager* manager)
    : SwitchManagerBase(kHandle, manager) {
  async::spawn(initChangeNotifier());
}

}  // namespace qorvi::providers
