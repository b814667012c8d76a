#include "app/module/example/pages/gallery_market_section.h"

#include "app/module/utils/finance/charts/mix_chart.h"
#include "app/module/utils/market/hsg/widget/market_overview.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::example {

namespace {

namespace hsg = module::market::hsg;

// Twenty trading days of net inflows (yuan) under two index lines that
// share a legend group: the second shows when the first's legend is tapped.
// Bars take the rise and fall colours of the theme in force.
finance::MixChartParams inflows(const theme::CustomColor& palette) {
  finance::MixChartParams p;
  for (int i = 0; i < 20; ++i) {
    const double inflow = 1e8 * (6 * std::sin(i * 0.7) + 1.5);
    p.data.emplace_back(QStringLiteral("12-%1").arg(i + 1, 2, 10, QChar('0')),
                        std::vector<std::optional<double>>{inflow, 3300 + 40 * std::cos(i * 0.3),
                                                           10800 + 150 * std::sin(i * 0.25)});
  }
  finance::MixChartSerieConfig bars;
  bars.color = palette.raiseFall(1.0);
  bars.negativeColor = palette.raiseFall(-1.0);
  bars.name = QStringLiteral("净流入");
  finance::MixChartSerieConfig shanghai;
  shanghai.color = palette.purple;
  shanghai.name = QStringLiteral("上证指数");
  shanghai.isLine = true;
  shanghai.isRightAxis = true;
  shanghai.group = QStringLiteral("index");
  finance::MixChartSerieConfig shenzhen = shanghai;
  shenzhen.color = palette.cyan;
  shenzhen.name = QStringLiteral("深证成指");
  shenzhen.visible = false;
  p.series = {bars, shanghai, shenzhen};
  p.leftAxisFormatter = [](double v, int) { return QString::number(v / 1e8, 'f', 2); };
  p.rightAxisFormatter = [](double v, int) { return QString::number(v, 'f', 2); };
  p.xLabelFormatter = [](const QString& label, int i) { return i % 5 == 0 ? label : QString(); };
  p.leftAxisTitle = QStringLiteral("净流入(亿)");
  p.rightAxisTitle = QStringLiteral("指数");
  p.height = 220;
  return p;
}

QWidget* inflowChart(const QWidget* context) {
  auto* chart = new finance::MixChart(inflows(theme::AppTheme::of(context).color()));
  chart->setObjectName(QStringLiteral("galleryMixChart"));
  chart->setFixedWidth(480);
  theme::AppTheme::watch(chart, [chart](theme::AppTheme& appTheme) { chart->setParams(inflows(appTheme.color())); });
  return chart;
}

hsg::MarketStatisticsBean statistics(bool limits) {
  hsg::MarketStatisticsBean s;
  s.fall4 = 35;
  s.fall3 = 70;
  s.fall2 = 180;
  s.fall1 = 820;
  s.flat = 260;
  s.rise1 = 950;
  s.rise2 = 160;
  s.rise3 = 60;
  s.rise4 = 25;
  if (limits) {
    s.limitDown = 4;
    s.limitUp = 11;
  }
  s.fall = s.fall1 + s.fall2 + s.fall3 + s.fall4;
  s.rise = s.rise1 + s.rise2 + s.rise3 + s.rise4;
  s.time = QStringLiteral("2026-12-18 16:08:00");
  return s;
}

QWidget* overview(const char* name, hsg::MarketOverview* card) {
  card->setObjectName(QString::fromLatin1(name));
  // The Hong Kong tab's box.
  card->setFixedSize(360, 228);
  return card;
}

}  // namespace

QWidget* marketSection() {
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  layout->addWidget(inflowChart(body), 0, Qt::AlignLeft);
  auto* cards = new QWidget;
  auto* row = new QHBoxLayout(cards);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(24);
  const QString footnote = l10n::L10n::of(body).marketTab_trading_suspend_hk(QStringLiteral("12"));
  row->addWidget(overview("galleryMarketOverviewHk", new hsg::MarketOverview(statistics(false), false, footnote)));
  row->addWidget(overview("galleryMarketOverviewA", new hsg::MarketOverview(statistics(true), true)));
  row->addStretch(1);
  layout->addWidget(cards);
  return body;
}

}  // namespace qorvi::module::example
