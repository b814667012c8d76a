#include "app/module/utils/market/hsg/widget/market_overview.h"

#include "app/module/utils/market/hsg/widget/quote_change_widget.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/status/status_placeholder.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/market_chart_style.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::market::hsg {

namespace {

QFont textFont(int pixelSize, const QFont& base) {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = pixelSize}).font(base);
}

}  // namespace

MarketOverview::MarketOverview(std::optional<MarketStatisticsBean> statistics, bool showLimit,
                               std::optional<QString> footer, QWidget* parent)
    : QWidget(parent), _statistics(std::move(statistics)), _showLimit(showLimit), _footer(std::move(footer)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    _textsValid = false;
    update();
  });
  rebuild();
}

void MarketOverview::setStatistics(std::optional<MarketStatisticsBean> statistics) {
  _statistics = std::move(statistics);
  rebuild();
}

void MarketOverview::setFooter(std::optional<QString> footer) {
  _footer = std::move(footer);
  _textsValid = false;
  update();
}

QString MarketOverview::updateText() const {
  if (!_statistics) return {};
  // No time from the server reads as dashes in place of it.
  const QString time = _statistics->time.isEmpty() ? QStringLiteral("---") : _statistics->time;
  return l10n::L10nHelper::l10n().marketTab_updateTime(time);
}

QString MarketOverview::footerText() const {
  if (!_statistics) return {};
  if (_footer) return *_footer;
  return l10n::L10nHelper::l10n().marketTab_trading_suspend_a(_statistics->limitUp, _statistics->limitDown);
}

void MarketOverview::rebuild() {
  _textsValid = false;
  if (!_statistics) {
    delete _distribution;
    _distribution = nullptr;
    if (!_placeholder) {
      _placeholder = new ui::StatusPlaceholder(ui::StatusPlaceholderType::noData, this);
      _placeholder->show();
    }
  } else {
    delete _placeholder;
    _placeholder = nullptr;
    if (_distribution) {
      _distribution->setStatistics(*_statistics);
    } else {
      _distribution = new QuoteChangeWidget(_showLimit, *_statistics, this);
      _distribution->show();
    }
  }
  place();
  update();
}

void MarketOverview::place() {
  const theme::MarketOverviewStyle style = theme::MarketChartStyles::of(this).overview;
  const QRectF inner = QRectF(rect()).adjusted(style.padding, style.padding, -style.padding, -style.padding);
  if (_placeholder) _placeholder->setGeometry(inner.toRect());
  if (_distribution) {
    const qreal top = inner.top() + style.lineHeight + style.gap;
    const qreal bottom = inner.bottom() - style.lineHeight - style.gap;
    _distribution->setGeometry(QRectF(inner.left(), top, inner.width(), std::max<qreal>(0, bottom - top)).toRect());
  }
}

void MarketOverview::paintEvent(QPaintEvent*) {
  const theme::MarketOverviewStyle style = theme::MarketChartStyles::of(this).overview;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), style.radius, style.radius);
  p.fillPath(card, style.background);
  if (!_statistics) return;
  const QFont updateFont = textFont(style.updatePixelSize, font());
  const QFont footerFont = textFont(style.footerPixelSize, font());
  if (!_textsValid) {
    _update = QStaticText(updateText());
    _update.setTextFormat(Qt::PlainText);
    _update.prepare(QTransform(), updateFont);
    _note = QStaticText(footerText());
    _note.setTextFormat(Qt::PlainText);
    _note.prepare(QTransform(), footerFont);
    _textsValid = true;
  }
  const QRectF inner = QRectF(rect()).adjusted(style.padding, style.padding, -style.padding, -style.padding);
  p.setFont(updateFont);
  p.setPen(style.updateText);
  p.drawStaticText(QPointF(inner.left(), inner.top() + (style.lineHeight - _update.size().height()) / 2), _update);
  p.setFont(footerFont);
  p.setPen(style.footerText);
  p.drawStaticText(
      QPointF(inner.left(), inner.bottom() - style.lineHeight + (style.lineHeight - _note.size().height()) / 2), _note);
}

void MarketOverview::resizeEvent(QResizeEvent* event) {
  place();
  QWidget::resizeEvent(event);
}

void MarketOverview::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::LanguageChange) _textsValid = false;
  QWidget::changeEvent(event);
}

QSize MarketOverview::sizeHint() const {
  return {375, int(theme::MarketChartStyles().overview.defaultHeight)};
}

}  // namespace qorvi::module::market::hsg
