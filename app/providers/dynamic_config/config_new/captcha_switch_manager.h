// "pcCaptchaSwitch": on selects the new captcha flow wherever a captcha is
// required; off or none the older captcha page.
#pragma once

#include "app/providers/dynamic_config/config_new/switch_manager_base.h"

namespace qorvi::providers {

class CaptchaSwitchManager final : public SwitchManagerBase {
public:
  inline static const QString kHandle = QStringLiteral("pcCaptchaSwitch");

  // The engine's instance, made on first use.
  [[nodiscard]] static CaptchaSwitchManager& shared();

  explicit CaptchaSwitchManager(dynamic_config::DynamicConfigManager* manager = nullptr);
  [[nodiscard]] QString handle() const override { return kHandle; }
};

}  // namespace qorvi::providers
