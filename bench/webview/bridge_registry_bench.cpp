// Every browser gets the whole command table when it is made: applying all
// 45 commands to a new controller should stay within 50 µs.
#include "app/module/utils/webview/bridge/handlers/bridge_handlers.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "webview/cef_web_view_controller.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace qorvi::webview;
using qorvi::Json;

void BM_ApplyAllCommands(benchmark::State& state) {
  JsHandlers::resetForTest();
  registerAppBridgeHandlers();
  // The commands other modules register, as plain handlers.
  for (const QString& name : JsHandlers::names()) {
    if (!JsHandlers::isRegistered(name)) {
      JsHandlers::registerHandler(name, [](QWidget*, std::shared_ptr<CefWebViewController>, Json) -> QCoro::Task<Json> {
        co_return Json();
      });
    }
  }
  for (auto _ : state) {
    auto controller = CefWebViewController::create(QStringLiteral("https://m.qorvigroup.test/page"));
    const auto start = std::chrono::steady_clock::now();
    applyJsHandlers(controller);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (controller->scriptHandlers().size() != std::size_t(JsHandlers::names().size())) {
      state.SkipWithError("not every command was applied");
      break;
    }
  }
  state.counters["budget_us"] = 50;
  JsHandlers::resetForTest();
}
BENCHMARK(BM_ApplyAllCommands)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
