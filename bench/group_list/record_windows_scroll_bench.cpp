// The record windows' lists as their pages build them, scrolled a wheel step
// at a time: the statements of 36 months × 22 (pinned month bands), and 500
// rollover cards. Each frame is the step, the floating band followed and the
// viewport painted; the counter is the 95th percentile of the frames.
//
// Target: p95 < 4 ms per frame for both.
#include "app/module/main/pages/function/my_statement/my_statement_page.h"
#include "app/module/main/pages/function/rollover_record/rollover_record_page.h"
#include "app/widgets/group_list/group_list_controller.h"
#include "app/widgets/group_list/group_table_view.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace qorvi;

constexpr int kMonths = 36;
constexpr int kPerMonth = 22;
constexpr int kCards = 500;
constexpr int kStep = 40;

std::vector<providers::StatementInfo> months() {
  std::vector<providers::StatementInfo> out;
  for (int m = 0; m < kMonths; ++m) {
    const QDate month = QDate(2026, 12, 1).addMonths(-m);
    std::vector<providers::Statements> list;
    for (int d = 0; d < kPerMonth; ++d) {
      const QString date = month.addDays(d).toString(Qt::ISODate);
      list.push_back({d == 0 ? QStringLiteral("monthly") : QStringLiteral("daily"), date,
                      QStringLiteral("/statement/pdf/80000001/%1-daily.pdf").arg(date)});
    }
    providers::StatementInfo info;
    info.month = month.toString(QStringLiteral("yyyy-MM"));
    info.statements = std::move(list);
    out.push_back(std::move(info));
  }
  return out;
}

std::vector<providers::RolloverInfo> cards() {
  std::vector<providers::RolloverInfo> out;
  for (int i = 0; i < kCards; ++i) {
    providers::RolloverInfo r;
    r.accountNumber = QStringLiteral("80000001");
    r.tradeDate = QDate(2026, 12, 1).addDays(-i).toString(Qt::ISODate);
    r.deliveryDate = QDate(2026, 12, 3).addDays(-i).toString(Qt::ISODate);
    r.quantity = 100 * (i % 50 + 1);
    r.rolloverType = i % 2 ? QStringLiteral("D") : QStringLiteral("W");
    r.stockCode = QStringLiteral("%1").arg(700 + i % 40, 5, 10, QLatin1Char('0'));
    r.stockName = QStringLiteral("证券名称%1").arg(i % 40);
    r.marketCode = QStringLiteral("HKEX");
    r.queryMarket = QStringLiteral("unknown");
    out.push_back(std::move(r));
  }
  return out;
}

// Steps down and back through the list; the p95 of the frames in ms.
void scrollFrames(benchmark::State& state, ui::GroupTableView& list) {
  QApplication::processEvents();
  ui::GroupListController& controller = *list.controller();
  std::vector<double> frames;
  int offset = 0;
  int step = kStep;
  QElapsedTimer timer;
  for (auto _ : state) {
    timer.start();
    offset += step;
    if (offset >= controller.maxOffset() || offset <= 0) step = -step;
    controller.jumpTo(offset);
    benchmark::DoNotOptimize(list.viewport()->grab());
    frames.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(frames.begin(), frames.end());
  state.counters["p95_ms"] = frames.empty() ? 0 : frames[std::size_t(double(frames.size() - 1) * 0.95)];
  state.counters["max_offset"] = double(controller.maxOffset());
}

void BM_StatementWindowScroll(benchmark::State& state) {
  module::main::MyStatementViewModel model;
  model.statements = months();
  model.headerTitles = model.defaultHeaderTitles;
  module::main::MyStatementPage page(model);
  page.resize(375, 728);
  page.show();
  page.rebuild();
  scrollFrames(state, *page.list());
}
BENCHMARK(BM_StatementWindowScroll)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_RolloverWindowScroll(benchmark::State& state) {
  module::main::RolloverRecordViewModel model;
  model.rolloverList = cards();
  module::main::RolloverRecordPage page(model);
  page.resize(375, 728);
  page.show();
  page.rebuild();
  scrollFrames(state, *page.list());
}
BENCHMARK(BM_RolloverWindowScroll)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
