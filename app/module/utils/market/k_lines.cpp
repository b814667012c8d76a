#include "app/module/utils/market/k_lines.h"
#include "app/module/utils/market/mini_chart_pacer.h"

#include "app/core/controller/app_controller.h"
#include "app/core/profile/kline_setting_model.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "app/module/utils/kline_chart/component/chart/stock_price_chart.h"
#include "app/module/utils/kline_chart/component/setting/kline_theme.h"
#include "app_theme/app_theme.h"
#include "app_theme/index_slides_style.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace qorvi::module::market {

kline::KLineConfig miniChartConfig() {
  kline::KLineConfig c = kline::kDefaultKLineConfig;
  c.mainTopTextVisible = false;
  c.secondaryTopTextVisible = false;
  c.yAxisTextPadding = 4;
  c.compactTimeAxis = true;
  return c;
}

KLines::KLines(std::shared_ptr<const quote::SnapshotModel> snapshot, std::optional<core::AssetTargetType> targetType,
               kline::KlineChartController* controller, QWidget* parent)
    : QWidget(parent), _snapshot(std::move(snapshot)), _targetType(targetType) {
  setObjectName(QStringLiteral("kLines"));
  setCursor(Qt::PointingHandCursor);
  const theme::IndexSlidesStyle style;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(int(style.chartPaddingH), int(style.chartTopMargin), int(style.chartPaddingH), 0);
  row->setSpacing(0);

  const QString code = symbol();
  kline::KlineChart::Params p;
  p.theme = kline::KLineThemeExtension::fromAppTheme(theme::AppTheme::of(this));
  p.themeType = theme::AppTheme::of(this).themeType().name();
  p.market = core::SymbolUtils::market(code);
  p.symbol = code;
  p.targetType = targetType.value_or(core::AssetTargetType::INDEX);
  p.controller = controller;
  p.tradeSession = quote::USTradePhaseType::middleMarket;
  if (_snapshot) p.preClose = _snapshot->preClose;
  p.isTimeSharing = true;
  p.isSettingsEnabled = false;
  p.isBreathingLightEnabled = false;
  p.secondaryRatio = 0.3;
  p.isShowLatestPriceLine = true;
  p.isShowMaxMinValue = false;
  p.isGestureEnabled = false;
  p.secondaryIndicator = profile::ChartIndex::amount;
  p.config = miniChartConfig();
  _chart = new kline::KlineChart(std::move(p), this);
  _chart->setObjectName(QStringLiteral("kLinesChart_") + code);
  // Taps and drags belong to the card and the carousel around it.
  _chart->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(_chart);
  _paced = new PacedChartSurface(this);
  // Each repaint request of the chart's models waits for the chart's turn.
  connect(_chart, &kline::KlineChart::rebuilt, this, [this] {
    followSurface();
    _paced->changed();
  });
  connect(_chart, &kline::KlineChart::dataChanged, this, &KLines::followSurface);
  followSurface();
  (void)theme::AppTheme::watch(this, [this](theme::AppTheme&) { applyTheme(); });
}

KLines::~KLines() = default;

void KLines::setSnapshot(std::shared_ptr<const quote::SnapshotModel> snapshot) {
  _snapshot = std::move(snapshot);
  if (!_chart || !_snapshot) return;
  if (_chart->params().preClose == _snapshot->preClose) return;
  kline::KlineChart::Params p = _chart->params();
  p.preClose = _snapshot->preClose;
  _chart->setParams(std::move(p));
  _paced->dropPicture();
}

void KLines::followSurface() {
  auto* surface = _chart ? _chart->findChild<kline::StockPriceChart*>() : nullptr;
  _paced->attach(surface ? surface->paintArea() : nullptr);
}

void KLines::showEvent(QShowEvent* event) {
  followSurface();
  // What changed while hidden shows at once, not on a later turn.
  _paced->dropPicture();
  QWidget::showEvent(event);
}

void KLines::applyTheme() {
  if (!_chart) return;
  kline::KlineChart::Params p = _chart->params();
  p.theme = kline::KLineThemeExtension::fromAppTheme(theme::AppTheme::of(this));
  p.themeType = theme::AppTheme::of(this).themeType().name();
  _chart->setParams(std::move(p));
  // The new look shows at once, not on the chart's turn.
  _paced->dropPicture();
}

void KLines::openDetail() const {
  controller::AppController* app = controller::AppController::instance();
  if (!app || symbol().isEmpty()) return;
  async::spawn(app->push(kDetailPath, QVariantMap{{QStringLiteral("assetId"), symbol()},
                                                  {QStringLiteral("targetType"), QVariant::fromValue(targetType())}}));
}

void KLines::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void KLines::mouseReleaseEvent(QMouseEvent* event) {
  const bool tap = _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  _pressed = false;
  if (tap) openDetail();
}

}  // namespace qorvi::module::market
