// What the proxy page edits: a copy of the engine's proxy state taken when
// the page is built. Only the confirm button hands it back to ProxyTool.
#pragma once

#include "app/module/proxy/proxy_setting_types.h"
#include "app/module/proxy/proxy_settings_model.h"
#include "app_core/view_model/store.h"

#include <optional>

namespace qorvi::proxy {

class ProxySettingStore final : public view_model::Store {
public:
  ProxySettingStore(bool on, const ProxySettingsModel& record);

  // The record the inputs describe now.
  [[nodiscard]] ProxySettingsModel record() const;

private:
  // Declared first: the values below start from it.
  ProxySettingsModel _seed;

public:
  view_model::ValueState<bool> on;
  view_model::ValueState<ProxyType> type = state(_seed.type);
  view_model::ValueState<QString> address = state(_seed.address);
  view_model::ValueState<QString> port = state(_seed.port);
  view_model::ValueState<QString> username = state(_seed.username);
  view_model::ValueState<QString> password = state(_seed.password);
  view_model::ValueState<bool> autoConnect = state(_seed.autoConnect);
  view_model::ValueState<bool> passwordShown = state(false);
  view_model::ValueState<ProxyTestStatus> testStatus = state(ProxyTestStatus::none);
  view_model::ValueState<std::optional<ProxySettingsModel>> recordUnderTest =
      state<std::optional<ProxySettingsModel>>(std::nullopt);
};

}  // namespace qorvi::proxy
