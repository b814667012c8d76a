// What the response cache adds to one request: the key (an MD5 over the URL,
// body bytes and identity), the merging step and the store lookup, run as the
// broker clients run it (the whole request pass of the cache chain, answered
// from the store), for 1 KB and 100 KB bodies. The target: at most 1.5 × a
// bare MD5 of the same bytes + 5 µs. Each run measures the bare MD5 too and
// reports both, with the budget, as counters (CPU time, like the benchmark's
// own CPU column).
#include "response_cache/cache_strategy.h"
#include "response_cache/dio_cache_manager.h"
#include "response_cache/generate_key_interceptor.h"
#include "response_cache/trade_time_range.h"

#include <QCoro/QCoroTask>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <ctime>

using namespace qorvi;
using namespace qorvi::response_cache;
using app_core::request::RequestStep;
using app_core::request::StepResolve;

namespace {

QByteArray bodyOf(std::size_t size) {
  QByteArray body;
  body.reserve(qsizetype(size));
  body += "{\"rows\":[";
  int i = 0;
  while (std::size_t(body.size()) < size - 40) {
    body += "{\"code\":\"" + QByteArray::number(i) + ".HK\",\"price\":" + QByteArray::number(i * 0.01) + "},";
    ++i;
  }
  body += "{}]}";
  return body;
}

QByteArray bareMd5(const QByteArray& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.constData(), std::size_t(bytes.size()), digest, &length, EVP_md5(), nullptr);
  return QByteArray(reinterpret_cast<const char*>(digest), int(length));
}

RequestOptions prototype(const QByteArray& body) {
  RequestOptions o;
  o.baseUrl = QUrl(QStringLiteral("https://api.example.test"));
  o.path = QStringLiteral("/quotation/market/list");
  o.method = QStringLiteral("POST");
  o.bodyBytes = body;  // the decoded body is moved through the chain, never copied
  o.extra = *CacheStrategy::intoExtra(Json::object(), CacheStrategy::expires(1800));
  o.internals.identity = "u-1001|A-2002|5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8";
  return o;
}

QCoro::Task<void> pass(app_core::request::Interceptor& chain, RequestOptions options, bool& served) {
  RequestStep step = co_await chain.onRequest(std::move(options));
  served = std::holds_alternative<StepResolve>(step);
}

// CPU time of this thread: the machine may be busy with other work.
double threadCpuMicros() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

double bareMd5Micros(const QByteArray& body) {
  constexpr int kRounds = 2000;
  const double start = threadCpuMicros();
  for (int i = 0; i < kRounds; ++i) {
    benchmark::DoNotOptimize(bareMd5(body));
  }
  return (threadCpuMicros() - start) / kRounds;
}

void BM_BareMd5(benchmark::State& state) {
  const QByteArray body = bodyOf(std::size_t(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(bareMd5(body));
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * body.size());
}

void BM_KeyDeduplicateLookup(benchmark::State& state) {
  const QByteArray body = bodyOf(std::size_t(state.range(0)));
  const RequestOptions options = prototype(body);
  DioCacheManager& manager = DioCacheManager::shared();
  manager.clear();
  // 100 entries, the one asked for among them.
  for (int i = 0; i < 99; ++i) {
    CacheResponse filler;
    filler.response.statusCode = 200;
    filler.cacheTime = nowDate();
    filler.expireSeconds = 1800;
    manager.store().put(QStringLiteral("%1").arg(i, 32, 10, QLatin1Char('0')), filler);
  }
  CacheResponse hit;
  hit.response.statusCode = 200;
  hit.response.data = std::make_shared<const Json>(Json{{"code", 0}});
  hit.cacheTime = nowDate();
  hit.expireSeconds = 1800;
  manager.store().put(GenerateKeyInterceptor::keyFor(options), hit);
  const auto chain = manager.interceptor();

  for (auto _ : state) {
    bool served = false;
    (void)pass(*chain, options, served);
    if (!served) {
      state.SkipWithError("not answered from the store");
      break;
    }
  }
  const double md5 = bareMd5Micros(body);
  state.counters["bare_md5_us"] = md5;
  state.counters["budget_us"] = 1.5 * md5 + 5.0;
  state.SetBytesProcessed(std::int64_t(state.iterations()) * body.size());
}

}  // namespace

BENCHMARK(BM_BareMd5)->Arg(1024)->Arg(100 * 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyDeduplicateLookup)->Arg(1024)->Arg(100 * 1024)->Unit(benchmark::kMicrosecond);
