#include "app/module/ipo/pages/ipo_detail/bottom_subscription_btn.h"

#include "app/providers/account_manager.h"
#include "app/module/ipo/pages/ipo_detail/ipo_detail_paint_p.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/ipo_detail_style.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::module::ipo {

BottomSubscriptionBtn::BottomSubscriptionBtn(std::function<void()> onSubscribe, std::function<void()> onToggle,
                                             QWidget* parent)
    : QWidget(parent), _onSubscribe(std::move(onSubscribe)), _onToggle(std::move(onToggle)) {
  setObjectName(QStringLiteral("ipo_bottom_subscription"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setMouseTracking(true);
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] { update(); });
}

void BottomSubscriptionBtn::setValues(Values values) {
  _values = values;
  update();
}

void BottomSubscriptionBtn::setFollowed(bool followed) {
  if (_followed == followed) return;
  _followed = followed;
  update();
}

bool BottomSubscriptionBtn::isLogin() { return providers::AccountManager::shared().isAccountLogin(); }

BottomSubscriptionBtn::Button BottomSubscriptionBtn::buttonFor(bool isLogin, bool hasOrder, int ipoStatus) {
  const l10n::L10n t;
  if (!isLogin) return {t.newsTab_subscription(), true};
  if (hasOrder) return {t.marketTab_subscription_details(), true};
  if (ipoStatus == 1) return {t.newsTab_subscription(), true};
  return {t.marketTab_subscription_ipo_abort(), false};
}

QRectF BottomSubscriptionBtn::buttonRect() const {
  if (!_values.hasAvailableItem) return {};
  const theme::IpoDetailStyle s = detail::detailStyleOf(this);
  return {s.barSidePadding, (height() - s.buttonHeight) / 2, s.buttonWidth, s.buttonHeight};
}

QRectF BottomSubscriptionBtn::toggleRect() const {
  const theme::IpoDetailStyle s = detail::detailStyleOf(this);
  const qreal from = _values.hasAvailableItem ? s.barSidePadding + s.buttonWidth + s.buttonSpaceAfter : s.barSidePadding;
  const qreal space = std::max<qreal>(0, width() - s.barSidePadding - from);
  const QFontMetricsF label(detail::pixelFont(font(), s.toggleLabelSize));
  const qreal w = std::max(s.toggleIcon, label.horizontalAdvance(l10n::L10n::of(this).selfTab_mainTitle()));
  const qreal h = s.toggleIcon + s.toggleGap + label.height();
  return {from + (space - w) / 2, (height() - h) / 2, w, h};
}

QSize BottomSubscriptionBtn::sizeHint() const {
  const theme::IpoDetailStyle s = detail::detailStyleOf(this);
  return {380, static_cast<int>(s.barHeight)};
}

QSize BottomSubscriptionBtn::minimumSizeHint() const { return {0, sizeHint().height()}; }

void BottomSubscriptionBtn::paintEvent(QPaintEvent*) {
  const theme::IpoDetailStyle s = detail::detailStyleOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), s.background);
  p.fillRect(QRectF(0, 0, width(), s.barDivider), s.divider);

  if (_values.hasAvailableItem) {
    const Button b = button();
    const QRectF box = buttonRect();
    p.setPen(Qt::NoPen);
    p.setBrush(b.enabled ? s.accent : s.disabled);
    p.drawRoundedRect(box, s.buttonRadius, s.buttonRadius);
    p.setPen(s.buttonText);
    p.setFont(detail::pixelFont(font(), s.buttonTextSize));
    p.drawText(box, Qt::AlignCenter, b.label);
  }

  const QRectF toggle = toggleRect();
  const QColor iconColor = _followed ? s.accent : s.secondaryText;
  const QColor labelColor = _followed ? s.accent : s.tertiaryText;
  theme::paintIconGlyph(p, QRectF(toggle.left(), toggle.top(), toggle.width(), s.toggleIcon),
                        _followed ? theme::glyph::watchlistMark : theme::glyph::watchlistAdd, s.toggleIcon, iconColor);
  p.setPen(labelColor);
  p.setFont(detail::pixelFont(font(), s.toggleLabelSize));
  p.drawText(QRectF(toggle.left(), toggle.top() + s.toggleIcon + s.toggleGap, toggle.width(),
                    toggle.height() - s.toggleIcon - s.toggleGap),
             Qt::AlignHCenter | Qt::AlignVCenter, l10n::L10n::of(this).selfTab_mainTitle());
}

void BottomSubscriptionBtn::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  const bool overButton = buttonRect().contains(at) && button().enabled;
  setCursor(overButton || toggleRect().contains(at) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void BottomSubscriptionBtn::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  unsetCursor();
}

void BottomSubscriptionBtn::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF at = event->position();
  if (buttonRect().contains(at)) {
    // A disabled button takes no tap.
    if (button().enabled && _onSubscribe) _onSubscribe();
    return;
  }
  if (toggleRect().contains(at) && _onToggle) _onToggle();
}

}  // namespace qorvi::module::ipo
