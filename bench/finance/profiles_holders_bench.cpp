// The holders page of the company profile with 500 holder changes: the first
// frame (page built, laid out and painted at 760 x 640; target 16 ms) and a
// scroll frame of the changes table moved by one row (target 8 ms), against
// the bare painting of the same texts in the same run.
#include "app/module/quotes/pages/profiles/profiles_page_holders.h"
#include "app/widgets/big_table/big_table2.h"
#include "app/widgets/table/grid_view.h"
#include "support/paint_timer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using module::quotes::ProfilesHolders;

constexpr int kChanges = 500;

Json changes() {
  Json out = Json::array();
  for (int i = 0; i < kChanges; ++i) {
    out.push_back(Json{{"reportDate", QDate(2024, 6, 30).addDays(-i).toString(Qt::ISODate).toStdString()},
                       {"holderName", "中央结算(代理人)有限公司 " + std::to_string(i % 37)},
                       {"changeNumber", (i % 2 ? 1 : -1) * 1'234'567.0 * (i % 13 + 1)},
                       {"holdingNumber", 2'401'234'567.0 - i * 1'000'000.0},
                       {"holdingRatio", 25.08 - i * 0.01}});
  }
  return out;
}

module::quotes::profiles_pages::PageArguments arguments(const Json& list) {
  module::quotes::profiles_pages::PageArguments a;
  a.assetId = QStringLiteral("00700.hk");
  a.dataSource = list;
  a.currentHolders = list;
  a.fetchData = []() -> QCoro::Task<void> { co_return; };
  return a;
}

void BM_HoldersPageFirstFrame(benchmark::State& state) {
  const Json list = changes();
  std::vector<double> ms;
  QElapsedTimer timer;
  for (auto _ : state) {
    timer.start();
    ProfilesHolders page(arguments(list));
    page.selectTab(1);
    page.resize(760, 640);
    QImage frame(page.size(), QImage::Format_ARGB32_Premultiplied);
    page.render(&frame);
    ms.push_back(timer.nsecsElapsed() / 1e6);
  }
  state.counters["p50_ms"] = bench::percentile(ms, 0.5);
  state.counters["p90_ms"] = bench::percentile(ms, 0.9);
  state.counters["target_ms"] = 16;
}
BENCHMARK(BM_HoldersPageFirstFrame)->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_HoldersPageScrollFrame(benchmark::State& state) {
  ProfilesHolders page(arguments(changes()));
  page.selectTab(1);
  page.resize(760, 640);
  page.show();
  table::GridView* view = page.table()->view();
  QImage frame(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  view->viewport()->render(&frame);

  // The bare loop: the visible texts, shaped once, drawn at their places.
  std::vector<QStaticText> texts;
  std::vector<QPointF> at;
  QFont font = view->font();
  font.setPixelSize(14);
  const Json list = changes();
  for (int r = 0; r < 20; ++r) {
    for (const char* key : {"reportDate", "holderName", "changeNumber", "holdingNumber"}) {
      QStaticText t(QString::fromStdString(list[r][key].dump()));
      t.prepare(QTransform(), font);
      texts.push_back(t);
      at.emplace_back(static_cast<double>(texts.size() % 4) * 120.0, r * 28.0);
    }
  }
  std::vector<double> grid, bare;
  int offset = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    offset = (offset + 28) % (400 * 28);
    timer.start();
    view->setVerticalOffset(offset);
    view->viewport()->render(&frame);
    grid.push_back(timer.nsecsElapsed() / 1e6);
    timer.start();
    {
      QPainter p(&frame);
      p.fillRect(frame.rect(), Qt::white);
      p.setFont(font);
      for (std::size_t i = 0; i < texts.size(); ++i) p.drawStaticText(at[i], texts[i]);
    }
    bare.push_back(timer.nsecsElapsed() / 1e6);
  }
  state.counters["p50_ms"] = bench::percentile(grid, 0.5);
  state.counters["p99_ms"] = bench::percentile(grid, 0.99);
  state.counters["bare_p50_ms"] = bench::percentile(bare, 0.5);
  state.counters["target_ms"] = 8;
}
BENCHMARK(BM_HoldersPageScrollFrame)->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace
