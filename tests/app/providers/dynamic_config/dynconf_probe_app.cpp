// A scripted sub-window for the configuration tests: a "dynconf_probe"
// window whose group "dynconfProbe" answers "state" with its copies of the
// shared switch and contact-us managers (made on first ask, pulling the main
// window's state).
#include "support/probe_app.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/providers/dynamic_config/config_new/captcha_switch_manager.h"
#include "app/providers/dynamic_config/config_new/common_switch_manager.h"
#include "app/providers/dynamic_config/config_new/contact_us_info_manager.h"

namespace {

using namespace qorvi;
using namespace qorvi::window;

Json optionalBool(const std::optional<bool>& value) { return value ? Json(*value) : Json(); }

std::shared_ptr<FunctionMethodGroup> probeGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  group->add(QStringLiteral("state"), [](qint64, Json) -> QCoro::Task<Json> {
    const auto& contact = providers::ContactUsInfoManager::shared().data();
    co_return Json{{"captcha", optionalBool(providers::CaptchaSwitchManager::shared().data())},
                   {"usTrade", optionalBool(providers::CommonSwitchManager::usTradeAfterTimeSwitch().data())},
                   {"contactTitle", contact ? json::str(contact->titleHans) : Json()}};
  });
  return group;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    WindowManager::instance().registerWindow(QStringLiteral("dynconf_probe"), [](const Json& args) {
      return std::make_shared<qorvi::test::ProbeWindowInfo>(json::qstr(args["type"]), QStringLiteral("dynconf"), [] {
        return MethodGroupTable{{ChangeNotifierWMethod::kGroup, std::make_shared<ChangeNotifierWMethod>()},
                                {QStringLiteral("dynconfProbe"), probeGroup()}};
      });
    });
  });
}
