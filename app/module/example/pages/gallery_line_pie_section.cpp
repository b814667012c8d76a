#include "app/module/example/pages/gallery_line_pie_section.h"

#include "app/module/example/pages/gallery_layout.h"
#include "app/module/utils/charts/line_chart/line_chart.h"
#include "app/module/utils/charts/line_chart/line_chart_look.h"
#include "app/module/utils/charts/pie_chart/pie_chart.h"
#include "app_theme/app_theme.h"

#include <cmath>

namespace qorvi::module::example {

namespace {

namespace t = theme;
using namespace qorvi::charts;

constexpr int kMinutes = 331;

struct FlowPoint {
  int minute;
  double value;
};

// A made-up day of net inflow per order size, in yuan: smooth, crossing zero.
std::vector<FlowPoint> flowDay(int series) {
  std::vector<FlowPoint> out;
  out.reserve(kMinutes);
  double v = 0;
  for (int i = 0; i < kMinutes; ++i) {
    v += std::sin(i * 0.045 + series * 1.3) * (series + 1) * 1.2e5 + (series - 2) * 2e4;
    out.push_back({i, v});
  }
  return out;
}

QString minuteText(double minute) {
  // 09:30 to 12:00, then 13:00 to 16:00.
  const int m = int(std::lround(minute));
  const int clock = m <= 150 ? 9 * 60 + 30 + m : 13 * 60 + (m - 150);
  return QStringLiteral("%1:%2").arg(clock / 60, 2, 10, QChar(u'0')).arg(clock % 60, 2, 10, QChar(u'0'));
}

QString yuanText(double v) {
  return std::abs(v) >= 1e8 ? QStringLiteral("%1亿").arg(v / 1e8, 0, 'f', 2)
                            : QStringLiteral("%1万").arg(v / 1e4, 0, 'f', 0);
}

LineChartParams lineParams(const t::CustomColor& c) {
  const LineChartLook look = lineChartLook(c);
  LineChartParams p;
  p.style = look.style;
  p.grid = look.grid;
  p.xAxis = {.min = 0, .max = kMinutes - 1, .style = look.xAxis};
  p.xAxis.labelFormatter = [](double v) { return v == 150 ? QStringLiteral("12:00/13:00") : minuteText(v); };
  // The first and last time label sit inside the plot.
  p.xAxis.stops = [look] {
    return std::vector<LineChartAxisStop>{{0, look.xAxis.labelStyle.copyWith(LabelAlignment::bottomRight)},
                                          {150, std::nullopt},
                                          {kMinutes - 1, look.xAxis.labelStyle.copyWith(LabelAlignment::bottomLeft)}};
  };
  p.yAxis = {.splitCount = 2, .style = look.yAxis};
  p.yAxis.rangeAdjuster = [](const Range& r) { return Range::highestBit(Range::centeralScale(r)); };
  p.yAxis.labelFormatter = yuanText;
  p.padding = QMarginsF(0, 6, 0, 20);
  const QColor colors[] = {c.raise, c.fall, c.systemBlue, c.gold, c.purple};
  for (int s = 0; s < 5; ++s) {
    p.series.push_back(LineChartSerie<FlowPoint>::make({.style = {.line = {colors[s], 1}},
                                                        .data = flowDay(s),
                                                        .xValue = [](const FlowPoint& f, int) { return double(f.minute); },
                                                        .yValue = [](const FlowPoint& f, int) { return f.value; },
                                                        .onSelected = [](const FlowPoint&) {}}));
  }
  p.indicatorPosition = [](QPointF snapped, QPointF pointer) {
    return std::optional<QPointF>(QPointF(snapped.x(), pointer.y()));
  };
  p.attachments.push_back({.style = look.attachment,
                           .position = {AttachmentAlignment::bottom},
                           .builder = [](QPointF at) { return std::optional<QString>(minuteText(at.x())); }});
  p.attachments.push_back({.style = look.attachment,
                           .position = {AttachmentAlignment::left},
                           .builder = [](QPointF at) { return std::optional<QString>(yuanText(at.y())); }});
  return p;
}

struct Share {
  double value;
};

std::shared_ptr<const PieChartSerie<Share>> flowRing(std::vector<Share> shares, QColor base,
                                                     PieChartSerieDirection direction, const t::CustomColor& c) {
  return PieChartSerie<Share>::make(
      {.data = std::move(shares),
       .value = [](const Share& s, int) { return s.value; },
       .style = {.direction = direction,
                 .lineColor = c.tertiaryText,
                 .labelStyle = t::TextStyle{.pixelSize = 10, .color = c.secondaryText}},
       .color = [base](const Share&, int i) { return std::optional<QColor>(base.lighter(100 + i * 22)); },
       .label = [](double v) { return QStringLiteral("%1%").arg(v * 100, 0, 'f', 1); }});
}

PieChartParams pieParams(const t::CustomColor& c) {
  return {.series = {flowRing({{0.21}, {0.14}, {0.11}, {0.06}}, c.raise, PieChartSerieDirection::antiClockwise, c),
                     flowRing({{0.19}, {0.15}, {0.09}, {0.05}}, c.fall, PieChartSerieDirection::clockwise, c)},
          .background = c.contentBackground};
}

}  // namespace

QWidget* linePieSection() {
  auto* line = new LineChart(lineParams(t::AppTheme::instance().color()));
  line->setObjectName(QStringLiteral("galleryLineChart"));
  line->setFixedSize(560, 220);
  t::AppTheme::watch(line, [line](t::AppTheme& theme) { line->setParams(lineParams(theme.color())); });

  auto* pie = new PieChart(pieParams(t::AppTheme::instance().color()));
  pie->setObjectName(QStringLiteral("galleryRingPie"));
  pie->setFixedSize(360, 220);
  t::AppTheme::watch(pie, [pie](t::AppTheme& theme) { pie->setParams(pieParams(theme.color())); });
  return galleryRow({line, pie}, 24);
}

}  // namespace qorvi::module::example
