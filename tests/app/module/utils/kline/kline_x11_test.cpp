// The section's hot keys pressed for real on an X server (this test runs
// under Xvfb): the price-adjustment key cycles the stored adjustment, and the
// time-sharing key switches the chart and back.
#include "app/core/profile/kline_setting_preference.h"
#include "app/module/utils/kline/kline.h"
#include "app/module/utils/kline/kline_switch.h"
#include "app/providers/l10n/l10n_provider.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hardware_keyboard.h"
#include "hot_keys/hot_keys_manager.h"
#include "storage/preferences.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QApplication>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace qorvi::module::kline {
namespace {

using hot_keys::HotKey;
using hot_keys::KeyCode;
using hot_keys::KeyModifier;
using hot_keys::KeyModifiers;
using profile::KLineSettingModel;
using profile::KLineSettingPreference;
using profile::KLineType;
using profile::Restoration;

class KLineX11Test : public testing::Test {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    auto manager = std::make_unique<hot_keys::HotKeysManager>(platform, &hot_keys::HardwareKeyboard::instance());
    keys = manager.get();
    hot_keys::HotKeysManager::setInstance(std::move(manager));
    (void)QCoro::waitFor(keys->register_(HotKey(QStringLiteral("restorationSwitch"), KeyCode::keyF,
                                                KeyModifiers{KeyModifier::alt})));
    (void)QCoro::waitFor(keys->register_(HotKey(QStringLiteral("marketChangeKline"), KeyCode::digit2,
                                                KeyModifiers{KeyModifier::control})));
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    KLineSettingPreference::detach();
    KLineSettingPreference::attach(prefs);
    KLineSettingPreference::shared()->setValue(
        KLineSettingModel({.restoration = Restoration::pre, .kLineType = KLineType::dayKLine}));
    section = std::make_unique<KLine>(QStringLiteral("00700.hk"), core::MarketType::hk, core::AssetTargetType::stock,
                                      KLine::Options{.hotKeyEnable = true});
    section->resize(800, 460);
    section->show();
    section->activateWindow();
    if (!test::waitUntil([&] { return QApplication::activeWindow() == section.get(); }, 3000)) {
      (void)test::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(section->winId())});
    }
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::activeWindow() == section.get(); }, 5000));
  }
  void TearDown() override {
    section.reset();
    KLineSettingPreference::detach();
    hot_keys::HotKeysManager::setInstance(nullptr);
  }

  static KLineSettingModel stored() { return KLineSettingPreference::lastValue(); }

  hot_keys::test::FakeHotKeysPlatform platform;
  hot_keys::HotKeysManager* keys = nullptr;
  test::TempDir dir;
  std::shared_ptr<storage::Preferences> prefs = storage::Preferences::open(dir.file("prefs.db")).value();
  std::unique_ptr<KLine> section;
};

TEST_F(KLineX11Test, TheAdjustmentKeyCyclesPrePostNoPre) {
  for (Restoration next : {Restoration::post, Restoration::no, Restoration::pre}) {
    ASSERT_TRUE(test::xdotool({QStringLiteral("key"), QStringLiteral("alt+f")}));
    ASSERT_TRUE(test::waitUntil([&] { return stored().restoration == next; }, 5000))
        << "expected " << utils::enumName(next) << ", stored " << utils::enumName(stored().restoration);
    EXPECT_EQ(section->switchBar()->restorationText(),
              next == Restoration::pre ? "前复权" : next == Restoration::post ? "后复权" : "不复权");
  }
}

TEST_F(KLineX11Test, TheTimeSharingKeySwitchesAndComesBack) {
  ASSERT_TRUE(test::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+2")}));
  ASSERT_TRUE(test::waitUntil([&] { return stored().kLineType == KLineType::inTimeSharing; }, 5000));
  EXPECT_EQ(section->switchBar()->inputs().currentType, KLineType::timeSharing);
  // No adjustment for time-sharing: the key does nothing now.
  ASSERT_TRUE(test::xdotool({QStringLiteral("key"), QStringLiteral("alt+f")}));
  ASSERT_TRUE(test::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+2")}));
  ASSERT_TRUE(test::waitUntil([&] { return stored().kLineType == KLineType::dayKLine; }, 5000));
  EXPECT_EQ(stored().restoration, Restoration::pre);
}

}  // namespace
}  // namespace qorvi::module::kline
