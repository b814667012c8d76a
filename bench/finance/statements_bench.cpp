// Company statements: decoding an answer of 40 balance sheets (json::parse
// alone measured beside it in the same run), building the full tables, and
// a statement of 40 periods x 120 rows laid out and painted in the house
// table at the company-data window's sizes, in both themes.
#include "app/module/utils/finance/statements/finance_detail_view_model.h"
#include "app/module/utils/finance/statements/statement_request.h"
#include "app/widgets/table/qorv_table.h"
#include "simulator/company_data_book.h"
#include "support/table_bench_model.h"
#include "tests/app/widgets/table/table_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using namespace qorvi::module::finance;

constexpr int kReports = 40;
constexpr int kSyntheticRows = 120;

// The broker's envelope around a "data" list, as text.
QByteArray answerText(const Json& list) {
  return json::toBytes(Json{{"code", "0"}, {"msg", nullptr}, {"result", Json{{"data", list}}}});
}

// 40 balance sheets with every one of the 323 keys set.
Json fullBalances() {
  Json list = sim::CompanyDataBook::statements(sim::Statement::balance, QStringLiteral("00005.hk"));
  for (Json& r : list) {
    int n = 0;
    for (const std::string_view key : Balance::jsonKeys()) {
      const std::string k(key);
      if (r.contains(k) || k == "symbol" || k == "secName" || k == "reportType" || k == "reportKind" ||
          k == "currency" || k == "reportDate")
        continue;
      r[k] = k == "coverMonths" ? Json(12) : Json(1'000'000.25 * ++n);
    }
  }
  return list;
}

void decodeRun(benchmark::State& state, const Json& list) {
  const QByteArray text = answerText(list);
  std::vector<double> parseMs, decodeMs;
  QElapsedTimer timer;
  for (auto _ : state) {
    timer.start();
    const std::optional<Json> parsed = json::parse(QByteArrayView(text));
    parseMs.push_back(timer.nsecsElapsed() / 1e6);
    timer.start();
    std::vector<Balance> records = decodeStatementList<Balance>((*parsed)["result"]);
    decodeMs.push_back(timer.nsecsElapsed() / 1e6);
    benchmark::DoNotOptimize(records);
  }
  const double parse = bench::percentile(parseMs, 0.5);
  const double decode = bench::percentile(decodeMs, 0.5);
  state.counters["parse_p50_ms"] = parse;
  state.counters["decode_p50_ms"] = decode;
  state.counters["total_p50_ms"] = parse + decode;
  state.counters["decode_to_parse"] = parse > 0 ? decode / parse : 0;
  state.counters["keys_per_record"] = static_cast<double>(list.front().size());
}

// Target: parse + decode <= 3 ms; decoding no slower than the bare parse.
void BM_DecodeFortyFullBalances(benchmark::State& state) { decodeRun(state, fullBalances()); }
BENCHMARK(BM_DecodeFortyFullBalances)->Iterations(200)->Unit(benchmark::kMillisecond);

// The simulator's own bank answer (its layout's keys only).
void BM_DecodeFortyBankBalances(benchmark::State& state) {
  decodeRun(state, sim::CompanyDataBook::statements(sim::Statement::balance, QStringLiteral("00005.hk")));
}
BENCHMARK(BM_DecodeFortyBankBalances)->Iterations(200)->Unit(benchmark::kMillisecond);

// Target: <= 3 ms for 40 bank reports (81 columns x 61 rows).
void BM_BuildHkBankBalanceTable(benchmark::State& state) {
  QWidget context;
  const std::vector<Balance> records = decodeStatementList<Balance>(
      Json{{"data", sim::CompanyDataBook::statements(sim::Statement::balance, QStringLiteral("00005.hk"))}});
  FinanceDetailViewModel vm(&context, QStringLiteral("00005.hk"));
  std::vector<double> ms;
  QElapsedTimer timer;
  for (auto _ : state) {
    timer.start();
    StatementTable table = vm.getHkBalanceDetailData(records);
    ms.push_back(timer.nsecsElapsed() / 1e6);
    benchmark::DoNotOptimize(table);
  }
  state.counters["p50_ms"] = bench::percentile(ms, 0.5);
  state.counters["cells"] = 61.0 * 80.0;
}
BENCHMARK(BM_BuildHkBankBalanceTable)->Iterations(200)->Unit(benchmark::kMillisecond);

