// The price and quantity fields' keys as the user types them, in a real X11
// window under Xvfb through xdotool: arrows step, Enter selects the whole
// text, Tab moves on to the quantity with its text selected, and a held
// Control leaves the arrows to others.
#include "../../../../../packages/hot_keys/fake_hot_keys_platform.h"
#include "app/providers/l10n/l10n.h"
#include "app/module/utils/trade/widgets/trade_number_field.h"
#include "error_guard/error_guard.h"
#include "fake_order_entry_source.h"
#include "hot_keys/hot_keys_manager.h"
#include "panel_owner.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::trade::test {
namespace {

using qorvi::test::waitUntil;

class PanelKeysX11Test : public testing::Test {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(hotKeys));
    TradePageAssetPanel::Inputs in;
    in.assetId = QStringLiteral("AAPL.us");
    in.lotSize = 100;
    in.priceText = QStringLiteral("10.00");
    in.amountText = QStringLiteral("200");
    in.priceFloat = 2;
    owner = std::make_unique<PanelOwner>(in);
    window.resize(420, 400);
    owner->make(&source, &window)->setGeometry(window.rect());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // No window manager runs under Xvfb: the input focus is given directly.
    window.activateWindow();
    (void)qorvi::test::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window.winId())});
    ASSERT_TRUE(waitUntil([&] { return window.isActiveWindow(); }, 5000));
  }

  static bool keys(const QStringList& names) {
    QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")};
    args << names;
    return qorvi::test::xdotool(args);
  }
  // Clicks into a field as the user does.
  static void clickInto(QWidget* field) {
    const QPoint at = field->mapToGlobal(QPoint(field->width() / 2, field->height() / 2));
    // Without --sync: a pointer already there would wait for a move that never comes.
    ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                      QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }, 5000));
  }
  void TearDown() override { hot_keys::HotKeysManager::setInstance(nullptr); }
  TradePageAssetPanel* panel() const { return owner->panel; }

  hot_keys::test::FakeHotKeysPlatform hotKeys;
  FakeOrderEntrySource source;
  QWidget window;
  std::unique_ptr<PanelOwner> owner;
};

TEST_F(PanelKeysX11Test, ArrowsStepEnterSelectsAndTabMovesToTheQuantitySelected) {
  clickInto(panel()->priceField());
  ASSERT_TRUE(keys({QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Down")}));
  ASSERT_TRUE(waitUntil([&] { return owner->prices.size() == 3; }, 5000));
  EXPECT_EQ(panel()->priceField()->text(), QStringLiteral("10.01"));

  ASSERT_TRUE(keys({QStringLiteral("Return")}));
  ASSERT_TRUE(waitUntil([&] { return panel()->priceField()->selectedText() == QStringLiteral("10.01"); }, 5000));

  ASSERT_TRUE(keys({QStringLiteral("Tab")}));
  ASSERT_TRUE(waitUntil([&] { return panel()->amountField()->hasFocus(); }, 5000));
  EXPECT_EQ(panel()->amountField()->selectedText(), QStringLiteral("200"));

  ASSERT_TRUE(keys({QStringLiteral("Up")}));
  ASSERT_TRUE(waitUntil([&] { return !owner->amounts.empty(); }, 5000));
  EXPECT_EQ(owner->amounts.back(), 300);
  EXPECT_EQ(panel()->amountField()->text(), QStringLiteral("300"));
  ASSERT_TRUE(keys({QStringLiteral("Down"), QStringLiteral("Down")}));
  ASSERT_TRUE(waitUntil([&] { return owner->amounts.size() == 3; }, 5000));
  EXPECT_EQ(panel()->amountField()->text(), QStringLiteral("100"));
  ASSERT_TRUE(keys({QStringLiteral("KP_Enter")}));
  ASSERT_TRUE(waitUntil([&] { return panel()->amountField()->selectedText() == QStringLiteral("100"); }, 5000));
}

TEST_F(PanelKeysX11Test, ControlArrowsAreLeftToOthersAndTheStepButtonsTakeNoFocus) {
  clickInto(panel()->priceField());
  ASSERT_TRUE(keys({QStringLiteral("ctrl+Up"), QStringLiteral("ctrl+Down"), QStringLiteral("ctrl+Left")}));
  QTest::qWait(300);
  EXPECT_TRUE(owner->prices.empty());
  EXPECT_EQ(panel()->priceField()->text(), QStringLiteral("10.00"));
  // Ctrl+Left reached the field itself: the caret moved to the word start.
  EXPECT_LT(panel()->priceField()->cursorPosition(), 5);

  // Tab from the quantity never stops on a step button.
  clickInto(panel()->amountField());
  ASSERT_TRUE(keys({QStringLiteral("Tab")}));
  QTest::qWait(200);
  QWidget* focused = QApplication::focusWidget();
  for (StepButton* b : {panel()->marketPriceButton(), panel()->priceMinusButton(), panel()->pricePlusButton(),
                        panel()->amountMinusButton(), panel()->amountPlusButton()}) {
    EXPECT_NE(focused, b);
  }
}

}  // namespace
}  // namespace qorvi::module::trade::test
