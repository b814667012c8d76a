#include "app/module/user_account/pages/mine_info/mine_info.h"

#include "app/config/statistic/click_events.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/module/user_account/pages/mine_info/mine_input_widget.h"
#include "app/module/user_account/pages/user_login/login_page_parts.h"
#include "app/module/utils/base/phone_string.h"
#include "app/module/utils/user_account/camera_capture.h"
#include "app/module/utils/user_account/image_picker_util.h"
#include "app/module/utils/user_account/info_tile.h"
#include "app/module/utils/user_account/password_field.h"
#include "app/module/utils/user_account/permission_helper.h"
#include "app/module/utils/user_account/utils.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "app/providers/user_manager.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/image_loader/image_icons.h"
#include "app/widgets/image_loader/image_loader.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/sheet/qorv_sheet.h"
#include "app/widgets/utils/image_utils.h"
#include "app_theme/app_theme.h"
#include "app_theme/mine_info_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "navigator/navigator.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

namespace {

inline const QString kCompressFailed = QStringLiteral("压缩图片失败");
inline const QString kPhotosRefused = QStringLiteral("您已关闭相册访问权限，建议允许访问「所有照片」");
inline const QString kCameraRefused = QStringLiteral("您已关闭相机访问权限，建议允许访问「相机」");
inline const QString kOpenSettings = QStringLiteral("前往系统设置");

MineInfo::AvatarSink& avatarSink() {
  static MineInfo::AvatarSink sink;
  return sink;
}

// The log-out bar: a rounded bar with the bold text in the primary colour.
class LogoutBar final : public QWidget {
public:
  LogoutBar(QString text, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), _text(std::move(text)), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("mine_info_logout"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(theme::mineInfoStyles(this).logoutHeight);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::MineInfoStyle& st = theme::mineInfoStyles(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(st.logoutBg);
    p.drawRoundedRect(QRectF(rect()), st.logoutRadius, st.logoutRadius);
    QFont f = font();
    f.setPixelSize(st.logoutPixelSize);
    f.setBold(true);
    p.setFont(f);
    p.setPen(st.logoutFg);
    p.drawText(rect(), Qt::AlignCenter, _text);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
  }

private:
  QString _text;
  std::function<void()> _onTap;
};

navigator::Navigator* rootNavigator() { return controller::globalNavigatorKey().currentState(); }

QCoro::Task<void> uploadAvatar(QByteArray bytes) {
  if (avatarSink()) {
    QCoro::Task<void> handing = avatarSink()(std::move(bytes));
    co_await std::move(handing);
    co_return;
  }
  QCoro::Task<void> uploading = providers::UserManager::shared().getUpdateAvatarUrl(std::move(bytes));
  co_await std::move(uploading);
}

}  // namespace

InfoAvatar::InfoAvatar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("mine_info_avatar"));
  const int side = theme::mineInfoStyles(this).avatarSize;
  setFixedSize(side, side);
  theme::AppTheme::repaintOnChange(this);
}

void InfoAvatar::setSource(const QString& url) {
  _source = url;
  delete _picture.data();
  if (url.isEmpty()) {
    update();
    return;
  }
  ++_generation;
  _picture = image::ImageLoader::circle(url, this);
  update();
}

bool InfoAvatar::showsPicture() const { return _picture && _picture->isReady(); }

void InfoAvatar::paintEvent(QPaintEvent*) {
  if (showsPicture()) return;
  const theme::MineInfoStyle& st = theme::mineInfoStyles(this);
  QPainter p(this);
  ui::paintRedirodoroGlyph(p, QRectF(rect()), ui::redirodoro::avatar, st.avatarSize, st.placeholderFg);
}

