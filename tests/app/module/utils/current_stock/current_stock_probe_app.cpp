// A scripted sub-window for the current-security tests: the App entry point
// of a "current_stock_probe" window whose engine holds its own
// CurrentStockManager and answers the group "csprobe".
#include "support/probe_app.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/webview/bridge/webview_handler.h"

#include <QCoro/QCoroSignal>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using module::CurrentStockManager;

Json stateOf() {
  const CurrentStockManager& m = CurrentStockManager::instance();
  return Json{{"symbol", json::str(m.symbol())}, {"key", m.key()}};
}

std::shared_ptr<FunctionMethodGroup> probeGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  group->add(QStringLiteral("state"), [](qint64, Json) -> QCoro::Task<Json> { co_return stateOf(); });
  group->add(QStringLiteral("pick"), [](qint64, Json data) -> QCoro::Task<Json> {
    CurrentStockManager::instance().updateSelectedStock(json::qstr(data["symbol"]),
                                                        {.positioning = data.value("positioning", false)});
    co_return stateOf();
  });
  // Pulls the main window's security again and picks before its answer is
  // back, as a pick made while the window starts does; answers once the pull
  // is over.
  group->add(QStringLiteral("pickWhilePulling"), [](qint64, Json data) -> QCoro::Task<Json> {
    CurrentStockManager& m = CurrentStockManager::instance();
    QCoro::Task<void> pulled = m.initChangeNotifier();
    m.updateSelectedStock(json::qstr(data), {.addToRecentlyViewed = false});
    co_await std::move(pulled);
    co_return stateOf();
  });
  // Waits until the manager shows the symbol.
  group->add(QStringLiteral("waitFor"), [](qint64, Json data) -> QCoro::Task<Json> {
    const QString wanted = json::qstr(data);
    CurrentStockManager& m = CurrentStockManager::instance();
    while (m.symbol() != wanted) co_await qCoro(&m, &state::ChangeNotifier::changed);
    co_return stateOf();
  });
  // A bridge command as a page of this window calls it.
  group->add(QStringLiteral("bridge"), [](qint64, Json data) -> QCoro::Task<Json> {
    const webview::JavaScriptHandler handler = webview::JsHandlers::find(json::qstr(data["name"]));
    if (!handler) co_return Json("unregistered");
    QCoro::Task<Json> answered = handler(nullptr, nullptr, data["params"]);
    co_return co_await std::move(answered);
  });
  return group;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    // "current_stock_bare_probe" lists no share group of its own, as most
    // window kinds do.
    for (const bool listsShares : {true, false}) {
      const QString kind = listsShares ? QStringLiteral("current_stock_probe") : QStringLiteral("current_stock_bare_probe");
      WindowManager::instance().registerWindow(kind, [kind, listsShares](const Json&) {
        return std::make_shared<qorvi::test::ProbeWindowInfo>(kind, QStringLiteral("探针"), [listsShares] {
          // The manager starts with the window: it pulls the main window's security.
          (void)CurrentStockManager::instance();
          MethodGroupTable groups{{QStringLiteral("csprobe"), probeGroup()}};
          if (listsShares) groups[ChangeNotifierWMethod::kGroup] = std::make_shared<ChangeNotifierWMethod>();
          return groups;
        });
      });
    }
  });
}
