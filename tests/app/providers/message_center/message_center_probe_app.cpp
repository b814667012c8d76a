// A scripted sub-window for the message-centre test: a "msgcenter_probe"
// window whose group "msgcenterProbe" answers "state" with its copy of the
// shared message-centre state (made on first ask, pulling the main window's).
#include "support/probe_app.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/providers/message_center/message_center_view_model.h"

namespace {

using namespace qorvi;
using namespace qorvi::window;

std::shared_ptr<FunctionMethodGroup> probeGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  group->add(QStringLiteral("state"), [](qint64, Json) -> QCoro::Task<Json> {
    const auto& model = providers::MessageCenterViewModel::shared();
    const auto& session = model.preUserSession();
    co_return Json{{"preUserSession", session ? json::str(*session) : Json()},
                   {"category", static_cast<int>(providers::currentMessageCategoryNotifier().value())},
                   {"systemTime", json::str(model.category(providers::MsgCategory::systemMsg).time)}};
  });
  return group;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    WindowManager::instance().registerWindow(QStringLiteral("msgcenter_probe"), [](const Json& args) {
      return std::make_shared<qorvi::test::ProbeWindowInfo>(json::qstr(args["type"]), QStringLiteral("msgcenter"), [] {
        return MethodGroupTable{{ChangeNotifierWMethod::kGroup, std::make_shared<ChangeNotifierWMethod>()},
                                {QStringLiteral("msgcenterProbe"), probeGroup()}};
      });
    });
  });
}
