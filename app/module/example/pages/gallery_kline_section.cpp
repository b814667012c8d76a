#include "app/module/example/pages/gallery_kline_section.h"

#include "app/module/example/pages/gallery_layout.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "app/module/utils/kline_chart/component/slide_bar/kline_slide_bar.h"
#include "app_theme/app_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qorvi::module::example {

namespace {

constexpr QSize kChartSize(560, 340);

// A chart with a caption under it; it takes the window's theme now and on
// every change.
QWidget* captioned(kline::KlineChart::Params params, const QString& caption) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  auto* chart = new kline::KlineChart(std::move(params), box);
  chart->setObjectName(QStringLiteral("galleryKline_") + caption);
  chart->setFixedSize(kChartSize);
  column->addWidget(chart);
  column->addWidget(new QLabel(caption));
  const auto follow = [chart](theme::AppTheme& appTheme) {
    kline::KlineChart::Params p = chart->params();
    p.theme = kline::KLineThemeExtension::fromAppTheme(appTheme);
    p.themeType = appTheme.themeType().name();
    chart->setParams(std::move(p));
  };
  (void)theme::AppTheme::watch(chart, follow);
  follow(theme::AppTheme::of(chart));
  return box;
}

kline::KlineChart::Params chartOf(const QString& symbol, core::MarketType market, core::AssetTargetType type) {
  kline::KlineChart::Params p;
  p.symbol = symbol;
  p.market = market;
  p.targetType = type;
  return p;
}

}  // namespace

QWidget* klineChartsSection() {
  // Day candles with MA and four panes, from a settings record of its own.
  profile::KLineSettingModel::Fields f;
  f.kLineType = profile::KLineType::dayKLine;
  f.kLineMainIndices = std::vector{profile::ChartIndex::ma};
  f.kLineSecondaryIndices = std::vector{profile::ChartIndex::mavol, profile::ChartIndex::macd,
                                        profile::ChartIndex::kdj, profile::ChartIndex::rsi};
  kline::KlineChart::Params day = chartOf(QStringLiteral("00700.hk"), core::MarketType::hk, core::AssetTargetType::stock);
  day.klineSettings = std::make_shared<streams::ReplayLatestSubject<profile::KLineSettingModel>>(
      profile::KLineSettingModel(f));

  kline::KlineChart::Params hk = chartOf(QStringLiteral("00700.hk"), core::MarketType::hk, core::AssetTargetType::stock);
  hk.isTimeSharing = true;
  hk.isSettingsEnabled = false;
  hk.secondaryIndicator = profile::ChartIndex::amount;

  kline::KlineChart::Params us = chartOf(QStringLiteral("AAPL.us"), core::MarketType::us, core::AssetTargetType::stock);
  us.isTimeSharing = true;
  us.isSettingsEnabled = false;
  us.secondaryIndicator = profile::ChartIndex::amount;
  us.tradeSession = quote::USTradePhaseType::all;

  auto* strip = kline::makeQuoteStrip(QStringLiteral("HSI.HK"), core::AssetTargetType::INDEX);
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  layout->addWidget(galleryRow({captioned(std::move(day), QStringLiteral("day MA + four panes")),
                                captioned(std::move(hk), QStringLiteral("HK one-day"))},
                               24));
  layout->addWidget(galleryRow({captioned(std::move(us), QStringLiteral("US all phases")), strip}, 24));
  return column;
}

}  // namespace qorvi::module::example
