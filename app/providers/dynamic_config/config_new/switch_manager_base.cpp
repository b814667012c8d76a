#include "app/providers/dynamic_config/config_new/switch_manager_base.h"

#include "async/spawn.h"
#include "dynamic_config/dynamic_config_manager.h"
#include "dynamic_config/switch_processor.h"
#include "safe_convert/map_extensions.h"

namespace qorvi::providers {

SwitchManagerBase::SwitchManagerBase(QString configCode, dynamic_config::DynamicConfigManager* manager)
    : _configCode(std::move(configCode)) {
  dynamic_config::DynamicConfigManager& m = manager ? *manager : dynamic_config::DynamicConfigManager::shared();
  if (auto* processor = m.getProcessorAs<dynamic_config::SwitchProcessor>(_configCode)) {
    _data = processor->data();
    processor->listen(this, [this, processor] {
      _data = processor->data();
      notifyListeners();
    });
  }
}

Json SwitchManagerBase::sharedData() const { return Json{{"data", _data ? Json(*_data) : Json()}}; }

void SwitchManagerBase::onDataShared(const Json& data) {
  if (const std::optional<bool> on = safe_convert::getBoolOrNull(data, "data")) _data = *on;
}

}  // namespace qorvi::providers
