// The white-list check runs on every bridge call and again before its answer.
#include "webview/web_view_domain_white_list_manager.h"

#include <benchmark/benchmark.h>

namespace {

using qorvi::webview::WebViewDomainWhiteListManager;

void BM_WhiteListMatch(benchmark::State& state) {
  WebViewDomainWhiteListManager::resetForTest();
  for (const char* d : {"qorviapp.test", "qorvigroup.test", "qorvigroup.test.hk", "localhost"}) {
    WebViewDomainWhiteListManager::addWhiteDomain(QString::fromLatin1(d));
  }
  const QString url = QStringLiteral("https://m.qorvigroup.test/fund/overview?id=123#/detail?x=1");
  for (auto _ : state) benchmark::DoNotOptimize(WebViewDomainWhiteListManager::match(url));
}
BENCHMARK(BM_WhiteListMatch);

}  // namespace
