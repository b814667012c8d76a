#include "app/providers/dynamic_config/config_new/common_switch_manager.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

namespace qorvi::providers {

CommonSwitchManager& CommonSwitchManager::forCode(const QString& code) {
  static QHash<QString, QPointer<CommonSwitchManager>> managers;
  QPointer<CommonSwitchManager>& manager = managers[code];
  if (!manager) {
    manager = new CommonSwitchManager(code, nullptr);
    manager->setParent(QCoreApplication::instance());
  }
  return *manager;
}

CommonSwitchManager& CommonSwitchManager::usTradeAfterTimeSwitch() {
  return forCode(QStringLiteral("usTradeAfterTimeSwitch"));
}

CommonSwitchManager::CommonSwitchManager(const QString& code, dynamic_config::DynamicConfigManager* manager)
    : SwitchManagerBase(code, manager) {
  async::spawn(initChangeNotifier());
}

}  // namespace qorvi::providers
