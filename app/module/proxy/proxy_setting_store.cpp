#include "app/module/proxy/proxy_setting_store.h"

namespace qorvi::proxy {

ProxySettingStore::ProxySettingStore(bool isOn, const ProxySettingsModel& record) : _seed(record), on(state(isOn)) {}

ProxySettingsModel ProxySettingStore::record() const {
  ProxySettingsModel model;
  model.autoConnect = autoConnect.value();
  model.type = type.value();
  model.address = address.value();
  model.port = port.value();
  model.username = username.value();
  model.password = password.value();
  return model;
}

}  // namespace qorvi::proxy
