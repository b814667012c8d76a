#include "app/module/main/pages/desktop_main_layout/title_bar/title_bar.h"

#include "app/config/statistic/main_event.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/activity_center_window.h"
#include "app/module/utils/quotes/permission_window.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/settings_window.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/theme/theme_window_events.h"
#include "app/providers/user_manager.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app/widgets/image_loader/image_downloader.h"
#include "app/widgets/menu/menu_dialog_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <cmath>
#include <utility>

namespace qorvi::module::main {

namespace {

const theme::TitleBarStyle& titleBarStyle(const QWidget* w) { return theme::AppTheme::of(w).styles().titleBar; }

QFont titleTextFont(const QWidget* w) {
  QFont f = w->font();
  f.setPixelSize(titleBarStyle(w).textPixelSize);
  return f;
}

}  // namespace

// --- TitleBarItem

TitleBarItem::TitleBarItem(char32_t icon, std::function<QString()> title, std::function<void()> onTap, int rightMargin,
                           QWidget* parent)
    : QWidget(parent), _icon(icon), _title(std::move(title)), _onTap(std::move(onTap)), _rightMargin(rightMargin) {
  setCursor(Qt::PointingHandCursor);
}

QSize TitleBarItem::sizeHint() const {
  const theme::TitleBarStyle& s = titleBarStyle(this);
  const qreal text = QFontMetricsF(titleTextFont(this)).horizontalAdvance(_title());
  return {int(std::ceil(s.itemPadding * 2 + s.glyphPixelSize + s.glyphGap + text)) + _rightMargin + 1, s.height};
}

void TitleBarItem::retranslate() {
  // The width follows the text: the row lays out again.
  updateGeometry();
  update();
}

void TitleBarItem::paintEvent(QPaintEvent*) {
  const theme::TitleBarStyle& s = titleBarStyle(this);
  QPainter p(this);
  const qreal x = s.itemPadding;
  ui::paintRedirodoroGlyph(p, QRectF(x, 0, s.glyphPixelSize, height()), _icon, s.glyphPixelSize,
                           _hovered ? s.glyphHoverFg : s.glyphFg);
  p.setFont(titleTextFont(this));
  p.setPen(s.textFg);
  p.drawText(QRectF(x + s.glyphPixelSize + s.glyphGap, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft,
             _title());
}

void TitleBarItem::enterEvent(QEnterEvent*) {
  _hovered = true;
  update();
}

void TitleBarItem::leaveEvent(QEvent*) {
  _hovered = false;
  update();
}

void TitleBarItem::mouseReleaseEvent(QMouseEvent* event) {
  // An entry without its own action (the skin) leaves the release to the
  // menu trigger around it.
  if (!_onTap) {
    event->ignore();
    return;
  }
  // The release that ends a double click opens nothing more.
  if (std::exchange(_inDoubleClick, false)) return;
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
}

void TitleBarItem::mouseDoubleClickEvent(QMouseEvent* event) {
  _inDoubleClick = true;
  event->accept();
}

// --- TitleBarAvatar

TitleBarAvatar::TitleBarAvatar(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("titleBarAvatar"));
  const int side = titleBarStyle(this).avatarSize;
  setFixedSize(side, side);
  setCursor(Qt::PointingHandCursor);
}

QSize TitleBarAvatar::sizeHint() const {
  const int side = titleBarStyle(this).avatarSize;
  return {side, side};
}

void TitleBarAvatar::setAddress(const QString& avatar) {
  QString address = avatar;
  address.remove(QStringLiteral("null"));
  if (address == _address) return;
  _address = address;
  _picture = QPixmap();
  const int generation = ++_generation;
  update();
  if (_address.isEmpty()) return;
  // Only the latest address's answer is shown, and only while this lives.
  async::spawn([self = QPointer<TitleBarAvatar>(this), generation, address]() -> QCoro::Task<> {
    const image::DownloadResult result = co_await image::ImageDownloader::shared().downSingleFile(address);
    if (!self || self->_generation != generation) co_return;
    if (result.success) self->_picture = QPixmap(result.text);
    self->update();
    Q_EMIT self->pictureChanged();
  });
}

void TitleBarAvatar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (_picture.isNull()) {
    const theme::TitleBarStyle& s = titleBarStyle(this);
    ui::paintRedirodoroGlyph(p, rect(), ui::redirodoro::avatar, s.avatarSize, s.avatarPlaceholderFg);
    return;
  }
  QPainterPath circle;
  circle.addEllipse(QRectF(rect()));
  p.setClipPath(circle);
  // Cropped to fill the circle.
  const QPixmap scaled = _picture.scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding,
                                         Qt::SmoothTransformation);
  const QRectF source((scaled.width() - width() * devicePixelRatioF()) / 2,
                      (scaled.height() - height() * devicePixelRatioF()) / 2, width() * devicePixelRatioF(),
                      height() * devicePixelRatioF());
  p.drawPixmap(QRectF(rect()), scaled, source);
}

void TitleBarAvatar::mouseReleaseEvent(QMouseEvent* event) {
  if (std::exchange(_inDoubleClick, false)) return;
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (_onTap && _throttle.tryAcquire()) _onTap();
}

