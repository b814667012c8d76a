// The network tracker on a 1 MB success answer beside the request layer's own
// handling of it (decoding the body): the tracker must add at most 5 %. It
// reads "code" from the decoded body and never serialises the body or the
// headers for a success; its record goes to an enabled manager's store.
#include "app/core/utils/request/http_statistic_interceptor.h"
#include "app_core/request/http_types.h"
#include "async/blocking_wait.h"
#include "json/json.h"
#include "statistic/basic_info.h"
#include "statistic/statistics_manager.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qorvi;
namespace request = qorvi::app_core::request;

namespace {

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

request::Response answer(const QByteArray& bytes, std::shared_ptr<const Json> data) {
  request::Response r;
  r.statusCode = 200;
  r.rawBody = bytes;
  r.data = std::move(data);
  r.requestOptions.baseUrl = QUrl(QStringLiteral("https://api.example.test"));
  r.requestOptions.path = QStringLiteral("/quote/list");
  r.requestOptions.headers.set("X-Request-Id", "0123456789abcdef0123456789abcdef");
  r.requestOptions.body = Json{{"market", "hk"}, {"page", 1}};
  r.requestOptions.extra[core::kStatisticRequestTimeKey] = qint64(1700000000000);
  return r;
}

// The layer's own part: the body decoded once.
void BM_LayerDecode1MB(benchmark::State& state) {
  const QByteArray bytes = bigAnswer();
  for (auto _ : state) benchmark::DoNotOptimize(json::parse(bytes));
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_LayerDecode1MB)->Unit(benchmark::kMicrosecond);

// The tracker's response hook on the decoded answer, record stored included.
void BM_TrackerOnSuccess1MB(benchmark::State& state) {
  QTemporaryDir dir;
  statistic::StatisticsManager::setEnvironment({dir.path(), {}, std::chrono::milliseconds(30000), nullptr});
  statistic::RecordContext::shared().setFacts(statistic::DeviceFacts{
      QStringLiteral("com.torvane.qorvi"), QStringLiteral("87"), QStringLiteral("1.4.2"), QStringLiteral("desk"),
      QStringLiteral("X1"), QStringLiteral("12.4"), QStringLiteral("a1b2")});
  statistic::StatisticsManager::init(true, QStringLiteral("bench"), QStringLiteral("https://127.0.0.1:9/pclogs"));
  const QByteArray bytes = bigAnswer();
  const auto data = std::make_shared<const Json>(*json::parse(bytes));
  const request::InterceptorPtr tracker = core::httpStatisticInterceptor();
  for (auto _ : state) {
    request::ResponseStep step = async::blockingWait(tracker->onResponse(answer(bytes, data)));
    benchmark::DoNotOptimize(step);
  }
  statistic::StatisticsManager::shutdown();
  statistic::StatisticsManager::setEnvironment({});
}
BENCHMARK(BM_TrackerOnSuccess1MB)->Unit(benchmark::kMicrosecond);

}  // namespace
