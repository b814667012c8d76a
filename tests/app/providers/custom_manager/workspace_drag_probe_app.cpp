// App's entry for the crash test, run as a real `qorvi` main window: once the
// root shows, the user "K" is bound and signed in as the login does, and the
// first card of the first workspace tab is dragged to the right without end
// (a move every 16 ms, the gesture ending every 30 moves), as the canvas
// reports a drag. Each x handed to the store is printed ("x N") before the
// store has it, after the line {"ready": true, "loaded": x read at the start,
// "box": the user box}.
#include "app/root/window/app_main.h"
#include "app/core/cache/user_cache.h"
#include "app/core/events/events.h"
#include "app/core/engine_host.h"
#include "app/core/utils/app_utils.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "async/spawn.h"
#include "json/json.h"
#include "support/probe_app.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

namespace {

using namespace qorvi;
using providers::custom::CustomManager;

void line(const std::string& text) {
  std::puts(text.c_str());
  std::fflush(stdout);
}

void drag() {
  auto& store = CustomManager::shared();
  qint64 tab = store.data().tabList().empty() ? store.openTabWithTemplate(2) : store.data().tabList().front().id();
  auto page = store.getCustomInfoByTabId(tab);
  if (!page || page->cardsInfo.empty()) {
    line(R"({"ready": false})");
    QCoreApplication::exit(4);
    return;
  }
  auto cards = page->cardsInfo;
  const auto layout = page->tabInfo.ccLayoutConfig;
  line(json::dump(Json{{"ready", true}, {"loaded", cards.front().x}, {"box", json::str(cache::UserCache::current().boxName())}}));
  auto* timer = new QTimer(qApp);
  timer->setTimerType(Qt::PreciseTimer);
  timer->setInterval(16);
  QObject::connect(timer, &QTimer::timeout, timer, [tab, cards, layout, moves = 0]() mutable {
    cards.front().x += 1;
    line("x " + std::to_string(static_cast<qint64>(cards.front().x)));
    CustomManager::shared().updateTabConfigs(tab, cards, layout);
    if (++moves % 30 == 0) CustomManager::shared().flush();  // the gesture ends
  });
  timer->start();
}

void startWhenShown() {
  auto* timer = new QTimer(qApp);
  timer->setInterval(50);
  QObject::connect(timer, &QTimer::timeout, timer, [timer] {
    QWidget* view = core::EngineHost::instance().view();
    if (view == nullptr || view->findChild<AppMain*>() == nullptr) return;
    timer->stop();
    async::spawn([]() -> QCoro::Task<void> {
      QCoro::Task<cache::CacheStatus> binding = cache::UserCache::current().setupWithUserID(QStringLiteral("K"));
      (void)co_await std::move(binding);
      AppUtils::instance().eventBus().fire(events::UserLoginEvent{});
      QTimer::singleShot(0, qApp, [] { drag(); });
    });
  });
  timer->start();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] { startWhenShown(); });
}
