// Window-wide state objects on their hot roads: the refresh registry
// (register and unregister, and a refresh of 300 visible views), the
// recently-viewed lists at 2,000 entries (one add with its share; the disk
// write is batched to once a second), and a pushed message through a
// notification object to every listener, the root push handler included.
#include "app/core/storage/app_storage.h"
#include "app/core/cache/user_cache.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "app/providers/recently/recently_manager.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/root/notices/remote_message.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "state/provider_scope.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace qorvi;
using providers::RefreshListener;
using providers::RefreshManager;

QCoro::Task<void> reload() { co_return; }

void BM_RefreshRegisterUnregister(benchmark::State& state) {
  // Among as many others: the cost must not grow with the registry.
  std::vector<providers::RefreshListenerPtr> others;
  for (int i = 0; i < state.range(0); ++i) {
    others.push_back(RefreshListener::create(&reload));
    others.back()->register_();
  }
  auto listener = RefreshListener::create(&reload);
  for (auto _ : state) {
    listener->register_();
    benchmark::DoNotOptimize(listener->unRegister());
  }
  for (const auto& l : others) l->unRegister();
}
BENCHMARK(BM_RefreshRegisterUnregister)->Arg(10)->Arg(1000)->Arg(10000);

void BM_RefreshOf300Views(benchmark::State& state) {
  std::vector<providers::RefreshListenerPtr> views;
  int calls = 0;
  for (int i = 0; i < 300; ++i) {
    views.push_back(RefreshListener::create([&calls]() -> QCoro::Task<void> {
      ++calls;
      co_return;
    }));
    views.back()->register_();
  }
  for (auto _ : state) {
    QCoro::Task<void> refreshing = RefreshManager::shared().refresh();
    async::blockingWait(std::move(refreshing));
  }
  for (const auto& v : views) v->unRegister();
  state.counters["calls"] = calls;
}
BENCHMARK(BM_RefreshOf300Views)->Unit(benchmark::kMicrosecond);

void BM_RecentlyAddAt2000(benchmark::State& state) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  QTemporaryDir dir;
  core::AppStorage::instance().setFolder(dir.path());
  (void)async::blockingWait(cache::UserCache::current().setupWithUserID(QStringLiteral("bench")));
  QStringList stocks;
  for (int i = 0; i < 2000; ++i) stocks << QStringLiteral("%1.hk").arg(i, 5, 10, QLatin1Char('0'));
  (void)async::blockingWait(cache::UserCache::current().setStringList(providers::RecentlyManager::kStocksKey, stocks));
  auto manager = std::make_unique<providers::RecentlyManager>();
  QApplication::processEvents();
  int i = 0;
  for (auto _ : state) {
    // The oldest entry to the front: the longest search.
    manager->add(manager->stocks().back());
    ++i;
    // The share goes out on this turn; the write once a second however many
    // adds came (Arg 1: the turn timed, writes amortised; Arg 0: the add alone).
    if (state.range(0) == 0) state.PauseTiming();
    QApplication::processEvents();
    if (state.range(0) == 0) state.ResumeTiming();
  }
  manager.reset();
}
BENCHMARK(BM_RecentlyAddAt2000)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PushToAllListeners(benchmark::State& state) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  QTemporaryDir dir;
  core::AppStorage::instance().setFolder(dir.path());
  auto& provider = providers::NotificationTopicProvider::shared();
  QWidget window;
  auto* remote = new ui::RemoteMessage(new QWidget, &window);
  state::ProviderScope::of(remote).provide<providers::NotificationTopicProvider>(&provider);
  window.resize(200, 200);
  window.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  int heard = 0;
  const quint64 a = provider.addMessageListener([&](const providers::MsgModel&, const QString&) { ++heard; });
  const quint64 b = provider.addMessageListener([&](const providers::MsgModel&, const QString&) { ++heard; });
  const QString topic = provider.getTopic(QStringLiteral("open-1"));
  const QString text =
      QStringLiteral(R"({"time":1700000000000,"id":"n-1","type":"system_notification","title":"停牌公告",)"
                     R"("content":"%1","extras":{"showType":"2"}})")
          .arg(QString(400, u'x'));
  for (auto _ : state) {
    provider.handleMessage(topic, text);
  }
  provider.removeMessageListener(a);
  provider.removeMessageListener(b);
  state.counters["heard"] = heard;
}
BENCHMARK(BM_PushToAllListeners)->Unit(benchmark::kMicrosecond);

}  // namespace
