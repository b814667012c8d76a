#include "app/module/utils/user_account/account_list_tile.h"

#include "app/core/utils/throttle.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/models/account_texts.h"
#include "app/module/utils/user_account/account_paint_p.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_account_style.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace qorvi::module {

namespace {

using account_paint::pixelFont;

theme::AccountListTileStyle listTileStyle(const QWidget* w) {
  return theme::tradeAccountStyles(theme::AppTheme::of(w)).accountListTile;
}

// The card picture in one colour, kept per tint.
QPixmap tintedPicture(const QColor& tint) {
  const QString key = QStringLiteral("account_card_background_") + tint.name(QColor::HexArgb);
  QPixmap cached;
  if (QPixmapCache::find(key, &cached)) return cached;
  QPixmap picture(QStringLiteral(":/assets/images/account_card_background.png"));
  if (picture.isNull()) return picture;
  QPainter p(&picture);
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(picture.rect(), tint);
  p.end();
  QPixmapCache::insert(key, picture);
  return picture;
}

QString badgeText(const QWidget* w, bool isLogin) {
  const l10n::L10n texts = l10n::L10n::of(w);
  return isLogin ? texts.mineTab_accountDidLogin() : texts.mineTab_accountUnLogin();
}

}  // namespace

QString accountSubtitle(const QWidget* context, const providers::Account& account) {
  if (!account.accountAlias.isEmpty()) return account.accountAlias;
  const auto type = providers::accountTypeFromCode(account.accountType);
  if (!type) return {};
  return providers::description(l10n::L10n::of(context), type);
}

AccountListTile::AccountListTile(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _actionThrottle(std::make_unique<core::Throttle>()) {
  setObjectName(QStringLiteral("accountListTile"));
  setAttribute(Qt::WA_Hover);
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] { update(); });
  providers::AccountManager::shared().listen(this, [this] { update(); });
}

AccountListTile::~AccountListTile() = default;

bool AccountListTile::isLogin() const { return _options.account && _options.account->isLogin(); }

int AccountListTile::listIndex() const {
  if (!_options.account) return -1;
  const QList<providers::AccountPtr>& list = providers::AccountManager::shared().accountList();
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (list[i]->accountNo == _options.account->accountNo) return static_cast<int>(i);
  }
  return -1;
}

theme::AccountTileStyle AccountListTile::background() const {
  return theme::AccountTileStyle::background(this, listIndex(), isLogin());
}

bool AccountListTile::actionBarShown() const { return _hovered && _options.actions && !_options.actions->empty(); }

QRect AccountListTile::actionBarRect() const {
  const theme::AccountListTileStyle st = listTileStyle(this);
  return {0, st.actionBarTop, width(), st.actionBarHeight};
}

std::vector<QRect> AccountListTile::actionRects() const {
  std::vector<QRect> rects;
  if (!_options.actions) return rects;
  const theme::AccountListTileStyle st = listTileStyle(this);
  const QFontMetrics fm(pixelFont(this, st.actionPixelSize));
  const QRect bar = actionBarRect();
  // Laid out from the right end: title, gap, line, gap, title …
  int right = bar.right() + 1 - st.inset;
  for (auto it = _options.actions->rbegin(); it != _options.actions->rend(); ++it) {
    const int w = fm.horizontalAdvance(it->title);
    rects.insert(rects.begin(), QRect(right - w, bar.top(), w, bar.height()));
    right -= w + 2 * st.actionGap + 1;
  }
  return rects;
}

QStringList AccountListTile::paintedTexts() const {
  if (!_options.account) return {};
  return {_options.account->accountNo, accountSubtitle(this, *_options.account), badgeText(this, isLogin())};
}

QSize AccountListTile::sizeHint() const {
  const theme::AccountListTileStyle st = listTileStyle(this);
  return {st.width, st.height};
}

