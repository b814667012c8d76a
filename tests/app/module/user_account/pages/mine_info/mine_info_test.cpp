// The personal information page against the simulated broker: the avatar
// address without its "null"s and the placeholder without one, the remark by
// bound accounts, the UID row, one cancellation for a double click, the
// log-out question and log-out; the avatar from a picked photo (a cancelled
// picker sends nothing, a picture over the decode bounds fails with "压缩图片失败"
// while the window keeps running, a normal photo is uploaded small and shown);
// the nickname sent as typed, blanks included, and not sent unchanged.
#include "../mobile_phone/own_pages_fixture.h"

#include "app/config/deployment_settings.h"
#include "app/root/shell/layer_binding.h"
#include "app/module/user_account/pages/mine_info/mine_info.h"
#include "app/module/user_account/pages/mine_info/mine_input_widget.h"
#include "app/module/utils/user_account/camera_capture.h"
#include "app/module/utils/user_account/image_picker_util.h"
#include "app/module/utils/user_account/info_tile.h"
#include "app/module/utils/user_account/permission_helper.h"
#include "app/providers/api/api_service.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/image_loader/image_downloader.h"
#include "app/widgets/sheet/qorv_sheet.h"
#include "simulator/upload_routes.h"
#include "support/painted_texts.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace qorvi::module::user_account::test {
namespace {

using qorvi::test::waitUntil;

class MineInfoPage : public OwnPagesFixture {
protected:
  void SetUp() override {
    OwnPagesFixture::SetUp();
    PermissionService granted;
    granted.status = [](Permission) -> QCoro::Task<PermissionStatus> { co_return PermissionStatus::granted; };
    granted.request = [](std::vector<Permission> ps) -> QCoro::Task<std::vector<PermissionStatus>> {
      co_return std::vector<PermissionStatus>(ps.size(), PermissionStatus::granted);
    };
    PermissionHelper::setService(granted);
    setImagePickers({.gallery = [this](const QWidget*) -> QCoro::Task<std::optional<QString>> { co_return picked; }});
  }
  void TearDown() override {
    setImagePickers({});
    PermissionHelper::setService({});
    OwnPagesFixture::TearDown();
  }
  MineInfo* openPage() {
    start();
    (void)open(QStringLiteral("userAccount/user_info"));
    return shown<MineInfo>();
  }
  // An action of the photo sheet: "从相册选择" or "拍照".
  void pickFromSheet(MineInfo* page, const QString& text) {
    page->showPhotoSheet();
    ui::QORVSheetAction* action = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      for (auto* a : navigatorWidget->findChildren<ui::QORVSheetAction*>()) {
        if (a->isVisible() && a->text() == text) action = a;
      }
      return action != nullptr;
    }));
    QTest::mouseClick(action, Qt::LeftButton, {}, action->rect().center());
  }
  void pickFromGallery(MineInfo* page) { pickFromSheet(page, QStringLiteral("从相册选择")); }
  QString photo(QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    const QString path = dir.filePath(QStringLiteral("photo-%1x%2.%3").arg(size.width()).arg(size.height()).arg(format));
    EXPECT_TRUE(image.save(path, format));
    return path;
  }

  std::optional<QString> picked;
};

TEST_F(MineInfoPage, RowsShowTheUserAndTheRemarkFollowsTheBoundAccounts) {
  signIn(kBound, 1);
  MineInfo* page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->nicknameRow()->options().value, QStringLiteral("user-u72"));
  EXPECT_EQ(page->mobileRow()->options().value, QStringLiteral("+86 138****0072"));
  EXPECT_EQ(page->uidRow()->options().value, QStringLiteral("u72"));
  EXPECT_TRUE(page->uidRow()->options().hideArrow);
  EXPECT_FALSE(page->uidRow()->options().onTap);
  EXPECT_EQ(page->remark()->text(), QStringLiteral("解绑所有绑定的证券账户并注销用户"));

  // An avatar text with "null" in it, then none.
  providers::User user = *providers::UserManager::shared().user();
  user.avatar = QStringLiteral("https://127.0.0.1:1/nullavatar-null.png");
  providers::UserManager::shared().setUser(user);
  EXPECT_EQ(page->avatar()->source(), QStringLiteral("https://127.0.0.1:1/avatar-.png"));
  user.avatar.reset();
  user.username.reset();
  providers::UserManager::shared().setUser(user);
  EXPECT_TRUE(page->avatar()->source().isEmpty());
  EXPECT_FALSE(page->avatar()->showsPicture());
  EXPECT_EQ(page->logoutQuestion(), QStringLiteral("确定退出的账户吗?"));

  providers::AccountManager::shared().resetForTesting();
  providers::AccountManager::shared().notifyListeners();
  EXPECT_EQ(page->remark()->text(), QStringLiteral("注销用户"));
}

