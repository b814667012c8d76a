// Costs that must stay small however long the application runs: appending to a
// full debug log (the oldest entry drops), a filtered QORVLog record (nothing
// is formatted), and a rebuild of the debug log panel over a full log.
#include "app/core/utils/logPanel/debug_log_panel_page.h"
#include "app/core/utils/logPanel/debug_logger.h"
#include "app_core/log/qorv_log.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;

void BM_DebugLoggerAppendToFullLog(benchmark::State& state) {
  core::DebugLogger logger;
  for (int i = 0; i < core::DebugLogger::kMaxEntries; ++i) logger.log(QStringLiteral("warm %1").arg(i));
  const QString message = QStringLiteral("[Revoke] notice withdrawn");
  for (auto _ : state) {
    logger.log(message);
  }
  benchmark::DoNotOptimize(logger.size());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DebugLoggerAppendToFullLog);

void BM_QORVLogFilteredOut(benchmark::State& state) {
  app_core::QORVLog::logger().setFilter(app_core::Logger::developmentFilter(false));
  const QString message = QStringLiteral("quote socket closed");
  const QString error = QStringLiteral("timeout");
  for (auto _ : state) {
    app_core::QORVLog::debug(message, error);
  }
  app_core::QORVLog::logger().reset();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QORVLogFilteredOut);

// One keystroke in the search field: filter 500 entries and lay out the list.
void BM_PanelRebuildOverFullLog(benchmark::State& state) {
  core::DebugLogger logger;
  for (int i = 0; i < core::DebugLogger::kMaxEntries; ++i) {
    logger.log(QStringLiteral("[Revoke] notice %1 withdrawn from the message centre and the unread count").arg(i));
  }
  core::DebugLogPanelPage page(logger);
  page.resize(800, 600);
  page.show();
  auto* search = page.findChild<QLineEdit*>(QStringLiteral("searchField"));
  bool flip = false;
  for (auto _ : state) {
    search->setText(flip ? QStringLiteral("revoke") : QStringLiteral("REVOKE "));
    flip = !flip;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PanelRebuildOverFullLog)->Unit(benchmark::kMicrosecond);

}  // namespace