// A synthetic layout of 120 rows over 40 Hong Kong reports: every value and
// year-on-year figure formatted, then 9,720 cells looked up (half of them
// year-on-year). Target: <= 6 ms, <= 0.5 us a cell.
struct Synthetic {
  QStringList labels;
  std::vector<std::vector<double>> values;  // per report, per row
  QString suffix = QStringLiteral("同比%");
};

Synthetic synthetic() {
  Synthetic s;
  for (int r = 0; r < kSyntheticRows; ++r) s.labels.append(QStringLiteral("科目项目%1").arg(r));
  for (int p = 0; p < kReports; ++p) {
    std::vector<double> v;
    for (int r = 0; r < kSyntheticRows; ++r) v.push_back(123'456'789.125 * (r + 1) / (p + 3) + 0.005);
    s.values.push_back(std::move(v));
  }
  return s;
}

StatementTable buildSynthetic(const Synthetic& s, const QWidget* context) {
  std::vector<StatementReport> reports;
  reports.reserve(kReports);
  for (int p = 0; p < kReports; ++p) {
    StatementReport report{.label = QStringLiteral("%1/%2").arg(2024 - p / 4).arg(QLatin1String(p % 4 ? "Q1" : "FY")),
                           .values = {},
                           .yearOnYear = StatementMap()};
    report.label += QString::number(p);  // 40 distinct periods
    report.values.reserve(kSyntheticRows);
    report.yearOnYear->reserve(kSyntheticRows);
    for (int r = 0; r < kSyntheticRows; ++r) {
      const double v = s.values[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)];
      report.values.insert(s.labels[r], formatStatementAmount(v, context));
      report.yearOnYear->insert(s.labels[r] + s.suffix, formatStatementYoY(v / 1e7));
    }
    reports.push_back(std::move(report));
  }
  return buildStatementTable(s.labels, reports, QStringLiteral("HKD"), true, s.suffix, false);
}

void BM_BuildSynthetic120RowsBy40Reports(benchmark::State& state) {
  QWidget context;
  const Synthetic s = synthetic();
  std::vector<double> ms;
  QElapsedTimer timer;
  for (auto _ : state) {
    timer.start();
    StatementTable table = buildSynthetic(s, &context);
    ms.push_back(timer.nsecsElapsed() / 1e6);
    benchmark::DoNotOptimize(table);
  }
  const double p50 = bench::percentile(ms, 0.5);
  state.counters["p50_ms"] = p50;
  state.counters["us_per_cell"] = p50 * 1000.0 / (kSyntheticRows * kReports * 2.0);
}
BENCHMARK(BM_BuildSynthetic120RowsBy40Reports)->Iterations(100)->Unit(benchmark::kMillisecond);

