// Cost of the line chart and the ring pie. Budgets: a line-chart frame of five
// series of 331 points at 1200 × 300 within 1 ms; `nearest` over 331 points
// within 2 µs; a pointer move to its painted frame within 1 ms; a ring-pie
// frame of two rings of six sectors with labels within 0.3 ms. The "first"
// figures are frames after a change, which also draw the kept layers.
#include "app/module/utils/charts/line_chart/line_chart.h"
#include "app/module/utils/charts/pie_chart/pie_chart.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

using namespace qorvi::charts;

struct Flow {
  int minute;
  double value;
};

LineChartParams fundFlow() {
  LineChartParams p;
  p.xAxis = {.min = 0, .max = 330, .splitCount = 2};
  p.yAxis = {.splitCount = 2};
  p.yAxis.rangeAdjuster = [](const Range& r) { return Range::highestBit(Range::centeralScale(r)); };
  p.grid.style = {.horizontalLine = {Qt::lightGray, 0.5}, .topLine = LineStyle{Qt::gray, 0.5}, .background = Qt::white};
  p.style = {.verticalLine = {Qt::gray, 0.5}, .horizontalLine = {Qt::gray, 0.5}};
  p.padding = QMarginsF(0, 6, 0, 20);
  const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::darkYellow, Qt::magenta};
  for (int s = 0; s < 5; ++s) {
    std::vector<Flow> data;
    double v = 0;
    for (int i = 0; i < 331; ++i) {
      v += std::sin(i * 0.045 + s) * (s + 1) * 1e5;
      data.push_back({i, v});
    }
    p.series.push_back(LineChartSerie<Flow>::make({.style = {.line = {colors[s], 1}},
                                                   .data = std::move(data),
                                                   .xValue = [](const Flow& f, int) { return double(f.minute); },
                                                   .yValue = [](const Flow& f, int) { return f.value; },
                                                   .onSelected = [](const Flow&) {}}));
  }
  p.attachments.push_back({.position = {AttachmentAlignment::bottom},
                           .builder = [](QPointF at) { return std::optional<QString>(QString::number(int(at.x()))); }});
  return p;
}

// Every layer drawn anew, as after a change of data or size.
void BM_LineChartFirstFrame(benchmark::State& state) {
  LineChart chart(fundFlow());
  chart.resize(1200, 300);
  QImage image(1200, 300, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    chart.paintLayers(p, QSizeF(1200, 300));
  }
}
BENCHMARK(BM_LineChartFirstFrame)->Unit(benchmark::kMicrosecond);

// A frame of the widget as the window paints it: kept layers plus the pointer's.
void BM_LineChartFrame(benchmark::State& state) {
  LineChart chart(fundFlow());
  chart.resize(1200, 300);
  QImage image(1200, 300, QImage::Format_ARGB32_Premultiplied);
  chart.render(&image);
  for (auto _ : state) chart.render(&image);
}
BENCHMARK(BM_LineChartFrame)->Unit(benchmark::kMicrosecond);

// New series objects (a push) and the frame that follows.
void BM_LineChartDataChangeFrame(benchmark::State& state) {
  LineChart chart(fundFlow());
  chart.resize(1200, 300);
  QImage image(1200, 300, QImage::Format_ARGB32_Premultiplied);
  chart.render(&image);
  const LineChartParams next = fundFlow();
  for (auto _ : state) {
    chart.setParams(next);
    chart.render(&image);
  }
}
BENCHMARK(BM_LineChartDataChangeFrame)->Unit(benchmark::kMicrosecond);

void BM_LineChartPointerMoveToFrame(benchmark::State& state) {
  LineChart chart(fundFlow());
  chart.resize(1200, 300);
  QImage image(1200, 300, QImage::Format_ARGB32_Premultiplied);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(600, 150), QPointF(600, 150), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&chart, &press);
  chart.render(&image);
  int x = 0;
  for (auto _ : state) {
    x = (x + 7) % 1200;
    QMouseEvent move(QEvent::MouseMove, QPointF(x, 150), QPointF(x, 150), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
    chart.render(&image);
  }
  QCoreApplication::processEvents();  // the queued selections
}
BENCHMARK(BM_LineChartPointerMoveToFrame)->Unit(benchmark::kMicrosecond);

void BM_LineChartNearest(benchmark::State& state) {
  const LineChartParams p = fundFlow();
  const auto& serie = *p.series.front();
  (void)serie.points();
  double x = 0;
  for (auto _ : state) {
    x = std::fmod(x + 13.7, 330);
    benchmark::DoNotOptimize(serie.nearestIndex({x, 0}));
  }
}
BENCHMARK(BM_LineChartNearest)->Unit(benchmark::kNanosecond);

PieChartParams rings() {
  const auto ring = [](std::vector<double> values, PieChartSerieDirection direction, QColor base) {
    return PieChartSerie<double>::make(
        {.data = std::move(values),
         .value = [](const double& v, int) { return v; },
         .style = {.direction = direction},
         .color = [base](const double&, int i) { return std::optional<QColor>(base.lighter(100 + 15 * i)); },
         .label = [](double v) { return QStringLiteral("%1%").arg(v * 100, 0, 'f', 1); }});
  };
  return {.series = {ring({0.12, 0.1, 0.09, 0.08, 0.07, 0.04}, PieChartSerieDirection::antiClockwise, Qt::red),
                     ring({0.13, 0.11, 0.08, 0.07, 0.06, 0.05}, PieChartSerieDirection::clockwise, Qt::darkGreen)},
          .background = Qt::white};
}

void BM_RingPieFrame(benchmark::State& state) {
  PieChart chart(rings());
  chart.resize(360, 220);
  QImage image(360, 220, QImage::Format_ARGB32_Premultiplied);
  chart.render(&image);
  for (auto _ : state) chart.render(&image);
}
BENCHMARK(BM_RingPieFrame)->Unit(benchmark::kMicrosecond);

void BM_RingPieFirstFrame(benchmark::State& state) {
  PieChart chart(rings());
  chart.resize(360, 220);
  QImage image(360, 220, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    chart.setParams(rings());
    chart.render(&image);
  }
}
BENCHMARK(BM_RingPieFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
