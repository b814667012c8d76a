// The finance tab and the news list at their heaviest:
// - five answers (40 reports each) stored within one turn: the one rebuild and
//   the first full frame after the last answer (target <= 30 ms, 1 rebuild);
// - a period switch: the series from 40 records (target <= 0.1 ms) and the
//   income chart's rebuild, layout and paint (target <= 4 ms, 0 requests);
// - a news list of 1,000 rows: one scroll frame (target <= 4 ms), with the
//   relative-time texts made per row per minute, never per paint, and the
//   text drawn only for the rows coming into view.
#include "app/module/utils/finance/baobiao.h"
#include "app/module/utils/finance/baobiao_charts.h"
#include "app/module/utils/finance/charts/bar_line_chart.h"
#include "app/module/utils/finance/finance.h"
#include "app/module/utils/news_info/info_row.h"
#include "app/module/utils/news_info/info_row_list.h"
#include "app/module/utils/news_info/listview_wrapper.h"
#include "app/module/utils/news_info/news_list.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "simulator/company_data_book.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using namespace qorvi::module::finance;
using namespace qorvi::module::news_info;

template <class R>
std::vector<R> records(const Json& list) {
  std::vector<R> out;
  for (const Json& j : list) out.push_back(R::fromJson(j));
  return out;
}

struct Answers {
  std::vector<KeyIndicator> keyIndicators;
  std::vector<Income> incomes;
  std::vector<Balance> balances;
  std::vector<Cash> cashes;
  std::vector<Segment> segments;
};

const Answers& answers() {
  static const Answers a = [] {
    const QString s = QStringLiteral("00700.hk");
    Answers out;
    out.keyIndicators = records<KeyIndicator>(sim::CompanyDataBook::keyIndicators(s));
    out.incomes = records<Income>(sim::CompanyDataBook::statements(sim::Statement::income, s));
    out.balances = records<Balance>(sim::CompanyDataBook::statements(sim::Statement::balance, s));
    out.cashes = records<Cash>(sim::CompanyDataBook::statements(sim::Statement::cash, s));
    out.segments = records<Segment>(sim::CompanyDataBook::segments(s));
    return out;
  }();
  return a;
}

void store(_State& s, const Answers& a) {
  s.keyIndicators = a.keyIndicators;
  s.keyIndicatorStatus = LoadStatus::success;
  s.incomes = a.incomes;
  s.incomeStatus = LoadStatus::success;
  s.balances = a.balances;
  s.balanceStatus = LoadStatus::success;
  s.cashes = a.cashes;
  s.cashStatus = LoadStatus::success;
  s.segments = a.segments;
  s.segmentReports = QStringList{QStringLiteral("2024-F"), QStringLiteral("2024-I")};
  s.segmentReport = QStringLiteral("2024-F");
  s.segmentStatus = LoadStatus::success;
}

void render(QWidget& w) {
  QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  w.render(&p);
}

void BM_FiveAnswersToFirstFrame(benchmark::State& state) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  (void)answers();
  int rebuilds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Finance tab(QStringLiteral("00700.hk"));
    tab.resize(420, 2200);
    QCoreApplication::processEvents();
    const int before = tab.rebuildCount();
    state.ResumeTiming();
    store(tab.model()->states(), answers());
    QCoreApplication::processEvents();  // the one rebuild
    render(tab);
    state.PauseTiming();
    rebuilds = tab.rebuildCount() - before;
    state.ResumeTiming();
  }
  state.counters["rebuilds"] = rebuilds;
}
BENCHMARK(BM_FiveAnswersToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PeriodSeriesFrom40Records(benchmark::State& state) {
  FinanceModel model;
  store(model.states(), answers());
  int flip = 0;
  for (auto _ : state) {
    model.states().incomeReportType.onlyUpdateValue(flip++ % 2 ? ReportType::HalfYear : ReportType::Year);
    benchmark::DoNotOptimize(model.states().getIncomeDataItem());
  }
}
BENCHMARK(BM_PeriodSeriesFrom40Records)->Unit(benchmark::kMicrosecond);

void BM_PeriodSwitchChartFrame(benchmark::State& state) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  Finance tab(QStringLiteral("00700.hk"));
  tab.resize(420, 2200);
  store(tab.model()->states(), answers());
  QCoreApplication::processEvents();
  BarLineChart* chart = tab.baobiao()->charts()->chart(BaobiaoCharts::income);
  const int requests = tab.model()->requestCount();
  int flip = 0;
  for (auto _ : state) {
    tab.model()->states().incomeReportType = flip++ % 2 ? ReportType::HalfYear : ReportType::Year;
    QCoreApplication::processEvents();
    render(*chart);
  }
  state.counters["requests"] = tab.model()->requestCount() - requests;
}
BENCHMARK(BM_PeriodSwitchChartFrame)->Unit(benchmark::kMillisecond);

// One scroll frame of a 1,000-row news list, 90 px further each time.
void BM_NewsListScrollFrameOf1000Rows(benchmark::State& state) {
  constexpr int kRows = 1000;
  std::vector<NewsItem> items;
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  for (int i = 0; i < kRows; ++i) {
    items.push_back({QString::number(i), QStringLiteral("腾讯控股：第三季度收入同比增长，核心业务保持稳定 %1").arg(i),
                     i % 2 ? QStringLiteral("财华社") : QStringLiteral("智通财经"), now - qint64(i) * 3600000});
  }
  ui::SliverScrollView view;
  view.resize(600, 800);
  ListViewWrapperBase::Options o;
  o.status = PagingStatus::noMore;
  o.fetch = [](bool, ListViewWrapperBase::ResultCallback) -> QCoro::Task<PagingStatus> {
    co_return PagingStatus::noMore;
  };
  auto* wrapper = new ListViewWrapper<NewsItem>(
      items, std::move(o),
      ListViewWrapper<NewsItem>::PaintedRows{
          .content = [](const NewsItem& item, int) -> InfoRow::Content {
            return {item.title, {item.source}, item.pubTime};
          },
          .onTap = {}},
      [](const NewsItem&, int) { return qreal(InfoRow::kHeight); });
  view.addSection(wrapper);
  view.show();
  view.relayout();
  QCoreApplication::processEvents();
  const int timesBefore = InfoRow::relativeTimeCount();
  const auto renders = [&view] {
    int n = 0;
    for (const InfoRowList* list : view.findChildren<InfoRowList*>()) n += list->rowRenders();
    return n;
  };
  const int rendersBefore = renders();
  int offset = 0;
  int frames = 0;
  double layoutMs = 0;
  QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    offset = (offset + 90) % (kRows * InfoRow::kHeight - 800);
    QElapsedTimer t;
    t.start();
    view.verticalScrollBar()->setValue(offset);
    view.relayout();
    layoutMs += double(t.nsecsElapsed()) / 1e6;
    QPainter p(&image);
    view.viewport()->render(&p);
    ++frames;
  }
  state.counters["layout_ms"] = layoutMs / std::max(1, frames);
  state.counters["relative_times_per_frame"] =
      benchmark::Counter(double(InfoRow::relativeTimeCount() - timesBefore) / std::max(1, frames));
  state.counters["rows_drawn_per_frame"] = benchmark::Counter(double(renders() - rendersBefore) / std::max(1, frames));
}
BENCHMARK(BM_NewsListScrollFrameOf1000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