MineInfo::MineInfo(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("mineInfo"));
  const theme::MineInfoStyle& st = theme::mineInfoStyles(this);
  const l10n::L10n texts = l10n::L10n::of(this);

  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _avatarRow = new InfoTile({.title = texts.mineInfo_rowTitleAvatar(), .onTap = [this] { showPhotoSheet(); }}, body);
  _avatarRow->setObjectName(QStringLiteral("mine_info_avatar_row"));
  _avatar = new InfoAvatar();
  _avatarRow->setTrailing(_avatar);
  _nicknameRow = new InfoTile({.title = texts.accountFind_nickname(), .onTap = [this] {
                                 (void)config::statistic::ClickEvents::updateNickName().report();
                                 async::spawn(MineInputWidget::present(this, providers::UserManager::shared()));
                               }},
                              body);
  _nicknameRow->setObjectName(QStringLiteral("mine_info_nickname"));
  _mobileRow = new InfoTile({.title = texts.mineInfo_rowTitleMobile(), .onTap = [] {
                               if (controller::AppController* app = controller::AppController::instance()) {
                                 async::spawn([](controller::AppController* a) -> QCoro::Task<void> {
                                   QCoro::Task<QVariant> pushed = a->push(QStringLiteral("userAccount/user_mobile_phone"));
                                   (void)co_await std::move(pushed);
                                 }(app));
                               }
                             }},
                            body);
  _mobileRow->setObjectName(QStringLiteral("mine_info_mobile"));
  _uidRow = new InfoTile({.title = QStringLiteral("UID"), .hideArrow = true, .showDivider = false}, body);
  _uidRow->setObjectName(QStringLiteral("mine_info_uid"));
  _cancelRow = new InfoTile({.title = texts.accountFind_account_delete(), .onTap = [this] {
                               if (_cellThrottle.tryAcquire()) _goToLogOff();
                             },
                             .showDivider = false},
                            body);
  _cancelRow->setObjectName(QStringLiteral("mine_info_cancel"));
  for (QWidget* row : {static_cast<QWidget*>(_avatarRow), static_cast<QWidget*>(_nicknameRow),
                       static_cast<QWidget*>(_mobileRow), static_cast<QWidget*>(_uidRow)}) {
    column->addWidget(row);
  }
  column->addSpacing(st.cancelGap);
  column->addWidget(_cancelRow);

  _remark = loginTextLine(QString(), st.remarkPixelSize, st.remarkFg, body);
  _remark->setObjectName(QStringLiteral("mine_info_remark"));
  _remark->setContentsMargins(st.remarkPadding);
  column->addWidget(_remark);

  auto* logoutRow = new QWidget(body);
  auto* logoutLayout = new QVBoxLayout(logoutRow);
  logoutLayout->setContentsMargins(st.logoutMargins);
  _logout = new LogoutBar(texts.mineInfo_logout(), [this] {
    (void)config::statistic::ClickEvents::logout().report();
    logout();
  }, logoutRow);
  logoutLayout->addWidget(_logout);
  column->addWidget(logoutRow);
  column->addStretch(1);

  ui::GeneralScaffold::Options options;
  options.title = texts.mineInfo_mainTitle();
  frameScrolledPage(this, body, std::move(options));

  connect(&providers::UserManager::shared(), &providers::UserManager::changed, this, &MineInfo::refresh);
  connect(&providers::AccountManager::shared(), &providers::AccountManager::changed, this, &MineInfo::refresh);
  refresh();
}

QString MineInfo::avatarAddress() {
  const std::optional<providers::User>& user = providers::UserManager::shared().user();
  if (!user || !user->avatar) return {};
  return QString(*user->avatar).remove(QStringLiteral("null"));
}

void MineInfo::refresh() {
  const std::optional<providers::User>& user = providers::UserManager::shared().user();
  _avatar->setSource(avatarAddress());
  _nicknameRow->setValue(user ? user->username.value_or(QString()) : QString());
  _mobileRow->setValue(prettyPhoneNo(user ? user->mobileNo : std::nullopt));
  _uidRow->setValue(user ? user->uid.value_or(QString()) : QString());
  const l10n::L10n texts = l10n::L10n::of(this);
  _remark->setText(providers::AccountManager::shared().accountList().isEmpty() ? texts.mineInfo_logOffTips_noAccount()
                                                                              : texts.mineInfo_logOffTips());
}

QString MineInfo::logoutQuestion() const {
  const l10n::L10n texts = l10n::L10n::of(this);
  const std::optional<providers::User>& user = providers::UserManager::shared().user();
  const QString name = user ? user->username.value_or(QString()) : QString();
  return texts.accountFind_login_out_tip1() + name + texts.accountFind_login_out_tip2();
}

void MineInfo::_goToLogOff() {
  async::spawn(providers::UserManager::userUnregister(this));
  (void)config::statistic::ClickEvents::logOff().report();
}

void MineInfo::logout() {
  const QString question = logoutQuestion();
  async::spawn([this, alive = async::guard(this), question]() -> QCoro::Task<void> {
    QCoro::Task<QVariant> asking = ui::showDialog(this, [question](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
      auto* confirm = new ui::QORVDialogAction({.text = l10n::L10n::of(parent).accountFind_login_out_confirm(),
                                                .onPressed = [dialog] { dialog.pop(true); }});
      ui::QORVDialogOptions options;
      options.actions = {confirm};
      options.content = question;
      auto* box = new ui::QORVDialog(std::move(options), parent);
      box->setObjectName(QStringLiteral("logoutDialog"));
      return box;
    });
    const QVariant confirmed = co_await std::move(asking);
    if (!alive || confirmed != QVariant(true)) co_return;
    (void)ui::QORVLoading::show({.status = l10n::L10n::of(this).accountFind_tips_login_cancel()});
    try {
      QCoro::Task<bool> leaving = providers::UserManager::shared().logout();
      (void)co_await std::move(leaving);
    } catch (...) {
      ui::QORVLoading::dismiss();
      throw;
    }
    ui::QORVLoading::dismiss();
    if (navigator::Navigator* nav = rootNavigator()) nav->popUntil([](const navigator::Route&) { return false; });
    providers::MessageCenterViewModel::shared().clearUnreadMessage();
  });
}

