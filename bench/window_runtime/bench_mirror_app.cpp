// The sub-window of the window-runtime benchmark: mirrors BenchState and
// tells the main window each version it has applied.
#include "app/core/engine_host.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_manager.h"
#include "app/root/startup/main.h"
#include "async/spawn.h"
#include "bench_state.h"
#include "plugin_host/engine_abi.h"

#include <QStringList>

namespace {

using namespace qorvi;
using namespace qorvi::window;

class MirrorWindowInfo final : public WindowInfo {
public:
  [[nodiscard]] QString type() const override { return QString::fromLatin1(bench::kMirrorKind); }
  [[nodiscard]] MethodGroupTable methodGroups() override {
    return {{ChangeNotifierWMethod::kGroup, std::make_shared<ChangeNotifierWMethod>()}};
  }
  QCoro::Task<void> initBeforeRunApp() override {
    _state.listen(&_state, [this] {
      Json data = Json::object();
      data["version"] = _state.version;
      async::spawn(WindowManager::instance().invokeMethod(
          WMethod{QStringLiteral("applied"), QString::fromLatin1(bench::kBenchGroup), std::move(data)}, kMainWindowId));
    });
    QCoro::Task<void> pulled = _state.initChangeNotifier();
    co_await std::move(pulled);
  }

private:
  bench::BenchState _state;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  core::EngineHost::attach(host);
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    arguments << QString::fromUtf8(argv[i]);
  }
  WindowManager::instance().registerWindow(QString::fromLatin1(bench::kMirrorKind),
                                           [](const Json&) { return std::make_shared<MirrorWindowInfo>(); });
  qorvi::main(arguments);
  return 0;
}
