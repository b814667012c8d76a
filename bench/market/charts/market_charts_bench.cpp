// The market tab's charts at their heaviest:
// - the mixed chart with 332 items (a year of days and more), one bar and one
//   line series: one frame (target <= 2 ms);
// - a frame of the long press moving over it (target <= 1 ms) with no chart
//   text laid out and the chart under the cross not drawn again (counters
//   text_layouts and chart_drawings 0);
// - the rise and fall distribution with limits: one frame (target <= 0.5 ms).
#include "app/module/utils/finance/charts/mix_chart.h"
#include "app/module/utils/market/hsg/widget/quote_change_widget.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/market_chart_style.h"
#include "clock/fake_clock.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace qorvi;
using namespace qorvi::module;

finance::MixChartParams yearOfFlows() {
  finance::MixChartParams p;
  for (int i = 0; i < 332; ++i) {
    p.data.emplace_back(QStringLiteral("%1-%2").arg(1 + i / 28).arg(1 + i % 28),
                        std::vector<std::optional<double>>{1e8 * 9 * std::sin(i * 0.21), 3200 + 150 * std::cos(i * 0.05)});
  }
  finance::MixChartSerieConfig bars;
  bars.color = QColor(0xFFE5493F);
  bars.negativeColor = QColor(0xFF18B078);
  bars.name = QStringLiteral("净流入");
  finance::MixChartSerieConfig line;
  line.color = QColor(0xFFB884E6);
  line.name = QStringLiteral("上证指数");
  line.isLine = true;
  line.isRightAxis = true;
  p.series = {bars, line};
  p.leftAxisFormatter = [](double v, int) { return QString::number(v / 1e8, 'f', 2); };
  p.rightAxisFormatter = [](double v, int) { return QString::number(v, 'f', 2); };
  p.xLabelFormatter = [](const QString& label, int i) { return i % 60 == 0 ? label : QString(); };
  p.leftAxisTitle = QStringLiteral("净流入(亿)");
  p.rightAxisTitle = QStringLiteral("指数");
  p.height = 220;
  return p;
}

void paintOnce(QWidget& w, QImage& image) {
  QPainter p(&image);
  w.render(&p);
}

void BM_MixChartFrame332Items(benchmark::State& state) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  clock::FakeClock clock;
  finance::MixChart chart(yearOfFlows(), nullptr, &clock);
  chart.resize(720, chart.sizeHint().height());
  finance::MixChartCanvas* canvas = chart.canvas();
  QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
  const finance::MixChartTexts& texts = chart.texts(720);  // laid out once
  const theme::MixChartStyle style = theme::MarketChartStyles::of(&chart).mixChart;
  const int layouts = chart.textLayoutCount();
  for (auto _ : state) {
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    finance::MixChartPainter(chart.chartConfig(), texts, style, canvas->barStepCap()).paint(p, canvas->chartSize());
  }
  state.counters["text_layouts"] = chart.textLayoutCount() - layouts;
}
BENCHMARK(BM_MixChartFrame332Items)->Unit(benchmark::kMillisecond);

void BM_MixChartLongPressFrame(benchmark::State& state) {
  clock::FakeClock clock;
  finance::MixChart chart(yearOfFlows(), nullptr, &clock);
  chart.resize(720, chart.sizeHint().height());
  finance::MixChartCanvas* canvas = chart.canvas();
  QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
  canvas->onLongPressStart({100, 100});
  paintOnce(*canvas, image);
  const int layouts = chart.textLayoutCount();
  const int drawings = canvas->baseLayoutCount();
  qreal x = 60;
  for (auto _ : state) {
    x = x > 650 ? 60 : x + 7;
    canvas->onLongPressMoveUpdate({x, 60 + std::fmod(x, 120)});
    image.fill(Qt::transparent);
    paintOnce(*canvas, image);
  }
  state.counters["text_layouts"] = chart.textLayoutCount() - layouts;
  state.counters["chart_drawings"] = canvas->baseLayoutCount() - drawings;
}
BENCHMARK(BM_MixChartLongPressFrame)->Unit(benchmark::kMillisecond);

void BM_QuoteChangeWidgetFrame(benchmark::State& state) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  market::hsg::MarketStatisticsBean s;
  s.limitDown = 4;
  s.fall4 = 35;
  s.fall3 = 70;
  s.fall2 = 180;
  s.fall1 = 820;
  s.flat = 260;
  s.rise1 = 950;
  s.rise2 = 160;
  s.rise3 = 60;
  s.rise4 = 25;
  s.limitUp = 11;
  s.fall = 1105;
  s.rise = 1195;
  market::hsg::QuoteChangeWidget w(true, s);
  w.resize(351, 170);
  QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
  paintOnce(w, image);
  const int layouts = w.layoutCount();
  for (auto _ : state) {
    image.fill(Qt::transparent);
    paintOnce(w, image);
  }
  state.counters["layouts"] = w.layoutCount() - layouts;
}
BENCHMARK(BM_QuoteChangeWidgetFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
