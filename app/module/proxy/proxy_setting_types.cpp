#include "app/module/proxy/proxy_setting_types.h"

#include "app/providers/l10n/l10n.h"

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

QColor ProxyTestStatusExtension::colorValue(ProxyTestStatus status, const QColor& textColor) {
  switch (status) {
    case ProxyTestStatus::success:
      return QColor::fromRgba(0xFF69C276);
    case ProxyTestStatus::failure:
      return QColor::fromRgba(0xFFEF6666);
    case ProxyTestStatus::none:
    case ProxyTestStatus::testing:
      break;
  }
  return textColor;
}

}  // namespace qorvi::proxy