void AccountListTile::paintEvent(QPaintEvent*) {
  if (!_options.account) return;
  const theme::AccountListTileStyle st = listTileStyle(this);
  const bool login = isLogin();
  const theme::AccountTileStyle colours = background();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), st.radius, st.radius);
  p.setClipPath(card);
  QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
  gradient.setColorAt(0, colours.start);
  gradient.setColorAt(1, colours.end);
  p.fillRect(rect(), gradient);
  const QPixmap picture = tintedPicture(st.pictureTint);
  if (!picture.isNull()) {
    const QSize scaled = picture.size().scaled(QSize(width(), height()), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(QPoint(width() - scaled.width(), 0), scaled), picture);
  }

  const QStringList texts = paintedTexts();
  const QFont numberFont = pixelFont(this, st.numberPixelSize, st.numberWeight);
  const QFontMetrics numberMetrics(numberFont);
  p.setFont(numberFont);
  p.setPen(login ? st.loginFg : st.logoutFg);
  const QRect numberRect(st.inset, st.inset, width() / 2 + st.inset, numberMetrics.height());
  p.drawText(numberRect, Qt::AlignLeft | Qt::AlignVCenter, texts[0]);
  QColor aliasFg = login ? st.loginFg : st.logoutAliasFg;
  if (login) aliasFg.setAlphaF(st.aliasLoginOpacity);
  const QFont aliasFont = pixelFont(this, st.aliasPixelSize);
  p.setFont(aliasFont);
  p.setPen(aliasFg);
  const QRect aliasRect(st.inset, numberRect.bottom() + 1 + st.aliasGap, width() - 2 * st.inset,
                        QFontMetrics(aliasFont).height());
  p.drawText(aliasRect, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(aliasFont).elidedText(texts[1], Qt::ElideRight, aliasRect.width()));

  // The badge: its lower-left corner rounded, flush with the top right.
  const theme::AccountBadgeStyle badge = theme::AccountBadgeStyle::of(login);
  const QFont badgeFont = pixelFont(this, st.badgePixelSize);
  const int badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(texts[2]) + 2 * st.badgePadding;
  const QRectF badgeRect(width() - badgeWidth, 0, badgeWidth, st.badgeHeight);
  QPainterPath badgePath;
  badgePath.addRoundedRect(badgeRect, st.badgeRadius, st.badgeRadius);
  badgePath.addRect(badgeRect.adjusted(0, 0, 0, -st.badgeHeight / 2.0));
  badgePath.addRect(badgeRect.adjusted(badgeWidth / 2.0, 0, 0, 0));
  badgePath.setFillRule(Qt::WindingFill);
  if (badge.hasGradient()) {
    QLinearGradient fill(badgeRect.topLeft(), badgeRect.topRight());
    fill.setColorAt(0, *badge.gradientStart);
    fill.setColorAt(1, *badge.gradientEnd);
    p.fillPath(badgePath.simplified(), fill);
  } else {
    p.fillPath(badgePath.simplified(), badge.fill);
  }
  p.setFont(badgeFont);
  p.setPen(badge.text);
  p.drawText(badgeRect, Qt::AlignCenter, texts[2]);

  if (!actionBarShown()) return;
  const QRect bar = actionBarRect();
  QColor barFill = login ? st.actionBarLoginBg : st.actionBarLogoutBg;
  barFill.setAlphaF(login ? st.actionBarLoginOpacity : st.actionBarLogoutOpacity);
  p.fillRect(bar, barFill);
  const QColor actionFg = login ? st.loginFg : st.logoutFg;
  p.setFont(pixelFont(this, st.actionPixelSize));
  p.setPen(actionFg);
  const std::vector<QRect> rects = actionRects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    p.drawText(rects[i], Qt::AlignCenter, (*_options.actions)[i].title);
    if (i + 1 < rects.size()) {
      const int x = rects[i].right() + 1 + st.actionGap;
      p.fillRect(QRect(x, bar.top() + st.actionLineInset, 1, bar.height() - 2 * st.actionLineInset), actionFg);
    }
  }
}

void AccountListTile::enterEvent(QEnterEvent*) {
  _hovered = true;
  update();
}

void AccountListTile::leaveEvent(QEvent*) {
  _hovered = false;
  update();
}

void AccountListTile::mouseMoveEvent(QMouseEvent* event) {
  if (!_hovered) {
    _hovered = true;
    update();
  }
  setCursor(Qt::PointingHandCursor);
  QWidget::mouseMoveEvent(event);
}

int AccountListTile::actionAt(QPoint position) const {
  if (!actionBarShown()) return -1;
  const std::vector<QRect> rects = actionRects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (rects[i].contains(position)) return static_cast<int>(i);
  }
  return -1;
}

void AccountListTile::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && _options.onSecondaryTapDown) {
    _options.onSecondaryTapDown(event->globalPosition().toPoint());
  }
  event->accept();
}

void AccountListTile::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (!rect().contains(at)) return;
  if (event->button() == Qt::RightButton) {
    if (_options.onSecondaryTap) _options.onSecondaryTap();
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  if (const int action = actionAt(at); action >= 0) {
    // An impatient double click runs an action once.
    if (_actionThrottle->tryAcquire() && (*_options.actions)[static_cast<std::size_t>(action)].onTap) {
      (*_options.actions)[static_cast<std::size_t>(action)].onTap();
    }
    return;
  }
  if (_options.onTap) _options.onTap();
}

}  // namespace qorvi::module