void TitleBarAvatar::mouseDoubleClickEvent(QMouseEvent* event) {
  _inDoubleClick = true;
  event->accept();
}

// --- TitleBarContainer

TitleBarActions TitleBarActions::windows() {
  TitleBarActions a;
  // Each window logs a failed open itself.
  a.openActivity = [](QWidget* context) { async::spawn(ActivityCenterWindow::show(context)); };
  a.openPermission = [](QWidget* context) { async::spawn(quotes::PermissionWindow::show(context)); };
  a.openUserInfo = [](QWidget*) { async::spawn(SettingsWindow::show(0)); };
  return a;
}

namespace {
std::function<void(QWidget*)>& tradeAccountInstaller() {
  static std::function<void(QWidget*)> install;
  return install;
}
}  // namespace

void TitleBarContainer::setTradeAccountInstaller(std::function<void(QWidget* slot)> install) {
  tradeAccountInstaller() = std::move(install);
}

TitleBarContainer::TitleBarContainer(TitleBarActions actions, QWidget* parent)
    : QWidget(parent), _actions(std::move(actions)) {
  setObjectName(QStringLiteral("TitleBarContainer"));
  using config::statistic::MainEvent;
  const theme::TitleBarStyle& s = titleBarStyle(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, s.rightPadding, 0);
  row->setSpacing(0);
  _noticeSlot = new QWidget;
  _noticeSlot->setObjectName(QStringLiteral("noticeSlot"));
  _noticeSlot->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(_noticeSlot, 1);
  _tradeAccountSlot = new QWidget;
  _tradeAccountSlot->setObjectName(QStringLiteral("tradeAccountSlot"));
  _tradeAccountSlot->setAttribute(Qt::WA_TransparentForMouseEvents);
  _tradeAccountSlot->setFixedWidth(0);
  row->addWidget(_tradeAccountSlot);
  if (tradeAccountInstaller()) tradeAccountInstaller()(_tradeAccountSlot);

  auto* activity = new TitleBarItem(
      ui::redirodoro::activity, [this] { return l10n::L10n::of(this).titleBar_activity(); },
      [this] {
        if (_actions.openActivity) _actions.openActivity(this);
        (void)MainEvent::clickTitleBarActivity().report();
      });
  activity->setObjectName(QStringLiteral("activityEntry"));
  auto* permission = new TitleBarItem(
      ui::redirodoro::permission, [this] { return l10n::L10n::of(this).titleBar_permission(); },
      [this] {
        if (_actions.openPermission) _actions.openPermission(this);
        (void)MainEvent::clickTitleBarPermission().report();
      });
  permission->setObjectName(QStringLiteral("permissionEntry"));
  auto* skin = new TitleBarItem(
      ui::redirodoro::skin, [this] { return l10n::L10n::of(this).titleBar_skin(); }, {}, s.skinRightMargin);
  skin->setObjectName(QStringLiteral("skinEntry"));
  _items = {activity, permission, skin};
  menu::MenuDialogContainerOptions menuOptions;
  menuOptions.itemWidth = s.skinMenuItemWidth;
  _skinMenu = new menu::MenuDialogContainer(skin, {}, menuOptions);
  _avatar = new TitleBarAvatar([this] {
    if (_actions.openUserInfo) _actions.openUserInfo(this);
    (void)MainEvent::clickTitleBarAvatar().report();
  });
  row->addWidget(activity);
  row->addWidget(permission);
  row->addWidget(_skinMenu);
  row->addWidget(_avatar, 0, Qt::AlignVCenter);

  refreshSkinItems();
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { refreshSkinItems(); });
  // A new language shows at once: labels, their widths and the skin menu.
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] {
    for (TitleBarItem* item : _items) item->retranslate();
    refreshSkinItems();
  });
  providers::UserManager::shared().listen(this, [this] { followUser(); });
  followUser();
}

void TitleBarContainer::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), titleBarStyle(this).background);
}

void TitleBarContainer::followUser() {
  const auto& user = providers::UserManager::shared().user();
  _avatar->setAddress(user && user->avatar ? *user->avatar : QString());
}

void TitleBarContainer::refreshSkinItems() {
  const l10n::L10n l10n = l10n::L10n::of(this);
  const bool light = theme::AppTheme::of(this).themeType().isLight();
  menu::DTMenuItem white;
  white.title = l10n.titleBar_skin_white();
  white.isSelect = light;
  white.willCloseDialog = true;
  white.onItemTap = [this] { _changeSkin(theme::pcLightTheme()); };
  menu::DTMenuItem dark;
  dark.title = l10n.titleBar_skin_black();
  dark.isSelect = !light;
  dark.willCloseDialog = true;
  dark.onItemTap = [this] { _changeSkin(theme::pcDarkTheme()); };
  _skinMenu->setItems({white, dark});
}

void TitleBarContainer::_changeSkin(const theme::ThemeType& type) {
  async::spawn(theme::ThemeWindowEvents::changeTheme(theme::AppTheme::of(this), type));
  (void)config::statistic::MainEvent::clickTitleBarSkin(type.isLight() ? QStringLiteral("white")
                                                                        : QStringLiteral("dark"))
      .report();
}

}  // namespace qorvi::module::main
