// The permission order before the camera or the photo library opens, and the
// pickers behind it: a granted permission opens the picker without a
// request, a limited answer counts as granted, the last refusal of several
// decides, a refusal never opens a picker, and a cancelled picker hands on
// nothing. The photo library goes to the launcher's open panel on the
// picture types; the camera without a video device is refused for good.
#include "app/core/utils/app_utils.h"
#include "app/module/utils/user_account/image_picker_util.h"
#include "app/module/utils/user_account/permission_helper.h"
#include "app/module/utils/webview/bridge/handlers/device_permissions.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/loading/loading_controller.h"
#include "async/blocking_wait.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <map>

namespace qorvi::module {
namespace {

using Status = PermissionStatus;

class PermissionsAndPickers : public ::testing::Test {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    PermissionService s;
    s.status = [this](Permission p) -> QCoro::Task<Status> {
      statusAsked.push_back(p);
      const auto it = current.find(p);
      co_return it != current.end() ? it->second : Status::denied;
    };
    s.request = [this](std::vector<Permission> ps) -> QCoro::Task<std::vector<Status>> {
      ++requests;
      std::vector<Status> out;
      for (std::size_t i = 0; i < ps.size(); ++i) out.push_back(i < answers.size() ? answers[i] : Status::granted);
      co_return out;
    };
    s.openAppSettings = [this] { ++settingsOpened; };
    PermissionHelper::setService(std::move(s));
    setImagePickers({.gallery = [this](const QWidget*) -> QCoro::Task<std::optional<QString>> {
                       ++galleryOpened;
                       co_return picked;
                     },
                     .camera = [this](const QWidget*) -> QCoro::Task<std::optional<QString>> {
                       ++cameraOpened;
                       co_return picked;
                     }});
    QObject::connect(&ui::LoadingController::instance(), &ui::LoadingController::changed, &context, [this] {
      const auto& content = ui::LoadingController::instance().content();
      if (content && content->status) toasts << *content->status;
    });
  }
  void TearDown() override {
    PermissionHelper::setService({});
    setImagePickers({});
    AppUtils::setHost({});
    webview::DevicePermissions::setVideoDeviceProbe({});
    ui::LoadingController::instance().dismiss();
  }

  struct Ran {
    int denied = 0, permanently = 0, granted = 0;
  };
  Ran check(std::vector<Permission> ps) {
    Ran ran;
    async::blockingWait(PermissionHelper::check(
        std::move(ps), [&] { ++ran.denied; }, [&] { ++ran.permanently; }, [&] { ++ran.granted; }));
    return ran;
  }
  struct Picked {
    int calls = 0;
    std::optional<QString> file;
    int refusedForGood = 0;
  };
  Picked pickGallery() {
    Picked out;
    async::blockingWait(pickImageFromGallery(
        &context,
        [&](std::optional<QString> f) {
          ++out.calls;
          out.file = std::move(f);
        },
        [&] { ++out.refusedForGood; }));
    return out;
  }

