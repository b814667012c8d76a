// Costs of the broker client measured beside their bare equivalents in the
// same run: 100 concurrent posts through BrokerRequest against 100 raw
// QNetworkAccessManager posts of the same bytes to the same simulator path;
// a 1 MB answer (5,000 rows) decoded and mapped by a formatter against a bare
// JSON parse; and the relay's answer path (answer map, channel payload, back
// to a response) against a raw socketpair round trip of the same bytes.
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

}  // namespace