TEST_F(MineInfoPage, ADoubleClickOnTheCancelRowStartsOneCancellation) {
  signIn(kFree, 0);
  QStringList opened;
  providers::UserManager::Hooks hooks = providers::UserManager::hooks();
  hooks.closingDelay = []() -> QCoro::Task<void> { co_return; };
  hooks.showLogoutInternetUserWindow = [&opened](QWidget*, QString mobileNo) { opened << mobileNo; };
  providers::UserManager::setHooks(hooks);
  MineInfo* page = openPage();
  ASSERT_NE(page, nullptr);
  sim->clearRequests();
  QTest::mouseDClick(page->cancelRow(), Qt::LeftButton, {}, page->cancelRow()->rect().center());
  QTest::mouseClick(page->cancelRow(), Qt::LeftButton, {}, page->cancelRow()->rect().center());
  ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }));
  QTest::qWait(200);
  EXPECT_EQ(opened, QStringList{kFree});
  EXPECT_EQ(sim->hits(QStringLiteral("/user/logoff/precheck")), 1);
}

TEST_F(MineInfoPage, LogOutAsksWithTheNicknameThenSignsOutAndGoesToTheRoot) {
  signIn(kFree, 0);
  MineInfo* page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->logoutQuestion(), QStringLiteral("确定退出user-u71的账户吗?"));
  QTest::mouseClick(page->logoutButton(), Qt::LeftButton, {}, page->logoutButton()->rect().center());
  ui::QORVDialog* dialog = shown<ui::QORVDialog>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->cancelAction(), nullptr) << "the dialog's standard cancel";
  EXPECT_TRUE(qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(dialog)).contains(QStringLiteral("确认")));
  ui::QORVDialogAction* confirm = nullptr;
  for (ui::QORVDialogAction* a : dialog->findChildren<ui::QORVDialogAction*>()) {
    if (a != dialog->cancelAction()) confirm = a;
  }
  ASSERT_NE(confirm, nullptr);
  QTest::mouseClick(confirm->button(), Qt::LeftButton, {}, confirm->button()->rect().center());
  ASSERT_TRUE(waitUntil([] { return !providers::UserManager::shared().isLogin(); }));
  ASSERT_TRUE(waitUntil([&] { return navigatorWidget->routes().size() == 1; }));
  EXPECT_TRUE(statuses.contains(QStringLiteral("退出登录中...")));
}

TEST_F(MineInfoPage, ACancelledPickerSendsNothingAndAnOversizedPictureFailsWhileTheWindowRuns) {
  signIn(kFree, 0);
  MineInfo* page = openPage();
  ASSERT_NE(page, nullptr);
  sim->clearRequests();
  picked.reset();
  pickFromGallery(page);
  QTest::qWait(300);
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kPresignedUrlPath)), 0);
  EXPECT_FALSE(statuses.contains(QStringLiteral("压缩图片失败")));

  // 12,000 × 9,000 declared: refused before decoding, off the UI thread.
  QImage huge(12000, 9000, QImage::Format_Mono);
  huge.fill(0);
  picked = dir.filePath(QStringLiteral("huge.png"));
  ASSERT_TRUE(huge.save(*picked, "PNG"));
  QElapsedTimer clock;
  qint64 longestGap = 0, last = 0;
  QTimer ticker;
  clock.start();
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longestGap = std::max(longestGap, clock.elapsed() - last);
    last = clock.elapsed();
  });
  ticker.start(5);
  pickFromGallery(page);
  ASSERT_TRUE(waitUntil([&] { return statuses.contains(QStringLiteral("压缩图片失败")); }));
  EXPECT_LT(longestGap, 200) << "the UI thread stalled";
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kPresignedUrlPath)), 0);
}

TEST_F(MineInfoPage, ACameraRefusedForGoodOffersTheSystemSettingsAndOpensNothing) {
  signIn(kFree, 0);
  int settingsOpened = 0, cameraOpened = 0;
  PermissionService refused;
  refused.status = [](Permission) -> QCoro::Task<PermissionStatus> { co_return PermissionStatus::denied; };
  refused.request = [](std::vector<Permission> ps) -> QCoro::Task<std::vector<PermissionStatus>> {
    co_return std::vector<PermissionStatus>(ps.size(), PermissionStatus::permanentlyDenied);
  };
  refused.openAppSettings = [&] { ++settingsOpened; };
  PermissionHelper::setService(refused);
  setImagePickers({.camera = [&](const QWidget*) -> QCoro::Task<std::optional<QString>> {
    ++cameraOpened;
    co_return std::nullopt;
  }});
  MineInfo* page = openPage();
  ASSERT_NE(page, nullptr);
  pickFromSheet(page, QStringLiteral("拍照"));
  QLabel* text = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    text = navigatorWidget->findChild<QLabel*>(QStringLiteral("open_setting_text"));
    return text && text->isVisible();
  }));
  EXPECT_EQ(text->text(), QStringLiteral("您已关闭相机访问权限，建议允许访问「相机」"));
  ui::QORVButton* open = nullptr;
  for (ui::QORVButton* b : navigatorWidget->findChildren<ui::QORVButton*>()) {
    if (b->isVisible() && b->options().text == QStringLiteral("前往系统设置")) open = b;
  }
  ASSERT_NE(open, nullptr);
  QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
  ASSERT_TRUE(waitUntil([&] { return settingsOpened == 1; }));
  EXPECT_EQ(cameraOpened, 0);
}