  QWidget context;
  std::map<Permission, Status> current;
  std::vector<Status> answers;
  std::vector<Permission> statusAsked;
  int requests = 0, settingsOpened = 0, galleryOpened = 0, cameraOpened = 0;
  std::optional<QString> picked = QStringLiteral("/tmp/picked.jpg");
  QStringList toasts;
};

TEST_F(PermissionsAndPickers, TheCombinedAnswerPicksExactlyOneAction) {
  struct Case {
    const char* name;
    std::vector<Status> answers;
    int denied, permanently, granted;
  };
  const Case cases[] = {
      {"granted", {Status::granted, Status::granted}, 0, 0, 1},
      {"limited counts as granted", {Status::limited, Status::granted}, 0, 0, 1},
      {"denied", {Status::granted, Status::denied}, 1, 0, 0},
      {"denied then permanently denied: the last one", {Status::denied, Status::permanentlyDenied}, 0, 1, 0},
      {"permanently denied then denied: the last one", {Status::permanentlyDenied, Status::denied}, 1, 0, 0},
      {"restricted", {Status::restricted, Status::granted}, 0, 1, 0},
      {"provisional runs nothing", {Status::provisional, Status::granted}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answers = c.answers;
    const Ran ran = check({Permission::camera, Permission::photos});
    EXPECT_EQ(ran.denied, c.denied);
    EXPECT_EQ(ran.permanently, c.permanently);
    EXPECT_EQ(ran.granted, c.granted);
  }
  answers = {Status::denied, Status::permanentlyDenied};
  EXPECT_EQ(async::blockingWait(PermissionHelper::requestPermission({Permission::camera, Permission::photos})),
            Status::permanentlyDenied);
}

TEST_F(PermissionsAndPickers, AllGrantedRunsWithoutARequestAndTheFirstRefusalAsksForAll) {
  current = {{Permission::camera, Status::granted}, {Permission::photos, Status::granted}};
  EXPECT_EQ(check({Permission::camera, Permission::photos}).granted, 1);
  EXPECT_EQ(requests, 0);

  current = {{Permission::camera, Status::denied}, {Permission::photos, Status::granted}};
  statusAsked.clear();
  (void)check({Permission::camera, Permission::photos});
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(statusAsked, std::vector<Permission>{Permission::camera}) << "the request follows the first refusal";
}

TEST_F(PermissionsAndPickers, APickerOpensOnlyWhenGrantedAndACancelHandsOnNothing) {
  current = {{Permission::photos, Status::granted}};
  Picked p = pickGallery();
  EXPECT_EQ(galleryOpened, 1);
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(p.calls, 1);
  EXPECT_EQ(p.file, QStringLiteral("/tmp/picked.jpg"));

  picked.reset();
  p = pickGallery();
  EXPECT_EQ(p.calls, 1) << "a cancel still answers";
  EXPECT_FALSE(p.file.has_value());

  current.clear();
  answers = {Status::denied};
  p = pickGallery();
  EXPECT_EQ(galleryOpened, 2) << "a refusal opens nothing";
  EXPECT_EQ(p.calls, 0);
  EXPECT_EQ(p.refusedForGood, 0);
  EXPECT_TRUE(toasts.contains(QStringLiteral("未授权相册权限，请前往授权")));

  answers = {Status::permanentlyDenied};
  toasts.clear();
  bool cameraRefused = false;
  async::blockingWait(pickImageFromCamera(&context, [](std::optional<QString>) { FAIL() << "no photo"; },
                                          [&] { cameraRefused = true; }));
  EXPECT_TRUE(cameraRefused);
  EXPECT_EQ(cameraOpened, 0);
  EXPECT_TRUE(toasts.isEmpty()) << "refused for good: the caller's dialog, not the toast";
}

TEST_F(PermissionsAndPickers, OnThisDesktopThePhotoLibraryIsTheOpenPanelAndNoCameraIsRefusedForGood) {
  PermissionHelper::setService({});
  setImagePickers({});
  QString label;
  QStringList extensions;
  AppUtilsHost host;
  host.openFilePath = [&](QString l, QStringList e) -> QCoro::Task<std::optional<QString>> {
    label = l;
    extensions = e;
    co_return QStringLiteral("/home/u/photo.png");
  };
  AppUtils::setHost(host);
  const Picked p = pickGallery();
  EXPECT_EQ(p.file, QStringLiteral("/home/u/photo.png"));
  EXPECT_TRUE(extensions.contains(QStringLiteral("jpg")) && extensions.contains(QStringLiteral("png")));

  webview::DevicePermissions::setVideoDeviceProbe([] { return false; });
  bool refused = false;
  async::blockingWait(pickImageFromCamera(&context, [](std::optional<QString>) { FAIL() << "no camera"; },
                                          [&] { refused = true; }));
  EXPECT_TRUE(refused);
  webview::DevicePermissions::setVideoDeviceProbe([] { return true; });
  EXPECT_EQ(async::blockingWait(PermissionHelper::requestPermission({Permission::camera})), Status::granted);
}

}  // namespace
}  // namespace qorvi::module