void MineInfo::showPhotoSheet() {
  (void)config::statistic::ClickEvents::updateAvatar().report();
  async::spawn([this, alive = async::guard(this)]() -> QCoro::Task<void> {
    QCoro::Task<QVariant> shown = showDialogSlideFromBottom(this, [](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
      const l10n::L10n texts = l10n::L10n::of(parent);
      std::vector<QWidget*> rows;
      rows.push_back(new ui::QORVSheetAction(core::QORVSheetActionType::normal, texts.accountFind_pick_from_photos(),
                                             [dialog] { dialog.pop(0); }));
      rows.push_back(new ui::QORVSheetAction(core::QORVSheetActionType::normal, texts.accountFind_take_photo(),
                                             [dialog] { dialog.pop(1); }));
      auto* sheet = new ui::QORVSheet(std::move(rows), parent);
      sheet->setObjectName(QStringLiteral("photoSheet"));
      return sheet;
    });
    const QVariant chosen = co_await std::move(shown);
    if (!alive || chosen.metaType() != QMetaType::fromType<int>()) co_return;
    QCoro::Task<void> picking = pickFrom(chosen.toInt() == 1);
    co_await std::move(picking);
  });
}

QCoro::Task<void> MineInfo::pickFrom(bool camera) {
  QPointer<MineInfo> self(this);
  OnImagePicked picked = [self](std::optional<QString> file) {
    if (self) {
      async::spawn(self->_updateAvatarInfo(std::move(file)));
    } else if (file) {
      (void)discardCameraPhoto(*file);
    }
  };
  std::function<void()> refused = [self, camera] {
    if (self) async::spawn(self->_showOpenSettingDialog(camera ? kCameraRefused : kPhotosRefused));
  };
  QCoro::Task<void> picking = camera ? pickImageFromCamera(this, std::move(picked), std::move(refused))
                                     : pickImageFromGallery(this, std::move(picked), std::move(refused));
  co_await std::move(picking);
}

QCoro::Task<void> MineInfo::_showOpenSettingDialog(QString text) {
  QCoro::Task<QVariant> asking = ui::showDialog(this, [text](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
    const theme::MineInfoStyle& st = theme::mineInfoStyles(parent);
    auto* content = new QLabel(text);
    content->setObjectName(QStringLiteral("open_setting_text"));
    content->setAlignment(Qt::AlignCenter);
    content->setWordWrap(true);
    content->setFixedWidth(st.dialogTextWidth);
    QFont f = content->font();
    f.setPixelSize(st.dialogTextPixelSize);
    content->setFont(f);
    auto* open = new ui::QORVDialogAction({.text = kOpenSettings, .onPressed = [dialog] { dialog.pop(true); }});
    ui::QORVDialogOptions options;
    options.actions = {open};
    options.contentChild = content;
    options.type = ui::DialogActionType::ask;
    auto* box = new ui::QORVDialog(std::move(options), parent);
    box->setObjectName(QStringLiteral("openSettingDialog"));
    return box;
  });
  if (co_await std::move(asking) == QVariant(true)) PermissionHelper::openAppSettings();
}

QCoro::Task<void> MineInfo::_updateAvatarInfo(std::optional<QString> file) {
  if (!file || file->isEmpty()) co_return;
  QCoro::Task<Expected<QByteArray, QString>> preparing = ui::ImageUtils::compressToJpeg(*file);
  const Expected<QByteArray, QString> prepared = co_await std::move(preparing);
  // Read: a photo the camera took leaves no copy behind, whatever follows.
  (void)discardCameraPhoto(*file);
  if (!prepared.ok() || prepared.value().isEmpty()) {
    ui::QORVLoading::showToast(kCompressFailed);
    co_return;
  }
  QCoro::Task<void> uploading = uploadAvatar(prepared.value());
  co_await std::move(uploading);
}

void MineInfo::setAvatarSinkForTesting(AvatarSink sink) { avatarSink() = std::move(sink); }

}  // namespace qorvi::module::user_account
