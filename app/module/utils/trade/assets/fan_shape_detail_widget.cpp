#include "app/module/utils/trade/assets/fan_shape_detail_widget.h"

#include "app/config/statistic/assets_event.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/module/utils/finance/switch_button.h"
#include "app/module/utils/tables/common_card/switch_currency_container.h"
#include "app/providers/account_manager.h"
#include "app/providers/after_trade_login.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/models/account.h"
#include "app/providers/trade_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::trade {

namespace {

QFont ringFont(const QWidget* w, int px, QFont::Weight weight = QFont::Normal) {
  QFont f = w->font();
  f.setPixelSize(px);
  f.setWeight(weight);
  return f;
}

core::CurrencyType ringCurrency() {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  return account ? core::currencyTypeFromText(account->currencyType) : core::CurrencyType::HKD;
}

}  // namespace

ArrowTitle::ArrowTitle(std::function<Look(const QWidget*)> look, QWidget* parent)
    : QWidget(parent), _look(std::move(look)) {
  setCursor(Qt::PointingHandCursor);
}

void ArrowTitle::setText(const QString& text) {
  if (text == _text) return;
  _text = text;
  updateGeometry();
  update();
}

QSize ArrowTitle::sizeHint() const {
  const Look l = _look(this);
  const int text = QFontMetrics(ringFont(this, l.pixelSize)).horizontalAdvance(_text);
  return {text + int(l.arrowGap + l.arrowSize) + 2, int(l.height)};
}

