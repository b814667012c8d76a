// A shown workspace tab for the workspace benchmarks: the simulator on a
// thread of its own with the market sockets connected, real-time Hong Kong
// and US quotes, a bench user whose store holds one tab of the cards given,
// and the tab's page in a window. Also the engine-long instance a benchmark
// file shares between its benchmarks, and the extremes of a counter's runs.
#pragma once

#include "app/core/cache/user_cache.h"
#include "app/core/storage/app_storage.h"
#include "app/module/custom/init_cc_views.h"
#include "app/module/custom/pages/custom_content_page.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/widgets/overlay/overlay_host.h"
#include "async/blocking_wait.h"
#include "ccview/cc_card_config.h"
#include "ccview/cc_layout.h"
#include "hot_keys/hot_keys_manager.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"
#include "support/bench_loop.h"
#include "support/live_quotes.h"

#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::bench {

class WorkspaceCanvas {
public:
  using Cards = std::function<std::vector<ccview::CCCardConfig>()>;

  // The card types registered, then the tab of `cards` (made once they are)
  // shown at `size`. Empty when the canvas is there, else why not.
  QString start(const Cards& cards, QSize size) {
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(_keys));
    if (QString error = startLiveQuotes(_broker, _starting); !error.isEmpty()) return error;
    // Real-time Hong Kong quotes, as a signed-in level-2 user has them.
    providers::QuotePermissionArea area;
    area.mainland.hk = providers::QuotePermission::level2;
    area.nonMainland.hk = providers::QuotePermission::level2;
    providers::PermissionManager::shared().setPermissionV2(area);
    quote::QuoteService::syncQuoteRightConf(quote::QuoteRightConfig(
        QStringList(), {{quote::MarketType::hk, quote::QuoteLevel::realtime}, {quote::MarketType::us, quote::QuoteLevel::realtime}}));
    core::AppStorage::instance().setFolder(_dir.path());
    module::custom::initCCViews();
    std::vector<ccview::CCCardConfig> configs = cards();
    if (configs.empty()) return QStringLiteral("no card to show");
    providers::custom::CustomTabInfo info(1000, QStringLiteral("bench"), QString(), QString());
    info.isSystem = false;
    std::vector<providers::custom::CustomPageInfo> tabs{providers::custom::CustomPageInfo(info, std::move(configs))};
    const Json document = providers::custom::CustomData(std::move(tabs), {}).toJson();
    (void)async::blockingWait(cache::UserCache::current().setupWithUserID(QStringLiteral("bench")));
    (void)async::blockingWait(cache::UserCache::current().setString(providers::custom::CustomManager::kCacheKey,
                                                                     json::toQString(document)));
    auto& store = providers::custom::CustomManager::shared();
    async::blockingWait(store.init());
    tab = store.data().tabList().front().id();
    window.resize(size);
    auto* page = new QWidget;
    window.setContent(page);
    auto* content = new module::custom::CustomContentContainer(tab, std::nullopt, page);
    content->setGeometry(QRect(QPoint(), size));
    window.show();
    if (!waitFor([&] { return (layout = window.findChild<ccview::CCLayout*>()) != nullptr; }, 20000)) {
      return QStringLiteral("the tab did not show its canvas");
    }
    return {};
  }

  // Answers, the store's write (at most one per 500 ms) and the
  // subscription updates of the last pick.
  static void settle() {
    waitFor([] { return false; }, providers::custom::CustomManager::kWriteIntervalMs + 250);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  [[nodiscard]] sim::SimulatorThread& broker() { return _broker; }

  overlay::OverlayHost window;
  ccview::CCLayout* layout = nullptr;
  qint64 tab = 0;

private:
  // The cards' hot keys register nowhere outside the desktop.
  hot_keys::test::FakeHotKeysPlatform _keys;
  QTemporaryDir _dir;
  sim::SimulatorThread _broker;
  std::optional<QCoro::Task<void>> _starting;
};

// The file's one instance of `T`, started on first use (`T::start()` gives
// the reason it could not); gone with the application object, before the
// process's own exit handlers (the simulator's thread and the windows need
// it). Null, with the reason, when it did not start.
template <class T>
T* sharedInstance(QString* error) {
  static T* instance = nullptr;
  static QString why;
  if (!instance && why.isEmpty()) {
    instance = new T();
    qAddPostRoutine([] {
      delete instance;
      instance = nullptr;
    });
    why = instance->start();
  }
  *error = why;
  return why.isEmpty() ? instance : nullptr;
}

[[nodiscard]] inline double maxOf(const std::vector<double>& v) {
  return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}
[[nodiscard]] inline double minOf(const std::vector<double>& v) {
  return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

}  // namespace qorvi::bench
