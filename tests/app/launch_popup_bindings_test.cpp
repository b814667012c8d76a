// The launch queue as the root binds it: the splash box opened in the cache
// database and its image pre-decoded through the bound decoder, the splash
// page the queue draws, and the upgrade pop-up over AppUpgrade.
#include "app/core/storage/app_storage.h"
#include "app/core/utils/app_utils.h"
#include "app/root/shell/launch_popups_binding.h"
#include "app/module/launch_manager/launch_popup_hosts.h"
#include "app/module/launch_manager/launch_popup_manager.h"
#include "app/module/main/upgrade/app_upgrade.h"
#include "app/module/splash_screen/splash_container.h"
#include "app/module/splash_screen/splash_page_view_model.h"
#include "app/providers/splash/splash_box.h"
#include "app/providers/splash/splash_screen_manager.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "storage/store.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace qorvi {
namespace {

QByteArray png(QRgb colour) {
  QImage image(64, 40, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class LaunchPopupBindingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    core::AppStorage::instance().setFolder(data.path());
    AppUtilsHost host;
    host.documentsDirectory = [this] { return docs.path(); };
    AppUtils::setHost(host);
    splash::SplashScreenManagerImp::resetInstance();
    module::LaunchPopupManager::resetInstance();
    bindLaunchPopups();
    // The tab layout's guide and activity list are tested with their pages;
    // here the queue holds the splash and the upgrade only.
    module::LaunchPopupHosts hosts = module::LaunchPopupHosts::get();
    EXPECT_TRUE(hosts.landing && hosts.activities && hosts.homeOnTop) << "bound with the tab layout's pop-ups";
    EXPECT_TRUE(module::main2::NavigationBarHost::get().visibilityChanged) << "the tab layout hosts the queue";
    hosts.landing = nullptr;
    hosts.activities = nullptr;
    module::LaunchPopupHosts::set(std::move(hosts));
  }
  void TearDown() override {
    module::LaunchPopupManager::resetInstance();
    module::LaunchPopupHosts::set({});
    splash::SplashScreenManagerImp::resetInstance();
    splash::SplashScreenManagerImp::setHooks({});
    splash::SplashBox::instance().close();
    upgrade::AppUpgrade::instance().reset();
    upgrade::AppUpgrade::instance().setHooks({});
    AppUtils::setHost({});
  }
  test::TempDir data;
  test::TempDir docs;
};

TEST_F(LaunchPopupBindingsTest, StartUpOpensTheBoxDecodesTheImageAndTheQueueShowsTheSplashPage) {
  // What an earlier run remembered, in the cache database.
  {
    auto store = core::AppStorage::instance().cacheStore();
    ASSERT_TRUE(store.ok());
    ASSERT_TRUE(splash::SplashBox::instance().open(store.value()));
    splash::SplashModel model;
    model.displayTime = 4;
    model.operateTime = 9;
    model.localPath = QStringLiteral("/splash/remembered.png");
    ASSERT_TRUE(splash::SplashBox::instance().setSplashModel(model));
    splash::SplashBox::instance().close();
  }
  QDir().mkpath(docs.path() + QStringLiteral("/splash"));
  QFile file(docs.path() + QStringLiteral("/splash/remembered.png"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(png(qRgb(10, 200, 30)));
  file.close();

  async::blockingWait(splash::SplashBox::instance().init(), std::chrono::seconds(10));
  ASSERT_TRUE(splash::SplashBox::instance().isOpen());
  const splash::SplashScreenManagerImp& manager = splash::SplashScreenManagerImp::instance();
  ASSERT_TRUE(manager.hasImage());
  EXPECT_EQ(manager.image().pixel(0, 0), qRgb(10, 200, 30));

  module::LaunchPopupManager& queue = module::LaunchPopupManager::instance();
  async::blockingWait(queue.initCurrentPopup(), std::chrono::seconds(10));
  const auto current = queue.currentPopup().value();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->type(), "splash");
  QWidget host;
  QWidget* page = current->buildPage(&host);
  auto* container = qobject_cast<module::splash_screen::SplashContainer*>(page);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->viewModel().skipTime(), 4);
  container->viewModel().skipSplash();
  EXPECT_TRUE(current->isCompleted());
  EXPECT_FALSE(manager.hasImage());
}

TEST_F(LaunchPopupBindingsTest, NoRememberedSplashMeansNoSplashPopUp) {
  async::blockingWait(splash::SplashBox::instance().init(), std::chrono::seconds(10));
  EXPECT_TRUE(splash::SplashBox::instance().isOpen());
  EXPECT_FALSE(splash::SplashScreenManagerImp::instance().showSplash());
  module::LaunchPopupManager& queue = module::LaunchPopupManager::instance();
  async::blockingWait(queue.initCurrentPopup(), std::chrono::seconds(10));
  EXPECT_FALSE(queue.currentPopup().value());
}

TEST_F(LaunchPopupBindingsTest, UpgradePopUpPromptsTheOfferOfTheCheck) {
  upgrade::AppUpgrade& upgrader = upgrade::AppUpgrade::instance();
  upgrader.reset();
  QStringList shownVersions;
  upgrade::AppUpgrade::Hooks hooks;
  hooks.macAddress = [](QString*) { return QStringLiteral("00:11:22:33:44:55"); };
  hooks.request = [](Json) -> QCoro::Task<std::optional<upgrade::AppUpgradeModel>> {
    upgrade::AppUpgradeModel offer;
    offer.upgrade = true;
    offer.versionNo = QStringLiteral("999999");
    co_return offer;
  };
  hooks.cacheInt = [](const QString&) { return qint64(0); };
  hooks.showWindow = [&](const upgrade::AppUpgradeModel& offer) { shownVersions << offer.versionNo.value_or(""); };
  hooks.showDialog = [](QWidget*, upgrade::AppUpgradeModel) -> QCoro::Task<void> { co_return; };
  upgrader.setHooks(hooks);

  module::LaunchPopupHosts hosts = module::LaunchPopupHosts::get();
  hosts.homeOnTop = [] { return true; };
  module::LaunchPopupHosts::set(hosts);
  module::LaunchPopupManager& queue = module::LaunchPopupManager::instance();
  QWidget host;
  async::blockingWait(queue.showPopup(&host), std::chrono::seconds(10));
  EXPECT_EQ(shownVersions, QStringList{"999999"});
  EXPECT_EQ(queue.currentPopup().value(), nullptr);
  async::blockingWait(queue.showPopup(&host), std::chrono::seconds(10));
  EXPECT_TRUE(queue.finished().isCompleted()) << "no activity list registered";
  EXPECT_EQ(shownVersions.size(), 1);
}

}  // namespace
}  // namespace qorvi
