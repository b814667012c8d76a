#include "app/module/custom/card/asset_detail/total_asset.h"

#include "app/module/custom/card/asset_detail/asset_card_actions.h"
#include "app/module/custom/card/asset_detail/asset_card_table.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/tables/common_card/switch_currency_container.h"
#include "app/module/utils/trade/assets/trade_assets.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/models/account_texts.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app/module/custom/card/asset_detail/asset_card_style.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::custom {

namespace {

// The chooser's face: the currency's name in parentheses and a small
// drop-down mark.
class ChooserFace final : public QWidget {
public:
  explicit ChooserFace(QWidget* parent = nullptr) : QWidget(parent) { theme::AppTheme::repaintOnChange(this); }

  void setText(const QString& text) {
    if (text == _text) return;
    _text = text;
    const theme::AssetCardStyle& s = assetCardStyle(this);
    const QFontMetricsF fm(assetCardFont(this, s.labelPixelSize));
    setFixedSize(int(std::ceil(fm.horizontalAdvance(_text) + s.arrowGap + s.arrowSize)), int(s.headRowHeight));
    update();
  }
  [[nodiscard]] const QString& text() const { return _text; }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::AssetCardStyle& s = assetCardStyle(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(assetCardFont(this, s.labelPixelSize));
    p.setPen(s.labelFg);
    p.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, _text);
    const qreal w = s.arrowSize;
    const QPointF c(width() - w / 2, height() / 2.0);
    QPainterPath mark;
    mark.moveTo(c.x() - w / 2, c.y() - w / 4);
    mark.lineTo(c.x() + w / 2, c.y() - w / 4);
    mark.lineTo(c.x(), c.y() + w / 4);
    mark.closeSubpath();
    p.fillPath(mark, s.arrowFg);
  }

private:
  QString _text;
};

}  // namespace

TotalAsset::TotalAsset(Callbacks callbacks, QWidget* parent) : QWidget(parent), _callbacks(std::move(callbacks)) {
  setObjectName(QStringLiteral("TotalAsset"));
  setMouseTracking(true);
  auto* face = new ChooserFace;
  _chooserFace = face;
  _chooser = new SwitchCurrencyContainer(face, _state.currency,
                                         [this](core::CurrencyType currency) {
                                           if (_callbacks.onCurrency) _callbacks.onCurrency(currency);
                                         },
                                         this);
  _table = new AssetCardTable(false, this);
  theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    relayout();
    update();
  });
  relayout();
}

void TotalAsset::setState(const State& state) {
  if (state == _state && _chooser->currency() == state.currency) return;
  _state = state;
  _chooser->setCurrency(state.currency);
  relayout();
  update();
}

QString TotalAsset::chooserText() const {
  return u'(' + providers::internationalDescription(l10n::L10n::of(this), _state.currency) + u')';
}

QString TotalAsset::totalText() const { return totalAssetText(mask(), _state.mainAssets.mainAsset); }

QString TotalAsset::profitText() const { return todayProfitText(mask(), _state.mainAssets.todayProfit); }

QColor TotalAsset::profitColor() const {
  return trade_helper::calcRaiseFallColor(theme::AppTheme::of(this),
                                          todayProfitTint(mask(), _state.mainAssets.todayProfit));
}

qreal TotalAsset::valueRowTop() const {
  const theme::AssetCardStyle& s = assetCardStyle(this);
  return s.headTop + s.headRowHeight;
}

qreal TotalAsset::detailHeadTop() const {
  const theme::AssetCardStyle& s = assetCardStyle(this);
  return valueRowTop() + s.valueRowHeight + s.detailGap + s.dividerWidth;
}

QRectF TotalAsset::eyeRect() const {
  const theme::AssetCardStyle& s = assetCardStyle(this);
  const QRect chooser = _chooser->geometry();
  return {chooser.right() + 1 + s.eyeGap, s.headTop + (s.headRowHeight - s.eyeBox) / 2, s.eyeBox, s.eyeBox};
}

QRectF TotalAsset::unlockRect() const {
  const theme::AssetCardStyle& s = assetCardStyle(this);
  return {s.sideMargin, valueRowTop() + (s.valueRowHeight - s.unlockHeight) / 2, s.unlockWidth, s.unlockHeight};
}

QRectF TotalAsset::accountSettingRect() const {
  const theme::AssetCardStyle& s = assetCardStyle(this);
  const QString link = l10n::L10n::of(this).custom_toolbox_asset_details_account_set();
  const qreal w = QFontMetricsF(assetCardFont(this, s.linkPixelSize)).horizontalAdvance(link);
  return {width() - s.sideMargin - w, detailHeadTop(), w, s.sectionHeadHeight};
}

