#include "app/module/main/pages/desktop_main_layout/bottom_bar/kline_popup.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/market_info_widget.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app_theme/app_theme.h"
#include "app_theme/kline_popup_style.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

kline::KLineConfig popupConfig() {
  kline::KLineConfig c = kline::kDefaultKLineConfig;
  c.secondaryGap = 0;
  c.mainTopTextVisible = false;
  c.secondaryTopTextVisible = false;
  c.compactTimeAxis = true;
  return c;
}

}  // namespace

KLinePopup::KLinePopup(QString symbol, core::AssetTargetType targetType, std::function<void()> onClose,
                       QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)), _targetType(targetType), _onClose(std::move(onClose)) {
  setObjectName(QStringLiteral("klinePopup"));
  setFixedSize(kWidth, kHeight);
  setCursor(Qt::PointingHandCursor);
  const theme::KLinePopupStyle style = theme::KLinePopupStyle::build(theme::AppTheme::of(this).color());
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setColor(style.shadow);
  shadow->setOffset(style.shadowOffset);
  shadow->setBlurRadius(style.shadowBlur);
  setGraphicsEffect(shadow);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QWidget* strip = MarketInfoWidget::makeQuoteStrip(_symbol, _targetType);
  strip->setParent(this);
  strip->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* stripRow = new QHBoxLayout;
  stripRow->setContentsMargins(style.stripMargin, 0, style.stripMargin, 0);
  stripRow->addWidget(strip);
  auto* stripBox = new QWidget(this);
  stripBox->setFixedHeight(style.stripHeight);
  stripBox->setLayout(stripRow);
  stripBox->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(stripBox);
  // The divider is painted; this keeps its room and the gap below it.
  column->addSpacing(int(std::ceil(style.dividerHeight)) + style.belowDivider);

  kline::KlineChart::Params p;
  p.market = core::SymbolUtils::market(_symbol);
  p.symbol = _symbol;
  p.targetType = _targetType;
  p.theme = kline::KLineThemeExtension::fromAppTheme(theme::AppTheme::of(this));
  p.themeType = theme::AppTheme::of(this).themeType().name();
  p.isTimeSharing = true;
  p.secondaryIndicator = profile::ChartIndex::amount;
  p.isSettingsEnabled = false;
  p.isGestureEnabled = false;
  p.config = popupConfig();
  _chart = new kline::KlineChart(std::move(p), this);
  _chart->setObjectName(QStringLiteral("klinePopupChart"));
  _chart->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* chartRow = new QHBoxLayout;
  chartRow->setContentsMargins(style.chartMargin, 0, style.chartMargin, style.chartMargin);
  chartRow->addWidget(_chart);
  column->addLayout(chartRow, 1);

  (void)theme::AppTheme::watch(this, [this](theme::AppTheme&) { applyTheme(); });
}

void KLinePopup::applyTheme() {
  if (!_chart) return;
  kline::KlineChart::Params p = _chart->params();
  p.theme = kline::KLineThemeExtension::fromAppTheme(theme::AppTheme::of(this));
  p.themeType = theme::AppTheme::of(this).themeType().name();
  _chart->setParams(std::move(p));
  update();
}

void KLinePopup::paintEvent(QPaintEvent*) {
  const theme::KLinePopupStyle s = theme::KLinePopupStyle::build(theme::AppTheme::of(this).color());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(s.borderWidth / 2, s.borderWidth / 2, -s.borderWidth / 2,
                                              -s.borderWidth / 2);
  QPainterPath path;
  path.addRoundedRect(card, s.radius, s.radius);
  painter.fillPath(path, s.background);
  painter.setPen(QPen(s.border, s.borderWidth));
  painter.drawPath(path);
  const qreal y = s.stripHeight + s.dividerHeight / 2;
  painter.setPen(QPen(s.divider, s.dividerHeight));
  painter.drawLine(QPointF(0, y), QPointF(width(), y));
}

void KLinePopup::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) activate();
  QWidget::mouseReleaseEvent(event);
}

void KLinePopup::activate() {
  CurrentStockManager::UpdateOptions options;
  options.positioning = true;
  const QString symbol = _symbol;
  const std::function<void()> close = _onClose;
  CurrentStockManager::instance().updateSelectedStock(symbol, options);
  main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("home"));
  (void)config::statistic::SelfSelectTabEvent::clickBottomBarArea(symbol).report();
  if (close) close();
}

}  // namespace qorvi::module::main