void ArrowTitle::paintEvent(QPaintEvent*) {
  const Look l = _look(this);
  QPainter p(this);
  const QFont f = ringFont(this, l.pixelSize);
  p.setFont(f);
  p.setPen(l.textFg);
  const qreal textWidth = QFontMetricsF(f).horizontalAdvance(_text);
  p.drawText(QRectF(0, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, _text);
  theme::paintIconGlyph(p, QRectF(textWidth + l.arrowGap, 0, l.arrowSize, height()), theme::glyph::sortDown,
                        l.arrowSize, l.arrowFg);
}

FanShapeDetailWidget::FanShapeDetailWidget(std::vector<providers::AssetRatio> ratios,
                                           providers::TradeMainAssets mainAssets, Options options, QWidget* parent)
    : QWidget(parent), _options(options) {
  setObjectName(QStringLiteral("fanShapeDetail"));
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  _titleView = new ArrowTitle([](const QWidget* w) {
    const theme::FanShapeStyle s = theme::tradeAssetDetailStyles(theme::AppTheme::of(w)).ring;
    return ArrowTitle::Look{s.totalTitlePixelSize, s.totalTitleHeight, s.arrowSize, s.arrowGap, s.totalTitleFg,
                            s.totalTitleFg};
  });
  _currency = new SwitchCurrencyContainer(_titleView, ringCurrency(), [](core::CurrencyType currency) {
    async::spawn(providers::TradeManager::shared().switchMainCurrency(currency));
  }, this);
  makeSwitch();
  theme::AppTheme::repaintOnChange(this);
  connect(&providers::AccountManager::shared(), &state::ChangeNotifier::changed, this, [this] { refresh(); });
  l10n::L10nProvider::shared().listen(this, [this] {
    makeSwitch();
    refresh();
  });
  setData(std::move(ratios), std::move(mainAssets), options.hidden);
}

void FanShapeDetailWidget::makeSwitch() {
  const l10n::L10n t = l10n::L10n::of(this);
  if (_switch) {
    _switch->hide();
    _switch->deleteLater();
  }
  _switch = new finance::SwitchButton_AssetDetail({t.assetDetail_kind(), t.main_trade_currency()}, _flags,
                                                  [this](int index) { switchView(index); }, this);
  _switch->show();
  layoutChildren();
}

void FanShapeDetailWidget::setData(std::vector<providers::AssetRatio> ratios, providers::TradeMainAssets mainAssets,
                                   bool hidden) {
  _ratios = std::move(ratios);
  _ordered = _orderByFormat(_ratios);
  _main = std::move(mainAssets);
  _options.hidden = hidden;
  refresh();
}

void FanShapeDetailWidget::refresh() {
  const l10n::L10n t = l10n::L10n::of(this);
  _loggedIn = providers::AccountManager::shared().isAccountLogin();
  const core::CurrencyType currency = ringCurrency();
  _currency->setCurrency(currency);
  _totalTitle = t.quotes_profiles_brief_equal_all_asset() + u'(' + providers::currencyText(currency) + u')';
  _titleView->setText(_totalTitle);
  _legend = _getWidgetList(_view, _ordered, _main, {_loggedIn, _options.hidden}, t);
  _legendIndex = int(_view);
  updateGeometry();
  layoutChildren();
  update();
}

void FanShapeDetailWidget::switchView(int index) {
  if (index != 0 && index != 1) return;
  if (_legendIndex != -1 && index == int(_view)) return;
  _flags = {index == 0, index == 1};
  _view = FanShapeView(index);
  if (_switch) _switch->setSelected(_flags);
  const l10n::L10n t = l10n::L10n::of(this);
  (void)config::statistic::AssetsEvent::assetsDetailSwitchTab(index == 1 ? t.main_trade_currency()
                                                                          : t.assetDetail_kind())
      .report();
  refresh();
}

void FanShapeDetailWidget::unlock() {
  providers::afterTradeLogin(this);
}

QString FanShapeDetailWidget::legendTitle(int index) const {
  if (index < 0 || index >= int(_legend.size())) return {};
  const QString& key = _legend[size_t(index)].title;
  return _view == FanShapeView::currency ? assetTitle(key, l10n::L10n::of(this)) : key;
}

QColor FanShapeDetailWidget::legendColor(int index) const {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  return getBlockColor(legendTitle(index), style(), theme.color().primaryText, l10n::L10n::of(this));
}

QString FanShapeDetailWidget::totalText() const {
  if (!_loggedIn) return {};
  if (_options.hidden) return QStringLiteral("* * * *");
  return core::DecimalFormatter({.floatDigits = 2, .keepTailZero = true, .withGroup = true}).format(_main.mainAsset);
}

FanShapeContent FanShapeDetailWidget::content() const {
  return {_view, _view == FanShapeView::currency ? _ordered : _ratios, _main, _loggedIn};
}

theme::FanShapeStyle FanShapeDetailWidget::style() const {
  return theme::tradeAssetDetailStyles(theme::AppTheme::of(this)).ring;
}

qreal FanShapeDetailWidget::switchTop() const { return _options.showTitle ? style().titleHeight : 0; }

QRectF FanShapeDetailWidget::paintArea() const {
  const theme::FanShapeStyle s = style();
  return {0, switchTop() + s.switchHeight + s.switchGap, qreal(width()), s.paintHeight};
}

QRectF FanShapeDetailWidget::unlockRect() const {
  const theme::FanShapeStyle s = style();
  const QRectF area = paintArea();
  return {area.center().x() - s.unlockWidth / 2, area.bottom() - s.unlockHeight, s.unlockWidth, s.unlockHeight};
}

int FanShapeDetailWidget::legendRows() const { return int((_legend.size() + 1) / 2); }

QRectF FanShapeDetailWidget::legendRect(int index) const {
  const theme::FanShapeStyle s = style();
  const qreal column = (width() - 2 * s.legendPadding - s.legendColumnGap) / 2;
  const qreal top = paintArea().bottom() + s.legendTop + (index / 2) * s.legendRowHeight;
  return {s.legendPadding + (index % 2) * (column + s.legendColumnGap), top, column, s.legendRowHeight};
}

QSize FanShapeDetailWidget::sizeHint() const {
  const theme::FanShapeStyle s = style();
  const qreal height = paintArea().bottom() + s.legendTop + legendRows() * s.legendRowHeight;
  return {int(2 * (s.left + s.radius)), int(std::ceil(height))};
}

void FanShapeDetailWidget::layoutChildren() {
  const theme::FanShapeStyle s = style();
  if (_switch) {
    const QSize hint = _switch->sizeHint();
    _switch->setGeometry((width() - hint.width()) / 2, int(switchTop()), hint.width(), hint.height());
  }
  const QRectF area = paintArea();
  const qreal below = _loggedIn ? s.totalHeight : s.unlockHeight;
  const QSize hint = _titleView->sizeHint();
  _currency->setGeometry(int(area.center().x() - hint.width() / 2.0), int(area.bottom() - below - s.totalTitleHeight),
                         hint.width(), int(s.totalTitleHeight));
}

void FanShapeDetailWidget::resizeEvent(QResizeEvent*) { layoutChildren(); }

void FanShapeDetailWidget::paintEvent(QPaintEvent*) {
  const theme::FanShapeStyle s = style();
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  if (_options.showTitle) {
    p.setFont(ringFont(this, s.titlePixelSize, QFont::Medium));
    p.setPen(s.titleFg);
    p.drawText(QRectF(0, 0, width(), s.titleHeight), Qt::AlignLeft | Qt::AlignVCenter, t.assetDetail_totalTitle());
  }
  const QRectF area = paintArea();
  p.save();
  p.translate(area.topLeft());
  FanShapePainter(s, content()).paint(p, area.size());
  p.restore();
  if (_loggedIn) {
    p.setFont(ringFont(this, s.totalPixelSize));
    p.setPen(s.totalFg);
    p.drawText(QRectF(0, area.bottom() - s.totalHeight, width(), s.totalHeight), Qt::AlignCenter, totalText());
  } else {
    const QRectF button = unlockRect();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(s.unlockBg);
    p.drawRoundedRect(button, s.unlockRadius, s.unlockRadius);
    p.setFont(ringFont(this, s.unlockPixelSize));
    p.setPen(s.unlockFg);
    p.drawText(button, Qt::AlignCenter, t.tradeTab_cardTextUnlock());
  }
  const QFont titleFont = ringFont(this, s.legendTitlePixelSize);
  const QFont valueFont = ringFont(this, s.legendValuePixelSize, QFont::Medium);
  for (int i = 0; i < int(_legend.size()); ++i) {
    const QRectF cell = legendRect(i);
    p.fillRect(QRectF(cell.left(), cell.center().y() - s.square / 2, s.square, s.square), legendColor(i));
    const QRectF text = cell.adjusted(s.square + s.squareGap, 0, 0, 0);
    p.setFont(valueFont);
    p.setPen(s.legendValueFg);
    p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, _legend[size_t(i)].value);
    p.setFont(titleFont);
    p.setPen(s.legendTitleFg);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, legendTitle(i));
  }
}

void FanShapeDetailWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && showsUnlock() && unlockRect().contains(event->position())) {
    unlock();
    return;
  }
  QWidget::mousePressEvent(event);
}

void FanShapeDetailWidget::mouseMoveEvent(QMouseEvent* event) {
  setCursor(showsUnlock() && unlockRect().contains(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

}  // namespace qorvi::module::trade
