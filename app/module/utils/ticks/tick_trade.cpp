#include "app/module/utils/ticks/tick_trade.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/module/utils/quotes/quote_window_openers.h"
#include "app/module/utils/ticks/statistics_handicap.h"
#include "app/module/utils/ticks/ticks.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::ticks {

namespace {

constexpr int kTitleBar = 24;
constexpr qreal kTitleText = 12;
constexpr int kMoreTop = 3;
constexpr int kMoreRight = 11;
constexpr qreal kBorder = 0.5;
constexpr int kTitleTintAlpha = 20;

QFont titleFont() {
  QFont f;
  f.setPixelSize(static_cast<int>(kTitleText));
  return f;
}

}  // namespace

TickTrade::TickTrade(QString symbol, quote::MarketType market, std::optional<profile::KLineType> kLineType,
                     QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)), _market(market) {
  setFixedHeight(kHeight);
  setMouseTracking(true);
  _ticks = new Ticks(_symbol, phaseFor(kLineType));
  _statistics = new StatisticsHandicap(_symbol, _market);
  _tickKey.attach(_ticks.data());
  _statisticsKey.attach(_statistics.data());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, kTitleBar, 1, 1);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);  // the divider between the halves
  row->addWidget(_ticks, 1);
  row->addWidget(_statistics, 1);
  column->addLayout(row, 1);
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { update(); });
}

std::optional<quote::USTradePhaseType> TickTrade::phaseFor(std::optional<profile::KLineType> type) {
  if (!type) return std::nullopt;
  switch (*type) {
    case profile::KLineType::preTimeSharing:
      return quote::USTradePhaseType::preMarket;
    case profile::KLineType::inTimeSharing:
      return quote::USTradePhaseType::middleMarket;
    case profile::KLineType::postTimeSharing:
      return quote::USTradePhaseType::afterMarket;
    default:
      return std::nullopt;
  }
}

void TickTrade::setKLineType(std::optional<profile::KLineType> type) {
  if (_ticks) _ticks->setSymbol(_symbol, phaseFor(type));
}

void TickTrade::setSymbol(const QString& symbol, quote::MarketType market) {
  if (symbol == _symbol && market == _market) return;
  _symbol = symbol;
  _market = market;
  if (_ticks) _ticks->setSymbol(_symbol, _ticks->phase());
  if (_statistics) _statistics->setSymbol(_symbol, _market);
}

QRect TickTrade::moreRect() const {
  const QString text = QStringLiteral("更多");
  const int w = static_cast<int>(std::ceil(QFontMetricsF(titleFont()).horizontalAdvance(text)));
  return {width() - kMoreRight - w, kMoreTop, w, kTitleBar - 2 * kMoreTop};
}

void TickTrade::openMore() {
  (void)config::statistic::SelfSelectTabEvent::clickHandicapTickTrade().report();
  QuoteWindowOpeners::stockHandicap(_symbol);
}

void TickTrade::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& c = theme::AppTheme::of(this).color();
  p.fillRect(rect(), c.panelBackground);
  // Title bar: a tint of the theme colour with thin lines above and below.
  QColor tint = c.primary;
  tint.setAlpha(kTitleTintAlpha);
  p.fillRect(QRectF(0, 0, width(), kTitleBar), tint);
  p.fillRect(QRectF(0, kTitleBar - kBorder, width(), kBorder), c.primaryDivider);
  p.setFont(titleFont());
  p.setPen(c.primaryText);
  const qreal half = width() / 2.0;
  p.drawText(QRectF(0, 0, half, kTitleBar), Qt::AlignCenter, QStringLiteral("逐笔明细"));
  p.drawText(QRectF(half, 0, half, kTitleBar), Qt::AlignCenter, QStringLiteral("成交统计"));
  p.setPen(c.accentText);
  p.drawText(moreRect(), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("更多"));
  // The divider between the halves and the border around the panel.
  if (_ticks) p.fillRect(QRectF(_ticks->geometry().right() + 1, kTitleBar, 1, height() - kTitleBar), c.primaryDivider);
  p.setPen(QPen(c.primaryDivider, kBorder));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(rect()).adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2));
}

void TickTrade::mouseMoveEvent(QMouseEvent* event) {
  setCursor(moreRect().contains(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TickTrade::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && moreRect().contains(event->position().toPoint())) openMore();
}

}  // namespace qorvi::module::ticks
