// Costs of the broker client measured beside their bare equivalents in the
// same run: 100 concurrent posts through BrokerRequest against 100 raw
// QNetworkAccessManager posts of the same bytes to the same simulator path;
// a 1 MB answer (5,000 rows) decoded and mapped by a formatter against a bare
// JSON parse; and the relay's answer path (answer map, channel payload, back
// to a response) against a raw socketpair round trip of the same bytes; a
// 30 MiB news answer (150,000 items) refused by the broker client, with the
// window thread's longest stall and the peak memory it added, beside a 1 MB
// answer taken whole.
#include "app/config/deployment_settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/request/request_window_method.h"
#include "app/core/utils/safe_convert.h"
#include "app_core/request/network_engine.h"
#include "error_guard/error_guard.h"
#include "simulator/simulator.h"
#include "window_channel/payload.h"
#include "support/simulated_broker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace qorvi;

namespace {

template <typename Pred>
bool spinUntil(Pred done, int timeoutMs = 30000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  return done();
}

struct Fixture {
  sim::Simulator simulator;
  bool started = false;

  bool start() {
    if (started) {
      return true;
    }
    if (!simulator.start()) {
      return false;
    }
    simulator.route(QStringLiteral("/bench/post"), [](const sim::RecordedRequest&) { return sim::HttpReply::success(); });
    bench::useSimulatedBroker(simulator);
    started = true;
    return true;
  }
};

Fixture& fixture() {
  static Fixture* f = new Fixture();
  return *f;
}

const Json kBody = Json{{"accountNo", "A1"}, {"symbol", "00700"}, {"qty", 100}, {"price", 300.0}};

void BM_BrokerPost100(benchmark::State& state) {
  if (!fixture().start()) {
    state.SkipWithError("simulator did not start");
    return;
  }
  for (auto _ : state) {
    int done = 0;
    for (int i = 0; i < 100; ++i) {
      core::BrokerPostOptions options;
      options.data = kBody;
      options.autoErrorToast = false;
      (void)[](core::BrokerPostOptions o, int* counter) -> QCoro::Task<void> {
        QCoro::Task<core::Result<Json, core::CError>> sent =
            core::BrokerRequest::post(QStringLiteral("/bench/post"), std::move(o));
        co_await std::move(sent);
        ++*counter;
      }(std::move(options), &done);
    }
    if (!spinUntil([&] { return done == 100; })) {
      state.SkipWithError("posts did not finish");
      return;
    }
  }
}
BENCHMARK(BM_BrokerPost100)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_RawPost100(benchmark::State& state) {
  if (!fixture().start()) {
    state.SkipWithError("simulator did not start");
    return;
  }
  QNetworkAccessManager manager;
  QUrl url = fixture().simulator.baseUrl(sim::Service::api);
  url.setPath(QStringLiteral("/bench/post"));
  QNetworkRequest request(url);
  request.setSslConfiguration(fixture().simulator.clientSslConfiguration());
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json; charset=utf-8"));
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  const QByteArray bytes = json::toBytes(kBody);
  for (auto _ : state) {
    int done = 0;
    for (int i = 0; i < 100; ++i) {
      QNetworkReply* reply = manager.post(request, bytes);
      QObject::connect(reply, &QNetworkReply::finished, reply, [reply, &done] {
        (void)reply->readAll();
        reply->deleteLater();
        ++done;
      });
    }
    if (!spinUntil([&] { return done == 100; })) {
      state.SkipWithError("posts did not finish");
      return;
    }
  }
}
BENCHMARK(BM_RawPost100)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same through the client's engine alone (no chain): what the transport
// costs for bodies it may never re-send.
void BM_EnginePost100(benchmark::State& state) {
  if (!fixture().start()) {
    state.SkipWithError("simulator did not start");
    return;
  }
  app_core::request::RequestOptions options;
  options.baseUrl = fixture().simulator.baseUrl(sim::Service::api);
  options.path = QStringLiteral("/bench/post");
  options.bodyBytes = json::toBytes(kBody);
  for (auto _ : state) {
    int done = 0;
    for (int i = 0; i < 100; ++i) {
      (void)[](app_core::request::RequestOptions o, int* counter) -> QCoro::Task<void> {
        QCoro::Task<app_core::request::HttpResult> sent = app_core::request::NetworkEngine::send(std::move(o));
        co_await std::move(sent);
        ++*counter;
      }(options, &done);
    }
    if (!spinUntil([&] { return done == 100; })) {
      state.SkipWithError("posts did not finish");
      return;
    }
  }
}
BENCHMARK(BM_EnginePost100)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

QByteArray bigAnswer() {
  Json rows = Json::array();
  for (int i = 0; i < 5000; ++i) {
    rows.push_back(Json{{"symbol", std::to_string(i) + ".HK"},
                        {"name", "腾讯控股"},
                        {"price", 300.0 + i},
                        {"change", -1.25},
                        {"volume", 123456789},
                        {"turnover", "37035000000.00"},
                        {"market", "hk"},
                        {"suspended", false}});
  }
  return json::toBytes(Json{{"code", "0"}, {"msg", nullptr}, {"result", {{"list", rows}}}});
}

struct Row {
  QString symbol;
  QString name;
  double price = 0;
  double change = 0;
  qint64 volume = 0;
  QString turnover;
  bool suspended = false;
};

void BM_BareParse1MB(benchmark::State& state) {
  const QByteArray bytes = bigAnswer();
  for (auto _ : state) {
    benchmark::DoNotOptimize(json::parse(bytes));
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_BareParse1MB)->Unit(benchmark::kMillisecond);

// The answer as the client handles it: parse, envelope, payload to rows.
void BM_DecodeAndMap1MB(benchmark::State& state) {
  const QByteArray bytes = bigAnswer();
  for (auto _ : state) {
    const auto parsed = json::parse(bytes);
    const auto envelope = core::RespData::fromJson(*parsed);
    const Json& payload = *envelope.success().result;
    std::vector<Row> rows;
    const Json& list = core::JsonSafeConvert(payload).getList("list");
    rows.reserve(list.size());
    for (const Json& item : list) {
      const core::JsonSafeConvert r(item);
      rows.push_back(Row{r.getString("symbol"), r.getString("name"), r.getDouble("price"), r.getDouble("change"),
                         r.getInt("volume"), r.getString("turnover"), r.getBool("suspended")});
    }
    benchmark::DoNotOptimize(rows);
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeAndMap1MB)->Unit(benchmark::kMillisecond);

// The relay's part of a relayed answer: the answer map, the channel payload
// both ways and the response rebuilt, with the same bytes crossing a socketpair.
void BM_RelayAnswer1MB(benchmark::State& state) {
  app_core::request::Response response;
  response.statusCode = 200;
  response.statusMessage = QStringLiteral("OK");
  response.data = std::make_shared<const Json>(*json::parse(bigAnswer()));
  response.requestOptions.path = QStringLiteral("/quote/list");
  int fds[2];
  ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
  for (auto _ : state) {
    const wc::Payload payload = wc::Payload::encode(core::response2Map(response));
    const QByteArray& wire = payload.bytes();
    // Through a socketpair, as the channel's frames go.
    qsizetype sent = 0;
    QByteArray received(wire.size(), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < wire.size()) {
      if (sent < wire.size()) {
        const auto n = ::write(fds[0], wire.constData() + sent, std::min<qsizetype>(wire.size() - sent, 1 << 16));
        sent += n > 0 ? n : 0;
      }
      const auto m = ::read(fds[1], received.data() + got, received.size() - got);
      got += m > 0 ? m : 0;
    }
    const auto decoded = wc::Payload(received).decode();
    benchmark::DoNotOptimize(core::map2Response(*decoded));
  }
  ::close(fds[0]);
  ::close(fds[1]);
}
BENCHMARK(BM_RelayAnswer1MB)->Unit(benchmark::kMillisecond);

void BM_RawSocketpair1MB(benchmark::State& state) {
  const QByteArray wire = bigAnswer();
  int fds[2];
  ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
  for (auto _ : state) {
    qsizetype sent = 0;
    QByteArray received(wire.size(), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < wire.size()) {
      if (sent < wire.size()) {
        const auto n = ::write(fds[0], wire.constData() + sent, std::min<qsizetype>(wire.size() - sent, 1 << 16));
        sent += n > 0 ? n : 0;
      }
      const auto m = ::read(fds[1], received.data() + got, received.size() - got);
      got += m > 0 ? m : 0;
    }
    benchmark::DoNotOptimize(received);
  }
  ::close(fds[0]);
  ::close(fds[1]);
}
BENCHMARK(BM_RawSocketpair1MB)->Unit(benchmark::kMillisecond);

// A line of /proc/self/status in KiB ("VmHWM", "VmRSS").
double statusKiB(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith(key)) return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').front().toDouble();
  }
  return -1;
}

// Starts the peak resident size over from the present one.
void resetPeakMemory() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// A simulator on a thread of its own, so that serving a large answer does
// not run on the window thread the client is measured on.
struct ThreadedSimulator {
  QThread thread;
  sim::Simulator* simulator = nullptr;
  bool started = false;
  bool start() {
    if (started) return true;
    thread.start();
    QObject host;
    host.moveToThread(&thread);
    QMetaObject::invokeMethod(&host, [this] {
      simulator = new sim::Simulator();
      started = simulator->start();
    }, Qt::BlockingQueuedConnection);
    if (started) bench::useSimulatedBroker(*simulator);
    return started;
  }
};
ThreadedSimulator& newsServer() {
  static ThreadedSimulator* s = new ThreadedSimulator();
  return *s;
}

// One news page answered with `bytes` of items: whether it was taken, the ms
// to the answer, the window thread's longest stall (a 1 ms timer) and the
// peak memory added, in MiB.
struct PageAnswer {
  bool taken = false;
  double ms = 0;
  double stallMs = 0;
  double peakMiB = 0;
};
PageAnswer newsPageOf(qsizetype bytes) {
  static QByteArray answer;
  answer = R"({"code":"0","msg":"","result":{"totalPage":7500,"infoList":[)";
  int n = 0;
  while (answer.size() < bytes) {
    answer += R"({"id":")" + QByteArray::number(++n) + R"(","market":"hk","type":1,"source":"财华社","pubTime":1773727200000,"title":"港股收市：恒指高开高走","content":"","imageUrl":"","assetIdList":["00700.HK"]},)";
  }
  answer.back() = ']';
  answer += "}}";
  newsServer().simulator->route(QStringLiteral("/info/pageList"), [](const sim::RecordedRequest&) {
    return sim::HttpReply::raw(200, answer, "application/json");
  });
  PageAnswer out;
  QElapsedTimer since;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(1);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    out.stallMs = std::max(out.stallMs, since.nsecsElapsed() / 1e6);
    since.restart();
  });
  const double rss = statusKiB("VmRSS:");
  resetPeakMemory();
  QElapsedTimer timer;
  timer.start();
  since.start();
  tick.start();
  bool done = false;
  core::BrokerPostOptions options;
  options.data = Json{{"pageSize", 20}, {"pageNo", 1}, {"typeList", Json::array({0, 1})}, {"marketList", Json::array({"hk"})},
                      {"assetIdList", nullptr}};
  options.autoErrorToast = false;
  (void)[](core::BrokerPostOptions o, bool* finished, bool* taken) -> QCoro::Task<void> {
    QCoro::Task<core::Result<Json, core::CError>> sent = core::BrokerRequest::post<Json>(QStringLiteral("/info/pageList"), std::move(o));
    const core::Result<Json, core::CError> result = co_await std::move(sent);
    *taken = result.isSuccess();
    *finished = true;
  }(std::move(options), &done, &out.taken);
  spinUntil([&] { return done; });
  out.ms = timer.nsecsElapsed() / 1e6;
  tick.stop();
  out.stallMs = std::max(out.stallMs, since.nsecsElapsed() / 1e6);
  out.peakMiB = (statusKiB("VmHWM:") - rss) / 1024.0;
  answer.clear();
  answer.squeeze();
  return out;
}

