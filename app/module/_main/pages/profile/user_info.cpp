#include "app/module/_main/pages/profile/user_info.h"

#include "app/config/statistic/click_events.h"
#include "app/core/controller/app_controller.h"
#include "app/module/_main/pages/profile/profile_paint.h"
#include "app/module/utils/base/phone_string.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/widgets/image_loader/image_loader.h"
#include "app_theme/app_theme.h"
#include "app_theme/profile_tab_style.h"
#include "app_theme/svg_icon.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace qorvi::module::main2 {
namespace {

// The 45 × 45 box the round picture fills; the glyph shows while it has none.
class AvatarBox final : public QWidget {
public:
  AvatarBox(std::function<bool()> showsPicture, QWidget* parent)
      : QWidget(parent), _showsPicture(std::move(showsPicture)) {
    setObjectName(QStringLiteral("profile_avatar"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    if (_showsPicture()) return;
    const auto colors = theme::ProfileTabStyle::colors(theme::AppTheme::of(this).color());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintProfileGlyph(p, QRectF(rect()), UserInfo::kDefaultAvatarGlyph, kProfileStyle.avatarSize, colors.tertiary);
  }

private:
  std::function<bool()> _showsPicture;
};

QPixmap vipBadge(qreal width, qreal ratio) {
  const QString file = theme::assetFile(UserInfo::kVipBadge);
  const QString key = QStringLiteral("profile_vip:%1@%2").arg(width).arg(ratio);
  QPixmap scaled;
  if (QPixmapCache::find(key, &scaled)) return scaled;
  const QPixmap source(file);
  if (source.isNull()) return {};
  scaled = source.scaledToWidth(int(std::round(width * ratio)), Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(ratio);
  QPixmapCache::insert(key, scaled);
  return scaled;
}

}  // namespace

UserInfo::UserInfo(QWidget* parent, providers::UserManager* users)
    : QWidget(parent),
      _users(profileOffered(users, parent)) {
  setObjectName(QStringLiteral("profile_user_info"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setCursor(Qt::PointingHandCursor);
  _avatarBox = new AvatarBox([this] { return showsAvatarPicture(); }, this);
  _users.listen(this, [this] { sync(); });
  l10n::L10nProvider::shared().listen(this, [this] { update(); });
  theme::AppTheme::repaintOnChange(this);
  sync();
}

bool UserInfo::signedIn() const { return _users.userSession().has_value(); }

QString UserInfo::avatarAddress() const {
  if (!signedIn() || !_users.user()) return {};
  QString address = _users.user()->avatar.value_or(QString());
  return address.remove(QStringLiteral("null"));
}

bool UserInfo::showsAvatarPicture() const { return _picture && _picture->isReady(); }

QString UserInfo::nameLine() const {
  const l10n::L10n t = l10n::L10n::of(this);
  if (!signedIn()) return t.mineTab_login();
  const QString name = _users.user() ? _users.user()->username.value_or(QString()) : QString();
  return name.isEmpty() ? t.mineTab_anonymous() : name;
}

QString UserInfo::mobileLine() const {
  if (!signedIn()) return {};
  const std::optional<QString> number = _users.user() ? _users.user()->mobileNo : std::nullopt;
  const QString shown = prettyPhoneNo(number && !number->isEmpty() ? number : std::optional<QString>(QStringLiteral("--")));
  return l10n::L10n::of(this).mineInfo_rowTitleMobile() + QStringLiteral(": ") + shown;
}

void UserInfo::sync() {
  const QString address = avatarAddress();
  _avatarBox->setVisible(signedIn());
  if (address != _shownAvatar || (!address.isEmpty() && !_picture)) {
    _shownAvatar = address;
    delete _picture.data();
    if (!address.isEmpty()) _picture = image::ImageLoader::circle(address, _avatarBox);
    _avatarBox->update();
  }
  update();
}

QRectF UserInfo::avatarRect() const {
  return {kProfileStyle.cardPadding, (height() - kProfileStyle.avatarSize) / 2, kProfileStyle.avatarSize, kProfileStyle.avatarSize};
}

int UserInfo::heightForWidth(int) const { return int(2 * kProfileStyle.headerPaddingV + kProfileStyle.avatarSize); }

QSize UserInfo::sizeHint() const { return {375, heightForWidth(375)}; }

void UserInfo::resizeEvent(QResizeEvent*) { _avatarBox->setGeometry(avatarRect().toRect()); }

void UserInfo::paintEvent(QPaintEvent*) {
  const auto colors = theme::ProfileTabStyle::colors(theme::AppTheme::of(this).color());
  const theme::AppTheme& t = theme::AppTheme::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF avatar = avatarRect();
  const qreal left = avatar.right() + kProfileStyle.avatarGap;
  if (!signedIn()) {
    theme::paintTintedSvg(p, avatar, theme::assetFile(t.assets(kSignedOutAvatar)), QColor());
    const QRectF chevron(width() - kProfileStyle.cardPadding - kProfileStyle.loginChevronPx, 0, kProfileStyle.loginChevronPx, height());
    paintProfileText(p, QRectF(left, 0, chevron.left() - left, height()), nameLine(),
                     profileFont(font(), kProfileStyle.loginPixelSize, kProfileStyle.loginWeight), colors.primary, Qt::AlignLeft);
    paintProfileGlyph(p, chevron, theme::glyph::forward, kProfileStyle.loginChevronPx, colors.remarks);
    return;
  }
  const QRectF chevron(width() - kProfileStyle.cardPadding - kProfileStyle.chevronPx, 0, kProfileStyle.chevronPx, height());
  const qreal nameHeight = kProfileStyle.namePixelSize * 1.4;
  const qreal mobileHeight = kProfileStyle.mobilePixelSize * 1.4;
  const qreal top = (height() - nameHeight - kProfileStyle.nameLineGap - mobileHeight) / 2;
  const QFont nameFont = profileFont(font(), kProfileStyle.namePixelSize, kProfileStyle.nameWeight);
  const QString name = nameLine();
  const QPixmap vip = vipBadge(kProfileStyle.vipWidth, devicePixelRatioF());
  const qreal vipRoom = vip.isNull() ? 0 : kProfileStyle.vipGap + kProfileStyle.vipWidth;
  const qreal nameWidth = std::min(QFontMetricsF(nameFont).horizontalAdvance(name), chevron.left() - left - vipRoom);
  paintProfileText(p, QRectF(left, top, std::max<qreal>(0, nameWidth), nameHeight), name, nameFont, colors.primary,
                   Qt::AlignLeft);
  if (!vip.isNull()) {
    const QSizeF s = vip.deviceIndependentSize();
    p.drawPixmap(QPointF(left + nameWidth + kProfileStyle.vipGap, top + (nameHeight - s.height()) / 2), vip);
  }
  paintProfileText(p, QRectF(left, top + nameHeight + kProfileStyle.nameLineGap, chevron.left() - left, mobileHeight),
                   mobileLine(), profileFont(font(), kProfileStyle.mobilePixelSize), colors.secondary, Qt::AlignLeft);
  paintProfileGlyph(p, chevron, theme::glyph::forward, kProfileStyle.chevronPx, colors.remarks);
}

void UserInfo::activate() {
  if (!signedIn()) {
    async::spawn([]() -> QCoro::Task<void> { (void)co_await providers::UserManager::userLogin(); }());
    return;
  }
  (void)config::statistic::ClickEvents::profileInfo().report();
  if (controller::AppController* app = controller::AppController::instance()) async::spawn(app->push(kUserInfoPath));
}

void UserInfo::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  activate();
}

}  // namespace qorvi::module::main2
