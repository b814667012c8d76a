// The upgrade page's view model: its texts and buttons by state and way, the
// choices it stores, and the whole road from "Update Now" to the hand-over
// (or back to the start on a bad signature) against the simulated broker.
#include "app/module/main/upgrade/app_upgrade.h"
#include "app/module/main/upgrade/package_installer.h"
#include "app/module/main/upgrade/upgrade_page.h"
#include "app/module/main/upgrade/upgrade_view_model.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/upgrade/upgrade_window.h"
#include "app/providers/l10n/l10n.h"

#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "simulator/upgrade_routes.h"
#include "../../utils/broker_sim_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::upgrade;

namespace {

AppUpgradeModel vmOffer(std::optional<UpgradeType> way, bool upgrade = true, std::optional<QString> versionName = {}) {
  AppUpgradeModel m;
  m.upgrade = upgrade;
  m.versionNo = QStringLiteral("1376");
  m.versionName = versionName;
  m.upgradeWay = way;
  m.remark = QStringLiteral("notes");
  return m;
}

struct Recorded {
  std::vector<std::pair<QString, qint64>> stored;
  int closes = 0;
  int exits = 0;
  std::vector<QString> toasts;
  void into(UpgradeViewModel& vm) {
    vm.actions().closeWindow = [this] { ++closes; };
    vm.actions().exitApp = [this] { ++exits; };
    vm.actions().setGlobalCacheInt = [this](const QString& k, qint64 v) { stored.emplace_back(k, v); };
    vm.actions().toast = [this](const QString& t) { toasts.push_back(t); };
  }
};

class UpgradeViewModelTest : public ::testing::Test {
protected:
  void SetUp() override { l10n = l10n::L10n::load(QStringLiteral("en_US")); }
  l10n::L10n l10n = l10n::L10n::load(QStringLiteral("en_US"));
};

TEST_F(UpgradeViewModelTest, TextsAndButtonsFollowTheOfferAndState) {
  UpgradeViewModel latest(vmOffer(UpgradeType::force, false));
  EXPECT_EQ(latest.title(l10n), QStringLiteral("Currently the latest version"));
  EXPECT_TRUE(latest.subtitle(l10n).contains(QStringLiteral("4.23.0")));
  EXPECT_EQ(latest.rightButtonText(l10n), QStringLiteral("Know"));
  EXPECT_FALSE(latest.showsLeftButton());

  UpgradeViewModel weak(vmOffer(UpgradeType::weak));
  EXPECT_EQ(weak.title(l10n), QStringLiteral("New version  detected, update?")) << "a missing name is empty";
  EXPECT_EQ(weak.subtitle(l10n), QStringLiteral("Current version number:4.23.0"));
  EXPECT_EQ(weak.leftButtonText(l10n), QStringLiteral("Skip"));
  EXPECT_EQ(weak.rightButtonText(l10n), QStringLiteral("Update Now"));
  EXPECT_TRUE(weak.showsReleaseNotes());

  EXPECT_EQ(UpgradeViewModel(vmOffer(UpgradeType::strong)).leftButtonText(l10n), QStringLiteral("Let's talk next time"));
  UpgradeViewModel force(vmOffer(UpgradeType::force, true, QStringLiteral("4.24.0")));
  EXPECT_EQ(force.title(l10n), QStringLiteral("Version Upgrade"));
  EXPECT_EQ(force.leftButtonText(l10n), QStringLiteral("Exit the application"));
  EXPECT_FALSE(force.showsReleaseNotes());
}

TEST_F(UpgradeViewModelTest, LeftButtonStoresTheChoiceOrQuits) {
  clock::FakeClock clock;
  Recorded weakR, strongR, forceR, noneR, latestR;
  UpgradeViewModel weak(vmOffer(UpgradeType::weak));
  weakR.into(weak);
  weak.onTapLeft();
  EXPECT_EQ(weakR.stored, (std::vector<std::pair<QString, qint64>>{{kLatestIgnoreVersionCode, 1376}}));
  EXPECT_EQ(weakR.closes, 1);

  UpgradeViewModel strong(vmOffer(UpgradeType::strong));
  strong.setClock(&clock);
  strongR.into(strong);
  strong.onTapLeft();
  EXPECT_EQ(strongR.stored, (std::vector<std::pair<QString, qint64>>{
                                {kUpgradeCoolDownStart, clock.nowUtc().toMSecsSinceEpoch()},
                                {kUpgradeCoolDownVersionCode, 1376}}));
  EXPECT_EQ(strongR.closes, 1);

  UpgradeViewModel force(vmOffer(UpgradeType::force));
  forceR.into(force);
  force.onTapLeft();
  EXPECT_EQ(forceR.exits, 1);
  EXPECT_EQ(forceR.closes, 0);

  UpgradeViewModel none(vmOffer(std::nullopt));
  noneR.into(none);
  none.onTapLeft();
  EXPECT_TRUE(noneR.stored.empty());
  EXPECT_EQ(noneR.closes + noneR.exits, 0);

  UpgradeViewModel latest(vmOffer(UpgradeType::weak, false));
  latestR.into(latest);
  latest.onTapRight();
  EXPECT_EQ(latestR.closes, 1) << "\"Know\" closes";
}

TEST_F(UpgradeViewModelTest, AVersionThatIsNotANumberCannotDownload) {
  AppUpgradeModel m = vmOffer(UpgradeType::weak);
  m.versionNo = QStringLiteral("13a6");
  m.downloadUrl = QStringLiteral("https://127.0.0.1:1/app-download/qorvi_1376.deb");
  UpgradeViewModel vm(m);
  vm.startDownload();
  EXPECT_EQ(vm.downloadState(), UpgradeDownloadState::notDownloaded);
  EXPECT_FALSE(vm.downloader().isRunning());
}

class UpgradeFlowTest : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    AppPackageDownloader::setDownloadFolderForTesting(dir.path());
    PackageInstaller::setOpenerForTesting([this](const QUrl& u) {
      opened.append(u);
      return openerAnswer;
    });
  }
  void TearDown() override {
    AppPackageDownloader::setDownloadFolderForTesting({});
    PackageInstaller::setOpenerForTesting({});
    BrokerSimFixture::TearDown();
  }
  AppUpgradeModel served(const char* path) const {
    QUrl u = sim->baseUrl(sim::Service::web);
    u.setPath(QString::fromLatin1(path));
    AppUpgradeModel m = vmOffer(UpgradeType::strong);
    m.downloadUrl = u.toString();
    return m;
  }
  bool waitState(UpgradeViewModel& vm, UpgradeDownloadState s) {
    return QTest::qWaitFor([&] { return vm.downloadState() == s; }, 20000);
  }

  QTemporaryDir dir;
  QList<QUrl> opened;
  bool openerAnswer = true;
};

