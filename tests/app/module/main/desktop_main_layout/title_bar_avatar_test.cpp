#include "app/config/deployment_settings.h"
#include "app/root/shell/layer_binding.h"
#include "app/module/main/pages/desktop_main_layout/title_bar/title_bar.h"
#include "app/widgets/image_loader/image_downloader.h"
#include "simulator/simulator_fixture.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using sim::Service;

class TitleBarAvatarTest : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    sim::SimulatorFixture::SetUp();
    const QString settingsPath = tmp.filePath(QStringLiteral("settings.json"));
    ASSERT_TRUE(sim->writeLocalSettings(settingsPath));
    const auto loaded = config::DeploymentSettings::fromFile(settingsPath);
    const QString cacheDir = tmp.filePath(QStringLiteral("data/files"));
    QDir().mkpath(cacheDir);
    image::ImageDownloader::shared().configure(
        {.ssl = imageLoaderTls(loaded.settings), .cacheDir = cacheDir, .fileRoots = {tmp.filePath(QStringLiteral("data"))}});
    sim->clearRequests();
  }

  [[nodiscard]] QString url(const QString& path) const { return sim->baseUrl(Service::web).toString() + path; }

  [[nodiscard]] bool requested(const QString& path) const {
    for (const auto& r : sim->requests()) {
      if (r.service == Service::web && r.path == path) return true;
    }
    return false;
  }

  QTemporaryDir tmp;
};

TEST_F(TitleBarAvatarTest, TheAddressWithoutItsNullsIsLoadedAndA404KeepsThePlaceholder) {
  TitleBarAvatar avatar({});
  avatar.show();
  QSignalSpy changed(&avatar, &TitleBarAvatar::pictureChanged);
  avatar.setAddress(url(QStringLiteral("/nullavatar.png")));
  ASSERT_TRUE(changed.wait(10000));
  EXPECT_TRUE(requested(QStringLiteral("/avatar.png")));
  EXPECT_TRUE(avatar.showsPicture());

  avatar.setAddress(url(QStringLiteral("/avatar-missing.png")));
  ASSERT_TRUE(changed.wait(10000));
  EXPECT_FALSE(avatar.showsPicture());
}

}  // namespace
}  // namespace qorvi::module::main
