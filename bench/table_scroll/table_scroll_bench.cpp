// Scrolling a quote table by one row: 40 rows x 15 columns in view, two of
// them pinned, scrolled sideways, CJK names and formatted numbers. Each step
// moves the body one row and repaints the viewport. Reported beside a bare
// painter loop that draws the same 600 cached static texts, in the same run.
#include "support/table_bench_model.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;

void BM_TableOneRowScrollStep(benchmark::State& state) {
  bench::QuoteRows rows(10000);
  table::GridView view;
  view.setSpec(bench::quoteSpec());
  view.setModel(&rows);
  view.resize(1000, 29 + 40 * 28);
  view.show();
  view.setHorizontalOffset(100);
  QImage frame(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  view.viewport()->render(&frame);  // warm the row elements

  // The bare loop: the same texts, shaped once, drawn at the same places.
  std::vector<QStaticText> texts;
  std::vector<QPointF> at;
  QFont font = view.font();
  font.setPixelSize(14);
  for (int r = 0; r < 40; ++r) {
    for (int c = 0; c < 15; ++c) {
      table::GridCell cell;
      rows.cell(r, c, cell);
      QStaticText t(cell.text);
      t.prepare(QTransform(), font);
      texts.push_back(t);
      at.emplace_back(c * 91.0, 29 + r * 28.0 + 6);
    }
  }

  std::vector<double> grid, bare;
  int offset = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    offset = (offset + 28) % (9000 * 28);
    timer.start();
    view.setVerticalOffset(offset);
    view.viewport()->render(&frame);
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
  const double p50 = bench::percentile(grid, 0.5);
  state.counters["p50_ms"] = p50;
  state.counters["p99_ms"] = bench::percentile(grid, 0.99);
  const double bare50 = bench::percentile(bare, 0.5);
  state.counters["bare_p50_ms"] = bare50;
  state.counters["ratio_to_bare"] = bare50 > 0 ? p50 / bare50 : 0;
}
BENCHMARK(BM_TableOneRowScrollStep)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