TEST_F(UpgradeFlowTest, VerifiedPackageIsHandedOverThenTheAppQuits) {
  UpgradePage page(served(sim::kUpgradePackagePath));
  UpgradeViewModel& vm = page.model();
  Recorded r;
  r.into(vm);
  vm.onTapRight();
  EXPECT_EQ(vm.downloadState(), UpgradeDownloadState::downloading);
  EXPECT_FALSE(page.content()->updateInfo()->isVisibleTo(&page));
  vm.onTapRight();  // a second tap while downloading does nothing
  ASSERT_TRUE(waitState(vm, UpgradeDownloadState::didDownloaded));
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kUpgradePackagePath)), 1);
  EXPECT_EQ(vm.filePath(), dir.filePath(QStringLiteral("VIZOZE_1376.deb")));
  EXPECT_DOUBLE_EQ(vm.latestProgress(), 100.0);
  EXPECT_DOUBLE_EQ(page.content()->indicator()->percent(), 100.0);

  vm.onTapRight();
  ASSERT_TRUE(QTest::qWaitFor([&] { return r.exits > 0 || !r.toasts.empty(); }, 20000));
  EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(vm.filePath())});
  EXPECT_EQ(r.exits, 1);
}

TEST_F(UpgradeFlowTest, OpenerRefusalStaysOnInstall) {
  openerAnswer = false;
  UpgradeViewModel vm(served(sim::kUpgradePackagePath));
  Recorded r;
  r.into(vm);
  vm.startDownload();
  ASSERT_TRUE(waitState(vm, UpgradeDownloadState::didDownloaded));
  async::blockingWait(vm.install());
  EXPECT_EQ(opened.size(), 1);
  EXPECT_EQ(r.exits, 0);
  EXPECT_EQ(vm.downloadState(), UpgradeDownloadState::didDownloaded);
}

TEST_F(UpgradeFlowTest, BadSignatureGoesBackToUpdateNow) {
  UpgradeViewModel vm(served(sim::kUpgradeBadPackagePath));
  Recorded r;
  r.into(vm);
  vm.startDownload();
  ASSERT_TRUE(waitState(vm, UpgradeDownloadState::didDownloaded));
  const QString path = vm.filePath();
  async::blockingWait(vm.install());
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(r.exits, 0);
  EXPECT_EQ(r.toasts, std::vector<QString>{QStringLiteral("Verification failed")});
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(vm.downloadState(), UpgradeDownloadState::notDownloaded);
  EXPECT_EQ(vm.rightButtonText(l10n::L10n::load(QStringLiteral("en_US"))), QStringLiteral("Update Now"));
}

TEST(UpgradeWindowTest, FrameAndTolerantArguments) {
  const auto withUpgrade = UpgradeWindow::windowOptions(vmOffer(UpgradeType::weak));
  EXPECT_EQ(withUpgrade.size, QSize(480, 310));
  EXPECT_EQ(withUpgrade.maximumSize, QSize(480, 310));
  EXPECT_EQ(withUpgrade.resizable, false);
  EXPECT_EQ(withUpgrade.fullScreenable, false);
  EXPECT_EQ(UpgradeWindow::windowOptions(vmOffer(UpgradeType::weak, false)).size, QSize(480, 182));

  const auto info = std::dynamic_pointer_cast<UpgradeWindowInfo>(
      upgradeWindowInfoCreator({{"type", "upgrade"}, {"upgradeModel", vmOffer(UpgradeType::strong).toJson()}}));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->offer(), vmOffer(UpgradeType::strong));
  for (const Json& bad : {Json{{"upgradeModel", "text"}}, Json{{"upgradeModel", {{"upgradeWay", 7}}}}, Json::array()}) {
    const auto tolerant = std::dynamic_pointer_cast<UpgradeWindowInfo>(upgradeWindowInfoCreator(bad));
    ASSERT_TRUE(tolerant);
    EXPECT_EQ(tolerant->offer(), AppUpgradeModel{});
  }
}

}  // namespace
