#include "app/module/proxy/proxy_setting_types.h"

#include "app/providers/l10n/l10n.h"
#include "app_theme/custom_color.h"

namespace qorvi::proxy {

QString ProxyTestStatusExtension::stringValue(ProxyTestStatus status, const l10n::L10n& texts) {
  switch (status) {
    case ProxyTestStatus::testing:
      return texts.proxy_test_status_testing();
    case ProxyTestStatus::success:
      return texts.proxy_test_status_success();
    case ProxyTestStatus::failure:
      return texts.proxy_test_status_failure();
    case ProxyTestStatus::none:
      break;
  }
  return {};
}

QColor ProxyTestStatusExtension::colorValue(ProxyTestStatus status, const theme::CustomColor& palette) {
  switch (status) {
    case ProxyTestStatus::success:
      return palette.lightGreen;
    case ProxyTestStatus::failure:
      return palette.lightRed;
    case ProxyTestStatus::none:
    case ProxyTestStatus::testing:
      break;
  }
  return palette.primaryText;
}

}  // namespace qorvi::proxy
