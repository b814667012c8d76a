#include "app/module/main/pages/asset/setting/account_setting_card.h"

#include "app/module/utils/user_account/account_list_tile.h"
#include "app_theme/account_tile_style.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/account_setting_style.h"
#include "app_theme/app_theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::main {

AccountSettingCard::AccountSettingCard(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("accountSettingCard"));
  setFixedHeight(theme::accountSettingStyles(theme::AppTheme::of(this)).page.cardHeight);
}

void AccountSettingCard::setAccount(const providers::Account& account, bool isLogin) {
  const l10n::L10n texts = l10n::L10n::of(this);
  _number = account.accountNo;
  _alias = accountSubtitle(this, account);
  _badge = isLogin ? texts.mineTab_accountDidLogin() : texts.mineTab_accountUnLogin();
  _isLogin = isLogin;
  update();
}

void AccountSettingCard::paintEvent(QPaintEvent*) {
  const theme::AccountSettingStyle s = theme::accountSettingStyles(theme::AppTheme::of(this)).page;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  const theme::AccountTileStyle colours = theme::AccountTileStyle::background(this, 0, _isLogin);
  QLinearGradient fill(box.topLeft(), box.topRight());
  fill.setColorAt(0, colours.start);
  fill.setColorAt(1, colours.end);
  QPainterPath shape;
  shape.addRoundedRect(box, s.cardRadius, s.cardRadius);
  p.fillPath(shape, fill);

  // The badge in the top-right corner, its inner corner rounded.
  const theme::AccountBadgeStyle badge = theme::AccountBadgeStyle::of(_isLogin);
  QFont badgeFont = font();
  badgeFont.setPixelSize(s.badgePixelSize);
  const int badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(_badge) + 2 * s.badgePadding;
  const QRectF badgeBox(box.right() - badgeWidth, box.top(), badgeWidth, s.badgeHeight);
  QPainterPath badgeShape;
  badgeShape.addRoundedRect(badgeBox, s.cardRadius, s.cardRadius);
  p.save();
  p.setClipPath(shape);
  if (badge.hasGradient()) {
    QLinearGradient g(badgeBox.topLeft(), badgeBox.topRight());
    g.setColorAt(0, *badge.gradientStart);
    g.setColorAt(1, *badge.gradientEnd);
    p.fillPath(badgeShape, g);
  } else {
    p.fillPath(badgeShape, badge.fill);
  }
  p.restore();
  p.setFont(badgeFont);
  p.setPen(badge.text);
  p.drawText(badgeBox, Qt::AlignCenter, _badge);

  QFont numberFont = font();
  numberFont.setPixelSize(s.cardNumberPixelSize);
  numberFont.setWeight(QFont::DemiBold);
  p.setFont(numberFont);
  p.setPen(_isLogin ? s.cardLoginFg : s.cardLogoutFg);
  const QRectF text = box.adjusted(s.cardPadding, s.cardPadding, -s.cardPadding - badgeWidth, -s.cardPadding);
  p.drawText(text, Qt::AlignLeft | Qt::AlignTop, _number);
  QFont aliasFont = font();
  aliasFont.setPixelSize(s.cardAliasPixelSize);
  p.setFont(aliasFont);
  p.setPen(_isLogin ? s.cardLoginFg : s.cardAliasLogoutFg);
  p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, _alias);
}

}  // namespace qorvi::module::main