TEST_F(MineInfoPage, APickedPhotoGoesUpSmallAndTheNewAvatarShows) {
  // Pictures come from the simulator's web service, over its test CA.
  const QString settingsPath = dir.filePath(QStringLiteral("settings.json"));
  ASSERT_TRUE(sim->writeLocalSettings(settingsPath));
  const auto loaded = config::DeploymentSettings::fromFile(settingsPath);
  const QString cacheDir = dir.filePath(QStringLiteral("data/files"));
  QDir().mkpath(cacheDir);
  image::ImageDownloader::shared().configure(
      {.ssl = imageLoaderTls(loaded.settings), .cacheDir = cacheDir, .fileRoots = {dir.filePath(QStringLiteral("data"))}});
  signIn(kFree, 0);
  MineInfo* page = openPage();
  ASSERT_NE(page, nullptr);
  const int before = page->avatar()->pictureGeneration();
  picked = photo({2400, 1800}, "JPG");
  pickFromGallery(page);
  ASSERT_TRUE(waitUntil([&] { return statuses.contains(QStringLiteral("修改头像成功")); }, 20000));
  ASSERT_EQ(sim->uploads().objects().size(), 1);
  const sim::UploadedObject object = sim->uploads().objects().begin().value();
  QBuffer buffer;
  buffer.setData(object.bytes);
  QImageReader reader(&buffer);
  EXPECT_EQ(reader.format(), QByteArray("jpeg"));
  EXPECT_EQ(reader.size(), QSize(683, 512)) << "the short side down to 512";
  const QString avatar = *providers::UserManager::shared().user()->avatar;
  EXPECT_TRUE(avatar.contains(QString::fromLatin1(sim::kUploadPath)));
  EXPECT_EQ(page->avatar()->source(), avatar);
  EXPECT_GT(page->avatar()->pictureGeneration(), before) << "a new picture for the new address";
  ASSERT_TRUE(waitUntil([&] { return page->avatar()->showsPicture(); }, 10000)) << "the uploaded picture shows";
}

TEST_F(MineInfoPage, ACameraPhotoIsPrivateAndGoneOnceSent) {
  signIn(kFree, 0);
  QImage frame(1280, 720, QImage::Format_RGB32);
  frame.fill(QColor(200, 60, 30));
  std::vector<QString> taken;
  setImagePickers({.camera = [&](const QWidget*) -> QCoro::Task<std::optional<QString>> {
    const auto file = saveCameraPhoto(frame);
    if (file) taken.push_back(*file);
    co_return file;
  }});
  MineInfo* page = openPage();
  ASSERT_NE(page, nullptr);
  // Written for the user alone, in the private runtime folder.
  {
    QString why;
    const auto probe = saveCameraPhoto(frame, &why);
    ASSERT_TRUE(probe) << why.toStdString();
    const QFileInfo info(*probe);
    EXPECT_EQ(info.absolutePath(), QDir(cameraPhotoFolder()).absolutePath());
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_FALSE(discardCameraPhoto(dir.filePath(info.fileName()))) << "only the photo folder's own files";
    EXPECT_TRUE(discardCameraPhoto(*probe));
  }
  pickFromSheet(page, QStringLiteral("拍照"));
  ASSERT_TRUE(waitUntil([&] { return statuses.contains(QStringLiteral("修改头像成功")); }, 20000));
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_FALSE(QFile::exists(taken.front())) << "sent: no copy left";
  EXPECT_EQ(sim->uploads().objects().size(), 1);

}

TEST_F(MineInfoPage, ANicknameOfBlanksIsSentAsTypedAndTheSameNicknameIsNot) {
  signIn(kFree, 0);
  providers::UserManager& users = providers::UserManager::shared();
  sim->clearRequests();
  EXPECT_FALSE(async::blockingWait(MineInputWidget::confirmed(users, QStringLiteral("user-u71"))));
  EXPECT_FALSE(async::blockingWait(MineInputWidget::confirmed(users, QString())));
  EXPECT_EQ(sim->hits(QStringLiteral("/user/updateUserInfo/v1")), 0);
  EXPECT_TRUE(async::blockingWait(MineInputWidget::confirmed(users, QStringLiteral("   "))));
  EXPECT_EQ(sim->hits(QStringLiteral("/user/updateUserInfo/v1")), 1);
  EXPECT_EQ(users.user()->username, QStringLiteral("   "));
  EXPECT_TRUE(statuses.contains(QStringLiteral("修改昵称成功")));

  MineInputWidget input(users);
  EXPECT_EQ(input.input()->text(), QStringLiteral("   "));
  QTest::keyClicks(input.input(), QStringLiteral("abcdefghij"));
  EXPECT_EQ(input.input()->text().size(), MineInputWidget::kMaxLength);
}

}  // namespace
}  // namespace qorvi::module::user_account::test