// The statement in the house table: first column 248 and pinned, others 120,
// rows 38, header 28, at 1440 x 860.
table::QorvTableConfig statementConfig(const StatementTable& t, const theme::CustomColor& c) {
  table::QorvTableConfig::Options o;
  const auto* rows = &t.rows;
  const QColor text = c.primaryText;
  for (qsizetype col = 0; col < t.head.size(); ++col) {
    table::TableColumnConfig column;
    column.width = col == 0 ? 248 : 120;
    const QString head = t.head[col];
    column.headerBuilder = [head, c] { return table::GridCell::ofText(head, c.secondaryText, 13); };
    if (col == 0) {
      column.cellBuilder = [rows, text](int r) {
        return table::GridCell::ofText((*rows)[static_cast<std::size_t>(r)].name, text, 14);
      };
    } else {
      column.cellBuilder = [rows, text, col](int r) {
        const auto& cell = (*rows)[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(col - 1)];
        return table::GridCell::ofNumber(cell.value_or(QStringLiteral("--")), text, 14);
      };
    }
    o.columns.push_back(std::move(column));
  }
  o.rowCount = static_cast<int>(t.rows.size());
  o.pinColumnCount = 1;
  o.headerHeight = 28;
  o.rowHeight = 38;
  o.zebraColors = {c.contentBackground, c.background, c.panelBackground};
  o.hoverColor = c.hoverBackground;
  o.selectColor = c.hoverBackground;
  o.borderColor = c.primaryDivider;
  return table::QorvTableConfig(std::move(o));
}

// Target: decode + build + lay-out + first paint < 16 ms; the jump to the
// last period and last row repaints in <= 4 ms.
void BM_StatementFirstPaintAndJump(benchmark::State& state) {
  const bool dark = state.range(0) != 0;
  const auto appTheme = table::test::makeTheme(dark);
  const theme::CustomColor& colors = appTheme->color();
  const Synthetic s = synthetic();
  // The answer text of the period columns' records, decoded each run.
  const QByteArray text = answerText(fullBalances());
  // Another statement already built: swapping it in reuses it whole.
  QWidget otherContext;
  const StatementTable other = buildSynthetic(s, &otherContext);
  std::vector<double> first, jump, swap, decodeMs, buildMs, layoutMs, paintMs;
  QElapsedTimer timer;
  for (auto _ : state) {
    QWidget window;
    window.resize(1440, 860);
    timer.start();
    const std::optional<Json> parsed = json::parse(QByteArrayView(text));
    std::vector<Balance> records = decodeStatementList<Balance>((*parsed)["result"]);
    benchmark::DoNotOptimize(records);
    decodeMs.push_back(timer.nsecsElapsed() / 1e6);
    const StatementTable table = buildSynthetic(s, &window);
    buildMs.push_back(timer.nsecsElapsed() / 1e6 - decodeMs.back());
    auto* view = new table::QorvTable(statementConfig(table, colors), nullptr, &window);
    view->resize(1440, 860);
    QImage frame(QSize(1440, 860), QImage::Format_ARGB32_Premultiplied);
    layoutMs.push_back(timer.nsecsElapsed() / 1e6 - decodeMs.back() - buildMs.back());
    view->render(&frame);
    first.push_back(timer.nsecsElapsed() / 1e6);
    paintMs.push_back(first.back() - decodeMs.back() - buildMs.back() - layoutMs.back());

    timer.start();
    view->scrollToRow(static_cast<int>(table.rows.size()) - 1);
    view->view()->setHorizontalOffset(1 << 20);  // clamped to the last period
    view->render(&frame);
    jump.push_back(timer.nsecsElapsed() / 1e6);

    table::QorvTableConfig built = statementConfig(other, colors);
    timer.start();
    view->setConfig(std::move(built));
    swap.push_back(timer.nsecsElapsed() / 1e6);
  }
  state.counters["first_paint_p50_ms"] = bench::percentile(first, 0.5);
  state.counters["jump_p50_ms"] = bench::percentile(jump, 0.5);
  state.counters["swap_p50_ms"] = bench::percentile(swap, 0.5);
  state.counters["decode_p50_ms"] = bench::percentile(decodeMs, 0.5);
  state.counters["build_p50_ms"] = bench::percentile(buildMs, 0.5);
  state.counters["layout_p50_ms"] = bench::percentile(layoutMs, 0.5);
  state.counters["paint_p50_ms"] = bench::percentile(paintMs, 0.5);
}
BENCHMARK(BM_StatementFirstPaintAndJump)->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
