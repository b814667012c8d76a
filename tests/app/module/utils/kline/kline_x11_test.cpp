// The section driven for real on an X server (this test runs under Xvfb):
// the price-adjustment key cycles the stored adjustment, the time-sharing key
// switches the chart and back, and a click on a period or on a menu entry
// writes the stored settings.
#include "app/core/profile/kline_setting_preference.h"
#include "app/module/utils/kline/kline.h"
#include "app/module/utils/kline/kline_switch.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/overlay/overlay_host.h"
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
    host = std::make_unique<overlay::OverlayHost>();
    section = new KLine(QStringLiteral("00700.hk"), core::MarketType::hk, core::AssetTargetType::stock,
                        KLine::Options{.hotKeyEnable = true});
    host->setContent(section);
    host->resize(800, 460);
    host->show();
    host->activateWindow();
    if (!test::waitUntil([&] { return QApplication::activeWindow() == host.get(); }, 3000)) {
      (void)test::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(host->winId())});
    }
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::activeWindow() == host.get(); }, 5000));
  }
  void TearDown() override {
    host.reset();
    KLineSettingPreference::detach();
    hot_keys::HotKeysManager::setInstance(nullptr);
  }

  static KLineSettingModel stored() { return KLineSettingPreference::lastValue(); }

  hot_keys::test::FakeHotKeysPlatform platform;
  hot_keys::HotKeysManager* keys = nullptr;
  test::TempDir dir;
  std::shared_ptr<storage::Preferences> prefs = storage::Preferences::open(dir.file("prefs.db")).value();
  // Moves the pointer to a point of `widget` and clicks there.
  static bool clickAt(QWidget* widget, QPointF point) {
    const QPoint global = widget->mapToGlobal(point.toPoint());
    return test::xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                          QString::number(global.y())}) &&
           test::xdotool({QStringLiteral("click"), QStringLiteral("1")});
  }
  menu::DTMenuDialog* openDialog() const {
    menu::DTMenuDialog* open = nullptr;
    for (auto* d : host->findChildren<menu::DTMenuDialog*>()) {
      if (d->isVisible()) open = d;
    }
    return open;
  }

  std::unique_ptr<overlay::OverlayHost> host;
  KLine* section = nullptr;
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

TEST_F(KLineX11Test, ClicksOnAPeriodAndOnMenuEntriesWriteTheStoredSettings) {
  KLineSwitch* bar = section->switchBar();
  const auto* week = bar->element(KLineSwitch::ElementKind::item, KLineType::weekKLine);
  ASSERT_NE(week, nullptr);
  ASSERT_TRUE(clickAt(bar, week->rect.center()));
  ASSERT_TRUE(test::waitUntil([&] { return stored().kLineType == KLineType::weekKLine; }, 5000));
  EXPECT_EQ(stored().lastPeriodKLineType, KLineType::weekKLine);

  // The display menu: the current-price line is on by default; its entry turns it off.
  ASSERT_TRUE(clickAt(bar, bar->element(KLineSwitch::ElementKind::displayMenu)->rect.center()));
  ASSERT_TRUE(test::waitUntil([&] { return openDialog() != nullptr; }, 5000));
  menu::DTMenuDialog* dialog = openDialog();
  ASSERT_TRUE(clickAt(dialog, dialog->entryRect(0).center()));
  ASSERT_TRUE(test::waitUntil([&] { return stored().views.size() == 2; }, 5000));
  EXPECT_EQ(stored().views, (std::vector<profile::KLineView>{profile::KLineView::preClose,
                                                              profile::KLineView::lowAndHigh}));
  ASSERT_TRUE(test::waitUntil([&] { return openDialog() == nullptr; }, 5000));

  // The adjustment menu's last entry.
  ASSERT_TRUE(clickAt(bar, bar->element(KLineSwitch::ElementKind::restorationMenu)->rect.center()));
  ASSERT_TRUE(test::waitUntil([&] { return openDialog() != nullptr; }, 5000));
  dialog = openDialog();
  ASSERT_TRUE(clickAt(dialog, dialog->entryRect(2).center()));
  ASSERT_TRUE(test::waitUntil([&] { return stored().restoration == Restoration::post; }, 5000));
}

}  // namespace
}  // namespace qorvi::module::kline
