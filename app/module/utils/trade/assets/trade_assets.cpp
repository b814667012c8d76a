#include "app/module/utils/trade/assets/trade_assets.h"

#include "clock/clock.h"
#include "app/config/statistic/trade_event.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/module/utils/trade/assets/trade_assets_view_model.h"
#include "app/module/utils/trade/widgets/currency_switch.h"
#include "app/providers/after_trade_login.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_page_style.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::module::trade {

namespace {

const theme::TradeAssetsStyle& assetsStyle() {
  static const theme::TradeAssetsStyle s;
  return s;
}

QFont assetsFont(const QWidget* w, int px, int weight = QFont::Normal) {
  QFont f = w->QWidget::font();
  f.setPixelSize(px);
  f.setWeight(QFont::Weight(weight));
  return f;
}

const QString kMasked = QStringLiteral("****");
const QString kNoAccount = QStringLiteral("- -");

}  // namespace

TradeAssets::TradeAssets(TradeAssetsViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("tradeAssets"));
  setFixedHeight(assetsStyle().height);
  setMouseTracking(true);
  theme::AppTheme::repaintOnChange(this);
  // The label on the summary's tint: the theme's secondary text, not the
  // default white meant for a coloured card.
  _currency = new CurrencySwitch(theme::AppTheme::of(this).color().secondaryText, this);
  theme::AppTheme::watch(this, [this](theme::AppTheme& t) { _currency->setTitleColor(t.color().secondaryText); });
  rebuild();
}

QSize TradeAssets::sizeHint() const { return {300, assetsStyle().height}; }

void TradeAssets::rebuild() {
  const theme::TradeAssetsStyle& s = assetsStyle();
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  (void)theme;
  const QSize hint = _currency->sizeHint();
  _currency->setGeometry(s.paddingH, s.paddingV + (s.firstRowHeight - hint.height()) / 2, hint.width(), hint.height());
  update();
}

void TradeAssets::resizeEvent(QResizeEvent*) { rebuild(); }

bool TradeAssets::showsUnlock() const { return !_model.isTradeAccountLogin(); }
bool TradeAssets::showsPrivateToggle() const { return _model.isTradeAccountLogin(); }

char32_t TradeAssets::privateGlyph() const { return _model.isPrivateMode() ? kPrivateOnGlyph : kPrivateOffGlyph; }

QRectF TradeAssets::privateToggleRect() const {
  const theme::TradeAssetsStyle& s = assetsStyle();
  const qreal x = _currency->geometry().right() + 1 + s.glyphGap;
  return {x, qreal(s.paddingV + (s.firstRowHeight - s.glyphPx) / 2), qreal(s.glyphPx), qreal(s.glyphPx)};
}

QRectF TradeAssets::unlockRect() const {
  const theme::TradeAssetsStyle& s = assetsStyle();
  const qreal top = s.paddingV + s.firstRowHeight + s.rowGap;
  const qreal rowHeight = std::max<qreal>(s.unlockHeight, height() - s.paddingV - top);
  return {qreal(s.paddingH), top + (rowHeight - s.unlockHeight) / 2, qreal(s.unlockWidth), qreal(s.unlockHeight)};
}

QString TradeAssets::marketValueText() const {
  if (!_model.isTradeAccountLogin()) return QString();
  if (_model.isPrivateMode()) return kMasked;
  const core::DecimalFormatter format({.floatDigits = 2, .keepTailZero = true, .withGroup = true});
  return format.format(_model.mainAssetInfo().secMktValue);
}

QString TradeAssets::todayProfitText() const {
  if (!_model.isTradeAccountLogin()) return kNoAccount;
  if (_model.isPrivateMode()) return kMasked;
  const core::DecimalFormatter format({.floatDigits = 2, .keepTailZero = true, .withSymbol = true, .withGroup = true});
  return format.format(_model.todayProfit());
}

QColor TradeAssets::todayProfitColor() const {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const double profit = _model.todayProfit();
  if (!std::isfinite(profit) || profit == 0) return theme.color().primaryText;
  return theme.color().raiseFall(profit);
}

void TradeAssets::paintEvent(QPaintEvent*) {
  const theme::TradeAssetsStyle& s = assetsStyle();
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const auto& c = theme.color();
  const l10n::L10n texts = l10n::L10n::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(c.tintBackground);
  p.drawRoundedRect(QRectF(rect()), s.radius, s.radius);

  const QRectF firstRow(s.paddingH, s.paddingV, width() - 2 * s.paddingH, s.firstRowHeight);
  if (showsPrivateToggle()) {
    ui::paintRedirodoroGlyph(p, privateToggleRect(), privateGlyph(), s.glyphPx, c.secondaryText);
  }
  p.setFont(assetsFont(this, s.labelPx));
  p.setPen(c.secondaryText);
  p.drawText(firstRow, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, texts.tradeTab_cardText1());

  const qreal top = s.paddingV + s.firstRowHeight + s.rowGap;
  const QRectF secondRow(s.paddingH, top, width() - 2 * s.paddingH, std::max<qreal>(0, height() - s.paddingV - top));
  if (showsUnlock()) {
    const QRectF button = unlockRect();
    p.setPen(Qt::NoPen);
    p.setBrush(c.primary);
    p.drawRoundedRect(button, s.unlockRadius, s.unlockRadius);
    p.setFont(assetsFont(this, s.unlockPx, QFont::Medium));
    p.setPen(c.buttonText);
    p.drawText(button, Qt::AlignCenter | Qt::TextSingleLine, texts.tradeTab_cardTextUnlock());
  } else {
    p.setFont(assetsFont(this, s.valuePx, QFont::Medium));
    p.setPen(c.primaryText);
    p.drawText(secondRow, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, marketValueText());
  }
  p.setFont(assetsFont(this, s.profitPx, QFont::Medium));
  p.setPen(todayProfitColor());
  p.drawText(secondRow, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, todayProfitText());
}

bool TradeAssets::acceptClick() {
  const qint64 now = clock::defaultClock().msSinceEpoch();
  if (_lastClick >= 0 && now - _lastClick < 300) return false;
  _lastClick = now;
  return true;
}

void TradeAssets::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  const bool hot = (showsPrivateToggle() && privateToggleRect().contains(at)) || (showsUnlock() && unlockRect().contains(at));
  setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TradeAssets::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const QPointF at = event->position();
  if (showsPrivateToggle() && privateToggleRect().contains(at)) {
    if (acceptClick()) _model.togglePrivateMode();
    return;
  }
  if (showsUnlock() && unlockRect().contains(at)) {
    if (acceptClick()) unlock();
    return;
  }
  QWidget::mousePressEvent(event);
}

void TradeAssets::unlock() {
  (void)config::statistic::TradeEvent::clickUnlockAssets().report();
  providers::afterTradeLogin(this);
}

}  // namespace qorvi::module::trade
