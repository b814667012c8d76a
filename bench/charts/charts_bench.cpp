// Cost of the report charts. Budgets: a bar-line frame of 500 periods (one bar
// series, one dotted line, 1600 × 200) within 4 ms offscreen, the 5-period
// production chart within 0.3 ms, tapBarIndex over 500 bars and 500 dots
// within 20 µs, the value table of 500 periods laid out and painted within
// 5 ms; a pie of 20 slices within 0.2 ms a frame and 2 µs a press.
// "layouts/frame" must stay 0: animation frames only draw.
#include "app/module/utils/finance/charts/bar_line_chart_painter.h"
#include "app/module/utils/finance/charts/bar_line_chart_table.h"
#include "app/module/utils/finance/charts/chart_gesture_widget.h"
#include "app/module/utils/finance/charts/pie_chart.h"
#include "app/module/utils/finance/charts/pie_chart_painter.h"
#include "app_theme/custom_color.h"
#include "app_theme/styles.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

using namespace qorvi;
using namespace qorvi::module::finance;

const theme::Styles& styles() {
  static const theme::Styles s = theme::Styles::build(*theme::lightColor());
  return s;
}

BarLineChartConfig periods(int n) {
  BarLineChartConfig c;
  for (int j = 0; j < n; ++j) {
    c.data.emplace_back(QStringLiteral("2024Q%1").arg(j % 4 + 1),
                        std::vector<std::optional<double>>{1.0e8 * (1 + std::sin(j * 0.1)), 20 * std::cos(j * 0.07)});
  }
  c.series = {{.color = QColor(0xFF007AFF)},
              {.color = QColor(0xFFF1922E), .isLine = true, .showDots = true, .rightAxis = true, .riseFallColor = true}};
  c.leftFormatter = [](double v, int) { return QString::number(v / 1e8, 'f', 2) + QStringLiteral("亿"); };
  c.rightFormatter = [](double v, int) { return QString::number(v, 'f', 2) + QLatin1Char('%'); };
  return c;
}

// One drawing frame at `width`; `frame` picks the entry and press state.
void runFrame(benchmark::State& state, int n, int width, BarLineChartPainter::Frame frame) {
  const BarLineChartConfig chart = periods(n);
  const AxisBounds bounds = initAxisRange(chart.data, chart.series);
  const theme::BarLineChartStyle& style = styles().barLineChart;
  BarLineChartTexts texts;
  texts.layout(chart, bounds, style, QFont(), width);
  const int layouts = texts.layoutCount();
  QImage image(width, int(chart.height), QImage::Format_ARGB32_Premultiplied);
  std::vector<QRectF> bars;
  std::vector<QPointF> points;
  for (auto _ : state) {
    QPainter p(&image);
    // As a widget's backing store is cleared (QImage::fill would hand a large image to worker threads).
    p.fillRect(image.rect(), Qt::white);
    BarLineChartPainter(
        chart, bounds, style, texts, frame, [&](std::vector<QRectF> r) { bars = std::move(r); },
        [&](std::vector<QPointF> pts) { points = std::move(pts); })
        .paint(p, QSizeF(width, chart.height));
  }
  state.counters["layouts/frame"] = double(texts.layoutCount() - layouts);
  state.counters["bars"] = double(bars.size());
}

void BM_BarLineFrame500(benchmark::State& s) { runFrame(s, 500, 1600, {.progress = 1}); }
BENCHMARK(BM_BarLineFrame500)->Unit(benchmark::kMillisecond);

void BM_BarLineAnimationFrame500(benchmark::State& s) {
  runFrame(s, 500, 1600, {.progress = 0.6, .selectedIndex = 250, .pressValue = 1.5});
}
BENCHMARK(BM_BarLineAnimationFrame500)->Unit(benchmark::kMillisecond);

void BM_BarLineFrame5(benchmark::State& s) { runFrame(s, 5, 760, {.progress = 0.6, .selectedIndex = 2, .pressValue = 1.5}); }
BENCHMARK(BM_BarLineFrame5)->Unit(benchmark::kMicrosecond);

void BM_TapBarIndex500(benchmark::State& state) {
  std::vector<QRectF> bars;
  std::vector<QPointF> dots;
  for (int j = 0; j < 500; ++j) {
    bars.emplace_back(50 + j * 3, 100, 2, 50);
    dots.emplace_back(51 + j * 3, 60);
  }
  // A miss tests every rectangle and every dot.
  const QPointF miss(800, 5);
  for (auto _ : state) benchmark::DoNotOptimize(ChartGestureWidget::tapBarIndex(miss, bars, dots));
}
BENCHMARK(BM_TapBarIndex500)->Unit(benchmark::kMicrosecond);

void BM_ValueTable500(benchmark::State& state) {
  const BarLineChartConfig chart = periods(500);
  const AxisBounds bounds = initAxisRange(chart.data, chart.series);
  const theme::BarLineChartStyle& style = styles().barLineChart;
  const qreal height = BarLineChartTable::height(style, chart.series.size());
  QImage image(1600, int(height) + 2, QImage::Format_ARGB32_Premultiplied);
  BarLineChartTexts texts;
  for (auto _ : state) {
    texts.layout(chart, bounds, style, QFont(), 1600);
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::white);
    BarLineChartTable(chart, texts, style).paint(p, QRectF(0, 0, 1600, height), *theme::lightColor(), 250, 1.1);
  }
}
BENCHMARK(BM_ValueTable500)->Unit(benchmark::kMillisecond);

std::vector<pie::DataItem> slices() {
  std::vector<pie::DataItem> out;
  for (int i = 0; i < 20; ++i) out.push_back({.name = QString::number(i), .ratio = 5.0, .value = 5.0});
  return out;
}

void BM_PieFrame20(benchmark::State& state) {
  const std::vector<pie::DataItem> temp = pie::filterList(slices());
  const std::vector<QColor> palette = {Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta};
  QImage image(150, 150, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::white);
    pie::PieChartPainter(temp, palette, styles().pieChart.fallbackColors, 157, 3).paint(p, QSizeF(150, 150));
  }
}
BENCHMARK(BM_PieFrame20)->Unit(benchmark::kMicrosecond);

void BM_PieHit20(benchmark::State& state) {
  const std::vector<pie::DataItem> temp = pie::filterList(slices());
  // The last slice: every span is tested.
  const QPointF at(70, 40);
  for (auto _ : state) benchmark::DoNotOptimize(pie::findArcTarget(temp, QSizeF(150, 150), at));
}
BENCHMARK(BM_PieHit20)->Unit(benchmark::kNanosecond);

}  // namespace
