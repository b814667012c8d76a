// A switch item by its code, one instance per code for the whole engine. The
// application uses "usTradeAfterTimeSwitch": on, order entry's US session
// option ends at 19:45 and the trading-session page is told so.
#pragma once

#include "app/providers/dynamic_config/config_new/switch_manager_base.h"

namespace qorvi::providers {

class CommonSwitchManager final : public SwitchManagerBase {
public:
  // The instance for the code, made on the first request.
  [[nodiscard]] static CommonSwitchManager& forCode(const QString& code);
  [[nodiscard]] static CommonSwitchManager& usTradeAfterTimeSwitch();

  CommonSwitchManager(const QString& code, dynamic_config::DynamicConfigManager* manager);
  // The code is also the handle.
  [[nodiscard]] QString handle() const override { return configCode(); }
};

}  // namespace qorvi::providers
