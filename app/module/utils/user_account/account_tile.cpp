#include "app/module/utils/user_account/account_tile.h"

#include "app/core/utils/throttle.h"
#include "app/module/utils/user_account/account_dialogs.h"
#include "app/module/utils/user_account/account_list_tile.h"
#include "app_theme/account_tile_style.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/module/utils/user_account/account_paint_p.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_account_style.h"
#include "async/spawn.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

namespace qorvi::module {

namespace {

using account_paint::pixelFont;

theme::AccountTileCardStyle tileCardStyle(const QWidget* w) {
  return theme::tradeAccountStyles(theme::AppTheme::of(w)).accountTile;
}

// "Log in before unbinding": true when the user chose to log in.
QCoro::Task<bool> askLoginFirst(QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  ui::DialogBuilder builder = [texts](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
    auto* login = new ui::QORVDialogAction({.text = texts.accountFind_login_now(),
                                            .onPressed = [dialog] { dialog.pop(true); },
                                            .width = 88,
                                            .order = 1,
                                            .autofocus = true});
    login->setObjectName(QStringLiteral("accountLoginNow"));
    ui::QORVDialogOptions o;
    o.actions = {login};
    o.content = texts.accountFind_tips_unbind_need_login();
    o.type = ui::DialogActionType::ask;
    o.width = 400;
    return new ui::QORVDialog(std::move(o), parent);
  };
  QCoro::Task<QVariant> shown = ui::showDialog(context, std::move(builder));
  const QVariant result = co_await std::move(shown);
  co_return result.typeId() == QMetaType::Bool && result.toBool();
}

}  // namespace

AccountTileActionButton::AccountTileActionButton(QString title, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _onTap(std::move(onTap)),
      _throttle(std::make_unique<core::Throttle>()) {
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

AccountTileActionButton::~AccountTileActionButton() = default;

void AccountTileActionButton::setTitle(QString title) {
  if (title == _title) return;
  _title = std::move(title);
  updateGeometry();
  update();
}

void AccountTileActionButton::tap() {
  if (_onTap && _throttle->tryAcquire()) _onTap();
}

QSize AccountTileActionButton::sizeHint() const {
  const QFontMetrics fm(pixelFont(this, tileCardStyle(this).actionPixelSize));
  return {fm.horizontalAdvance(_title), fm.height()};
}

void AccountTileActionButton::paintEvent(QPaintEvent*) {
  const theme::AccountTileCardStyle st = tileCardStyle(this);
  QPainter p(this);
  p.setFont(pixelFont(this, st.actionPixelSize));
  p.setPen(st.actionFg);
  p.drawText(rect(), Qt::AlignCenter, _title);
}

void AccountTileActionButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

AccountTile::AccountTile(providers::AccountPtr account, QWidget* parent)
    : QWidget(parent), _account(std::move(account)) {
  setObjectName(QStringLiteral("accountTile"));
  theme::AppTheme::repaintOnChange(this);
  _login = new AccountTileActionButton(QString(), [this] { onLoginAction(); }, this);
  _unbind = new AccountTileActionButton(QString(), [this] { onUnbindAction(); }, this);
  l10n::L10nProvider::shared().listen(this, [this] { refresh(); });
  providers::AccountManager::shared().listen(this, [this] { refresh(); });
  refresh();
}

QStringList AccountTile::paintedTexts() const {
  const l10n::L10n texts = l10n::L10n::of(this);
  const bool login = _account->isLogin();
  return {_account->accountNo, accountSubtitle(this, *_account),
          login ? texts.mineTab_accountDidLogin() : texts.mineTab_accountUnLogin()};
}

void AccountTile::refresh() {
  _login->setTitle(_account->isLogin() ? QStringLiteral("退出") : QStringLiteral("登录"));
  _unbind->setTitle(l10n::L10n::of(this).accountFind_unbind());
  resizeEvent(nullptr);
  update();
}

void AccountTile::onLoginAction() {
  if (_account->isLogin()) {
    async::spawn(showAccountLogout(this, _account));
    return;
  }
  async::spawn([](providers::AccountPtr account) -> QCoro::Task<void> {
    QVariantMap arguments{{QStringLiteral("account"), QVariant::fromValue(account)}};
    (void)co_await runAccountLogin(std::move(arguments));
  }(_account));
}

void AccountTile::onUnbindAction() {
  if (_account->isLogin()) {
    async::spawn(showUnbind(this, _account));
    return;
  }
  async::spawn([](QPointer<QWidget> self, providers::AccountPtr account) -> QCoro::Task<void> {
    const bool login = co_await askLoginFirst(self);
    if (!login) co_return;
    (void)co_await providers::AccountManager::tradeLogin(std::move(account));
  }(this, _account));
}

QSize AccountTile::sizeHint() const { return {320, tileCardStyle(this).height}; }

void AccountTile::resizeEvent(QResizeEvent*) {
  const theme::AccountTileCardStyle st = tileCardStyle(this);
  const QSize unbind = _unbind->sizeHint();
  const QSize login = _login->sizeHint();
  const int right = width() - st.padding;
  _unbind->setGeometry(right - unbind.width(), (height() - unbind.height()) / 2, unbind.width(), unbind.height());
  _login->setGeometry(_unbind->x() - st.actionGap - login.width(), (height() - login.height()) / 2, login.width(),
                      login.height());
}

void AccountTile::paintEvent(QPaintEvent*) {
  const theme::AccountTileCardStyle st = tileCardStyle(this);
  const QStringList texts = paintedTexts();
  const bool login = _account->isLogin();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A soft shadow: the card's outline a little larger, faint.
  p.setPen(Qt::NoPen);
  p.setBrush(st.shadow);
  p.drawRoundedRect(QRectF(rect()), st.radius + 1, st.radius + 1);
  p.setBrush(st.cardBg);
  p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), st.radius, st.radius);

  const QFont numberFont = pixelFont(this, st.numberPixelSize, 700);
  const QFontMetrics numberMetrics(numberFont);
  const QFont aliasFont = pixelFont(this, st.aliasPixelSize);
  const QFontMetrics aliasMetrics(aliasFont);
  const int block = numberMetrics.height() + st.aliasGap + std::max(aliasMetrics.height(), st.badgeHeight);
  const int top = (height() - block) / 2;
  p.setFont(numberFont);
  p.setPen(st.numberFg);
  p.drawText(QRect(st.padding, top, width() / 2, numberMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, texts[0]);
  const int lineTop = top + numberMetrics.height() + st.aliasGap;
  const int lineHeight = std::max(aliasMetrics.height(), st.badgeHeight);
  const QFont badgeFont = pixelFont(this, st.badgePixelSize);
  const int badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(texts[2]) + 2 * st.badgePadding;
  // The badge stays whole: a long alias gives way, cut with an ellipsis.
  const int aliasRoom = std::max(0, width() - 2 * st.padding - badgeWidth - st.badgeGap);
  const QString alias = aliasMetrics.horizontalAdvance(texts[1]) <= aliasRoom
                            ? texts[1]
                            : aliasMetrics.elidedText(texts[1], Qt::ElideRight, aliasRoom);
  p.setFont(aliasFont);
  p.setPen(st.aliasFg);
  const int aliasWidth = aliasMetrics.horizontalAdvance(alias);
  p.drawText(QRect(st.padding, lineTop, aliasWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, alias);

  const int badgeLeft = st.padding + aliasWidth + (aliasWidth > 0 ? st.badgeGap : 0);
  const QRectF badgeRect(badgeLeft, lineTop + (lineHeight - st.badgeHeight) / 2.0, badgeWidth, st.badgeHeight);
  if (login) {
    const theme::AccountBadgeStyle gold = theme::AccountBadgeStyle::logined();
    QLinearGradient fill(badgeRect.topLeft(), badgeRect.topRight());
    fill.setColorAt(0, *gold.gradientStart);
    fill.setColorAt(1, *gold.gradientEnd);
    p.setBrush(fill);
  } else {
    p.setBrush(st.logoutBadgeBg);
  }
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(badgeRect, st.badgeRadius, st.badgeRadius);
  p.setFont(badgeFont);
  p.setPen(login ? theme::AccountBadgeStyle::logined().text : st.logoutBadgeFg);
  p.drawText(badgeRect, Qt::AlignCenter, texts[2]);
}

}  // namespace qorvi::module
