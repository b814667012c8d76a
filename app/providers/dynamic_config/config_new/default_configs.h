// The built-in content of the application's configuration items: what each
// item shows on a fresh installation without network, and whenever the
// server omits or spoils it.
#pragma once

#include "json/json.h"

namespace qorvi::config {
class DeploymentSettings;
}

namespace qorvi::providers {

// {"status": 0}: off.
[[nodiscard]] Json defaultSwitchConfig();
// The function centre's four groups, 26 entries.
[[nodiscard]] Json defaultFunctionList();
// The contact-us page, with the operator's contact details from the settings.
[[nodiscard]] Json defaultContactUsInfo(const config::DeploymentSettings& settings);

}  // namespace qorvi::providers