void TotalAsset::relayout() {
  const theme::AssetCardStyle& s = assetCardStyle(this);
  static_cast<ChooserFace*>(_chooserFace)->setText(chooserText());
  const QString label = l10n::L10n::of(this).custom_toolbox_asset_details_equivalent_asset();
  const qreal labelWidth = QFontMetricsF(assetCardFont(this, s.labelPixelSize)).horizontalAdvance(label);
  _chooser->adjustSize();
  _chooser->move(int(std::ceil(s.sideMargin + labelWidth + s.arrowGap)), int(s.headTop));
  const qreal tableTop = detailHeadTop() + s.sectionHeadHeight;
  _table->setRows(assetDetailRows(_state.mainAssets, _state.liveSecMktValue, _state.margin, mask(),
                                  l10n::L10n::of(this)));
  _table->setGeometry(0, int(tableTop), width(), _table->height());
  setFixedHeight(int(tableTop) + _table->height());
}

void TotalAsset::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _table->setGeometry(0, _table->y(), width(), _table->height());
}

void TotalAsset::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange) relayout();
}

void TotalAsset::paintEvent(QPaintEvent*) {
  const theme::AssetCardStyle& s = assetCardStyle(this);
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal inner = width() - 2 * s.sideMargin;
  const QRectF head(s.sideMargin, s.headTop, inner, s.headRowHeight);
  p.setFont(assetCardFont(this, s.labelPixelSize));
  p.setPen(s.labelFg);
  p.drawText(head, Qt::AlignLeft | Qt::AlignVCenter, t.custom_toolbox_asset_details_equivalent_asset());
  p.drawText(head, Qt::AlignRight | Qt::AlignVCenter, t.custom_toolbox_asset_details_today_profit());
  if (showsEye()) {
    const char32_t glyph = _state.privateMode ? trade::TradeAssets::kPrivateOnGlyph : trade::TradeAssets::kPrivateOffGlyph;
    ui::paintRedirodoroGlyph(p, eyeRect(), glyph, s.eyePixelSize, s.eyeFg);
  }

  const QRectF values(s.sideMargin, valueRowTop(), inner, s.valueRowHeight);
  if (showsUnlock()) {
    const QRectF button = unlockRect();
    p.setPen(Qt::NoPen);
    p.setBrush(s.unlockBg);
    p.drawRoundedRect(button, button.height() / 2, button.height() / 2);
    p.setFont(assetCardFont(this, s.unlockPixelSize, QFont::Medium));
    p.setPen(s.unlockFg);
    p.drawText(button, Qt::AlignCenter, t.custom_toolbox_asset_details_unlock());
  } else {
    p.setFont(assetCardFont(this, s.totalPixelSize, QFont::Medium));
    p.setPen(s.valueFg);
    p.drawText(values, Qt::AlignLeft | Qt::AlignVCenter, totalText());
  }
  p.setFont(assetCardFont(this, s.profitPixelSize, QFont::Medium));
  p.setPen(profitColor());
  p.drawText(values, Qt::AlignRight | Qt::AlignVCenter, profitText());

  const qreal line = valueRowTop() + s.valueRowHeight + s.detailGap;
  p.fillRect(QRectF(0, line, width(), s.dividerWidth), s.divider);
  const QRectF detailHead(s.sideMargin, detailHeadTop(), inner, s.sectionHeadHeight);
  p.setFont(assetCardFont(this, s.sectionTitlePixelSize, QFont::Medium));
  p.setPen(s.titleFg);
  p.drawText(detailHead, Qt::AlignLeft | Qt::AlignVCenter, t.custom_toolbox_asset_details());
  p.setFont(assetCardFont(this, s.linkPixelSize));
  p.setPen(s.linkFg);
  p.drawText(accountSettingRect(), Qt::AlignRight | Qt::AlignVCenter, t.custom_toolbox_asset_details_account_set());
}

void TotalAsset::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  const bool hot = (showsEye() && eyeRect().contains(at)) || (showsUnlock() && unlockRect().contains(at)) ||
                   accountSettingRect().contains(at);
  setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TotalAsset::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF at = event->position();
  if (showsEye() && eyeRect().contains(at)) {
    if (_clicks.tryAcquire() && _callbacks.onPrivateMode) _callbacks.onPrivateMode(!_state.privateMode);
    return;
  }
  if (showsUnlock() && unlockRect().contains(at)) {
    if (_clicks.tryAcquire()) AssetCardActions::current().unlock(this);
    return;
  }
  if (accountSettingRect().contains(at) && _clicks.tryAcquire()) AssetCardActions::current().accountSetting(this);
}

}  // namespace qorvi::module::custom
