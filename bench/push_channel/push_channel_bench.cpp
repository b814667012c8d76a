// The push road in process: the registry's topic lookup, the strict UTF-8
// decode, the fan-out to three callbacks (one of them the user-notification
// object decoding a 1 KB message); and the longest event-loop stall while the
// channel connects to a host name that does not resolve.
#include "app/core/message_manager/message_service.h"
#include "app/core/message_manager/mqtt_channel.h"
#include "app/core/storage/app_storage.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "error_guard/error_guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;

QByteArray oneKilobyteNotice() {
  QByteArray content(800, 'x');
  return QByteArray(R"({"time":1700000000000,"id":"n-1","type":"system_notification","title":"停牌公告","content":")") +
         content + R"(","url":"https://example.invalid/n/1","extras":{"showType":"2","startDisplayTime":1700000000000}})";
}

void setUp(QTemporaryDir& dir) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  core::AppStorage::instance().setFolder(dir.path());
  // Opened at start-up in the application; its first open is not the channel's.
  (void)core::AppStorage::instance().preferences();
}

void BM_PushInProcess(benchmark::State& state) {
  QTemporaryDir dir;
  setUp(dir);
  providers::NotificationTopicProvider provider;
  const QString topic = provider.getTopic(QStringLiteral("open-1"));
  int heard = 0;
  auto& service = core::MessageService::instance();
  auto a = service.addSubscriber(topic, [&](const QString&) { ++heard; });
  auto b = service.addSubscriber(topic, [&](const QString&) { ++heard; });
  auto c = service.addSubscriber(topic, [&](const QString& text) { provider.handleMessage(topic, text); });
  const QByteArray payload = oneKilobyteNotice();
  for (auto _ : state) {
    auto subscriber = service.topicSubscriber(topic);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(payload);
    if (decoder.hasError()) {
      state.SkipWithError("payload did not decode");
      break;
    }
    subscriber->handler(text);
  }
  benchmark::DoNotOptimize(heard);
  if (provider.getTopicData(topic).id != QStringLiteral("n-1")) {
    state.SkipWithError("the provider did not decode the message");
  }
  a.dispose();
  b.dispose();
  c.dispose();
  core::MessageService::instance().resetForTesting();
  core::MqttChannel::discard();
}
BENCHMARK(BM_PushInProcess);

// The longest gap between 1 ms timer ticks over 300 ms of the loop; `connect`
// first asks for a connection to a name that does not resolve. Without it, the
// same loop gives the machine's own noise for comparison.
void loopGaps(benchmark::State& state, bool connect) {
  QTemporaryDir dir;
  setUp(dir);
  core::MqttChannel::setEndpointSource(
      [] { return core::MqttChannel::Endpoint{QStringLiteral("push.qorvi-bench.invalid"), 18087}; });
  double longest = 0;
  for (auto _ : state) {
    core::MessageService::instance().resetForTesting();
    core::MqttChannel::discard();
    QElapsedTimer gap;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      longest = std::max(longest, static_cast<double>(gap.nsecsElapsed()) / 1e6);
      gap.restart();
    });
    gap.start();
    tick.start();
    if (connect) {
      core::MessageService::instance().setUserInfo(QStringLiteral("device-bench"), QStringLiteral("p"));
    }
    QElapsedTimer run;
    run.start();
    while (run.elapsed() < 300) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
  }
  state.counters["longest_stall_ms"] = longest;
  core::MessageService::instance().resetForTesting();
  core::MqttChannel::discard();
  core::MqttChannel::setEndpointSource({});
}
void BM_StallWhileResolving(benchmark::State& state) { loopGaps(state, true); }
void BM_LoopGapsAlone(benchmark::State& state) { loopGaps(state, false); }
BENCHMARK(BM_StallWhileResolving)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopGapsAlone)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