void newsPage(benchmark::State& state, qsizetype bytes, bool taken) {
  if (!newsServer().start()) {
    state.SkipWithError("simulator did not start");
    return;
  }
  // The client's first call loads the system's certificates: not counted.
  (void)newsPageOf(1000);
  PageAnswer worst;
  for (auto _ : state) {
    const PageAnswer a = newsPageOf(bytes);
    if (a.taken != taken) state.SkipWithError(taken ? "refused" : "taken");
    worst.ms = std::max(worst.ms, a.ms);
    worst.stallMs = std::max(worst.stallMs, a.stallMs);
    worst.peakMiB = std::max(worst.peakMiB, a.peakMiB);
  }
  state.counters["answer_ms"] = worst.ms;
  state.counters["max_stall_ms"] = worst.stallMs;
  state.counters["peak_added_mib"] = worst.peakMiB;
}
void BM_NewsPageRefuses30MiB(benchmark::State& state) { newsPage(state, 30 * 1024 * 1024, false); }
BENCHMARK(BM_NewsPageRefuses30MiB)->Iterations(3)->Unit(benchmark::kMillisecond);
void BM_NewsPageTakes1MB(benchmark::State& state) { newsPage(state, 1000 * 1000, true); }
BENCHMARK(BM_NewsPageTakes1MB)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
