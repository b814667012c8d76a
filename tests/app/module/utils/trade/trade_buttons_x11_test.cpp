// The order buttons in a real window under an X server, driven by xdotool as
// a user's keyboard and mouse: the bound combination presses Buy once, a
// dialog over the root page silences it, a disabled button ignores its keys
// but not a click, and a rebinding shows and works without reopening.
#include "app/module/utils/trade/widgets/trade_button.h"
#include "app/module/utils/trade/widgets/trade_page_buy_sell_button.h"
#include "app/widgets/dialog/show_dialog.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hardware_keyboard.h"
#include "hot_keys/hot_keys_manager.h"
#include "navigator/navigator.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

using hot_keys::HotKey;
using hot_keys::KeyModifier;
using hot_keys::KeyModifiers;
using Code = hot_keys::KeyCode;

class TradeButtonsX11 : public ::testing::Test {
protected:
  void SetUp() override {
    if (!test::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs under Xvfb";
    hot_keys::HotKeysManager::setInstance(
        std::make_unique<hot_keys::HotKeysManager>(platform, &hot_keys::HardwareKeyboard::instance()));
    bind(QStringLiteral("tradeBuy"), Code::keyB, KeyModifiers{KeyModifier::alt});
    bind(QStringLiteral("sentinel"), Code::keyS, KeyModifiers{KeyModifier::control});
    hot_keys::HotKeysManager::instance().registerEventListener(
        {QStringLiteral("sentinel")}, sentinelListener);

    window.resize(600, 300);
    nav = new navigator::Navigator(&navKey, &window);
    nav->setGeometry(window.rect());
    (void)nav->push(navigator::Route::page({QStringLiteral("/home"), {}}, [this](QWidget* parent, const auto&) {
      home = new QWidget(parent);
      buttons = new TradePageBuySellButton(
          {.onPressed = [this](bool sell) { pressed << sell; }, .hotKeyEnabled = true}, home);
      buttons->setGeometry(0, 100, 600, 44);
      return home;
    }));
    window.show();
    window.activateWindow();
    if (!test::waitUntil([&] { return QApplication::activeWindow() == &window; }, 3000)) {
      ASSERT_TRUE(test::xdotool({"windowfocus", "--sync", QString::number(window.winId())}));
    }
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::activeWindow() == &window; }, 5000));
  }
  void TearDown() override {
    // The buttons let go of the manager before it goes.
    delete buttons.data();
    hot_keys::HotKeysManager::setInstance(nullptr);
  }

  void bind(const QString& id, Code code, KeyModifiers mods) {
    (void)QCoro::waitFor(hot_keys::HotKeysManager::instance().register_(HotKey(id, code, mods)));
  }
  // Types `keys`, then the sentinel, and waits for the sentinel: whatever the
  // keys did has happened by then.
  void type(const QString& keys) {
    sentinels = 0;
    ASSERT_TRUE(test::xdotool({"key", keys, "ctrl+s"}));
    ASSERT_TRUE(test::waitUntil([&] { return sentinels > 0; }, 5000)) << keys.toStdString();
  }
  void click(QWidget* w) {
    const QPoint g = w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2));
    ASSERT_TRUE(test::xdotool({"mousemove", "--sync", QString::number(g.x()), QString::number(g.y())}));
    ASSERT_TRUE(test::xdotool({"click", "1"}));
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  navigator::NavigatorKey navKey;
  QWidget window;
  navigator::Navigator* nav = nullptr;
  QWidget* home = nullptr;
  QPointer<TradePageBuySellButton> buttons;
  QList<bool> pressed;
  int sentinels = 0;
  hot_keys::HotKeyListener sentinelListener = hot_keys::makeHotKeyListener([this](const HotKey&) { ++sentinels; });
};

TEST_F(TradeButtonsX11, TheBoundCombinationPressesBuyOnce) {
  EXPECT_FALSE(buttons->buyButton()->keyLabel().isEmpty());
  type(QStringLiteral("alt+b"));
  EXPECT_EQ(pressed, QList<bool>{false});
}

TEST_F(TradeButtonsX11, ADialogOverTheRootSilencesTheHotKey) {
  (void)ui::showDialog(home, [](QWidget* parent, ui::DialogContext) { return new QWidget(parent); });
  ASSERT_EQ(nav->routes().size(), 2u);
  type(QStringLiteral("alt+b"));
  EXPECT_TRUE(pressed.isEmpty());
  nav->pop();
  type(QStringLiteral("alt+b"));
  EXPECT_EQ(pressed, QList<bool>{false});
}

TEST_F(TradeButtonsX11, DisabledIgnoresTheKeysButNotAClick) {
  buttons->setDisabled(true);
  type(QStringLiteral("alt+b"));
  EXPECT_TRUE(pressed.isEmpty());
  click(buttons->buyButton());
  ASSERT_TRUE(test::waitUntil([&] { return !pressed.isEmpty(); }, 3000));
  EXPECT_EQ(pressed, QList<bool>{false});
  click(buttons->sellButton());
  ASSERT_TRUE(test::waitUntil([&] { return pressed.size() == 2; }, 3000));
  EXPECT_EQ(pressed.last(), true);
}

TEST_F(TradeButtonsX11, ARebindingShowsAndWorksWithoutReopening) {
  const QString before = buttons->buyButton()->keyLabel();
  bind(QStringLiteral("tradeBuy"), Code::keyN, KeyModifiers{KeyModifier::alt});
  EXPECT_NE(buttons->buyButton()->keyLabel(), before);
  type(QStringLiteral("alt+b"));
  EXPECT_TRUE(pressed.isEmpty());
  type(QStringLiteral("alt+n"));
  EXPECT_EQ(pressed, QList<bool>{false});
}

}  // namespace
}  // namespace qorvi::module::trade
