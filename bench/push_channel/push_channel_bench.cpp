// The push road in process: the registry's topic lookup, the strict UTF-8
// decode, the fan-out to three callbacks (one of them the user-notification
// object decoding a 1 KB message); and the longest event-loop stall while the
// channel connects to a host name that does not resolve.
#include "app/core/message_manager/message_service.h"
#include "app/core/message_manager/mqtt_channel.h"
#include "app/core/storage/app_storage.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "error_guard/error_guard.h"
#include "simulator/mqtt_broker.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mosquitto.h>
#include <thread>
#include <vector>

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

qint64 steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Through a real mosquitto on loopback: a publisher on a thread of its own
// sends 200 pushes a second (QoS 2, its send time inside); the channel on this
// loop hands them to a registry callback. Reports the 99th percentile and the
// worst publish-to-listener time.
void BM_PushThroughMosquitto(benchmark::State& state) {
  QTemporaryDir dir;
  setUp(dir);
  sim::MqttBroker broker(dir.filePath(QStringLiteral("broker")));
  QString error;
  if (!broker.start(&error) || !broker.addUser(QStringLiteral("device-bench"), QStringLiteral("pw"), &error)) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  const quint16 port = broker.port();
  core::MqttChannel::setEndpointSource([port] { return core::MqttChannel::Endpoint{QStringLiteral("127.0.0.1"), port}; });
  const QString topic = QStringLiteral("/rirozivir/notifications/announces");
  std::vector<double> latenciesMs;
  auto handle = core::MessageService::instance().addSubscriber(
      topic, [&](const QString& text) { latenciesMs.push_back(static_cast<double>(steadyNs() - text.toLongLong()) / 1e6); });
  core::MessageService::instance().setUserInfo(QStringLiteral("device-bench"), QStringLiteral("pw"));
  QElapsedTimer wait;
  wait.start();
  while (wait.elapsed() < 5000) {
    auto s = core::MessageService::instance().topicSubscriber(topic);
    if (s && s->status == core::TopicStatus::subscribed) break;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  mosquitto_lib_init();
  mosquitto* publisher = mosquitto_new(nullptr, true, nullptr);
  mosquitto_int_option(publisher, MOSQ_OPT_TCP_NODELAY, 1);
  mosquitto_username_pw_set(publisher, broker.serviceUser().toUtf8().constData(),
                            broker.servicePassword().toUtf8().constData());
  if (mosquitto_connect(publisher, "127.0.0.1", port, 10) != MOSQ_ERR_SUCCESS || mosquitto_loop_start(publisher) != MOSQ_ERR_SUCCESS) {
    state.SkipWithError("publisher cannot connect");
    mosquitto_destroy(publisher);
    return;
  }
  constexpr int kPushes = 400;
  for (auto _ : state) {
    latenciesMs.clear();
    std::atomic<bool> done = false;
    std::thread sender([&] {
      const QByteArray t = topic.toUtf8();
      for (int i = 0; i < kPushes; ++i) {
        const QByteArray payload = QByteArray::number(steadyNs());
        mosquitto_publish(publisher, nullptr, t.constData(), static_cast<int>(payload.size()), payload.constData(), 2, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      done = true;
    });
    QElapsedTimer run;
    run.start();
    while ((!done || latenciesMs.size() < kPushes) && run.elapsed() < 15000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    sender.join();
  }
  mosquitto_disconnect(publisher);
  mosquitto_loop_stop(publisher, false);
  mosquitto_destroy(publisher);
  if (latenciesMs.empty()) {
    state.SkipWithError("nothing arrived");
  } else {
    std::sort(latenciesMs.begin(), latenciesMs.end());
    state.counters["p99_ms"] = latenciesMs[std::min(latenciesMs.size() - 1, latenciesMs.size() * 99 / 100)];
    state.counters["max_ms"] = latenciesMs.back();
    state.counters["delivered"] = static_cast<double>(latenciesMs.size());
  }
  handle.dispose();
  core::MessageService::instance().resetForTesting();
  core::MqttChannel::discard();
  core::MqttChannel::setEndpointSource({});
}
BENCHMARK(BM_PushThroughMosquitto)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
