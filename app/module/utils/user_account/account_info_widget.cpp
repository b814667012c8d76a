#include "app/module/utils/user_account/account_info_widget.h"

#include "app/module/utils/user_account/show.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/models/account_texts.h"
#include "app_theme/account_info_style.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qorvi::module {

using providers::AccountManager;

namespace {

const QString kNoAccountText = QStringLiteral("--");

theme::AccountInfoStyle accountInfoStyleOf(const QWidget* w) { return theme::AccountInfoStyle::build(theme::AppTheme::of(w).color()); }

QFont accountInfoFont(QFont f, qreal pixels) {
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  return f;
}

}  // namespace

AccountInfoWidget::AccountInfoWidget(bool showSwitch, QWidget* parent) : QWidget(parent), _showSwitch(showSwitch) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
  AccountManager::shared().listen(this, [this] { refresh(); });
  l10n::L10nProvider::shared().listen(this, [this] { refresh(); });
}

QString AccountInfoWidget::badgeText() const {
  const providers::AccountPtr& account = AccountManager::shared().account();
  if (!account) return QString();
  return providers::description(l10n::L10n::of(this), providers::accountTypeFromCode(account->accountType)).left(2);
}

QString AccountInfoWidget::aliasText() const {
  const providers::AccountPtr& account = AccountManager::shared().account();
  return account && !account->accountAlias.isEmpty() ? account->accountAlias : kNoAccountText;
}

QString AccountInfoWidget::numberText() const {
  const providers::AccountPtr& account = AccountManager::shared().account();
  return account && !account->accountNo.isEmpty() ? account->accountNo : kNoAccountText;
}

bool AccountInfoWidget::isSignedIn() const { return AccountManager::shared().isAccountLogin(); }

bool AccountInfoWidget::showsSwitchGlyph() const {
  return _showSwitch && AccountManager::shared().accountList().size() > 1;
}

AccountInfoWidget::Layout AccountInfoWidget::layout() const {
  const theme::AccountInfoStyle s;
  const QFontMetricsF badgeMetrics(accountInfoFont(font(), s.badgeFontSize));
  const QFontMetricsF textMetrics(accountInfoFont(font(), s.textFontSize));
  const qreal h = std::max<qreal>(s.height, height());
  Layout l;
  qreal x = 0;
  const QString badge = badgeText();
  if (!badge.isEmpty()) {
    const qreal w = badgeMetrics.horizontalAdvance(badge) + 2 * s.badgePaddingX;
    l.badge = QRectF(x, (h - s.badgeHeight) / 2, w, s.badgeHeight);
    x += w + s.gap;
  }
  const qreal aliasWidth = textMetrics.horizontalAdvance(aliasText());
  l.alias = QRectF(x, 0, aliasWidth, h);
  x += aliasWidth + s.gap;
  const qreal numberWidth = textMetrics.horizontalAdvance(numberText());
  l.number = QRectF(x, 0, numberWidth, h);
  x += numberWidth;
  if (showsSwitchGlyph()) l.switchGlyph = QRectF(x, (h - s.switchSlot) / 2, s.switchSlot, s.switchSlot);
  return l;
}

QRectF AccountInfoWidget::switchRect() const { return layout().switchGlyph; }

QSize AccountInfoWidget::sizeHint() const {
  const theme::AccountInfoStyle s;
  const Layout l = layout();
  const qreal right = l.switchGlyph.isEmpty() ? l.number.right() : l.switchGlyph.right();
  return QSize(static_cast<int>(std::ceil(right)), static_cast<int>(s.height));
}

void AccountInfoWidget::refresh() {
  updateGeometry();
  update();
}

void AccountInfoWidget::paintEvent(QPaintEvent*) {
  const theme::AccountInfoStyle s = accountInfoStyleOf(this);
  const bool signedIn = isSignedIn();
  const QColor badgeColour = signedIn ? s.accent : s.signedOut;
  const QColor textColour = signedIn ? s.text : s.signedOut;
  const Layout l = layout();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  if (!l.badge.isEmpty()) {
    p.setPen(QPen(badgeColour, s.badgeBorder));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(l.badge.adjusted(s.badgeBorder / 2, s.badgeBorder / 2, -s.badgeBorder / 2, -s.badgeBorder / 2),
                      s.badgeRadius, s.badgeRadius);
    p.setFont(accountInfoFont(font(), s.badgeFontSize));
    p.drawText(l.badge, Qt::AlignCenter, badgeText());
  }
  p.setFont(accountInfoFont(font(), s.textFontSize));
  p.setPen(textColour);
  p.drawText(l.alias, Qt::AlignLeft | Qt::AlignVCenter, aliasText());
  p.drawText(l.number, Qt::AlignLeft | Qt::AlignVCenter, numberText());
  if (!l.switchGlyph.isEmpty()) theme::paintIconGlyph(p, l.switchGlyph, s.switchGlyph, s.switchGlyphSize, textColour);
}

void AccountInfoWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QRectF glyph = switchRect();
  if (event->button() != Qt::LeftButton || glyph.isEmpty() || !glyph.contains(event->position())) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  Q_EMIT switchRequested();
  async::spawn(showAccountSwitch(this));
}

}  // namespace qorvi::module
