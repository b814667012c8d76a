#include "app/module/utils/trade/widgets/trade_button.h"
#include "app/module/utils/trade/widgets/trade_page_buy_sell_button.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "app/widgets/dialog/show_dialog.h"
#include "dialog_fixture.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

using core::TradeBuySellDirection;
using hot_keys::HotKey;
using hot_keys::KeyModifier;
using hot_keys::KeyModifiers;
using Code = hot_keys::KeyCode;

TEST(BtnColorTest, ChannelRuleOverThemesReversalsSidesAndDisabled) {
  theme::CustomColor palette = theme::PcLightTheme::palette();
  palette.raise = QColor(10, 20, 30);
  palette.fall = QColor(40, 50, 60);
  struct Case {
    bool light;
    bool paletteReversed;
    bool themeReversed;
    TradeBuySellDirection side;
    QColor expected;
  };
  const auto buy = TradeBuySellDirection::buy;
  const auto sell = TradeBuySellDirection::sell;
  const Case cases[] = {
      {true, false, false, buy, QColor(240, 20, 30)},  {true, false, false, sell, QColor(40, 169, 60)},
      {false, false, false, buy, QColor(211, 20, 30)}, {false, false, false, sell, QColor(40, 137, 60)},
      // Both flags: Buy takes the fall colour with green pinned, Sell the rise colour with red pinned.
      {true, true, true, buy, QColor(40, 169, 60)},    {true, true, true, sell, QColor(240, 20, 30)},
      {false, true, true, buy, QColor(40, 137, 60)},   {false, true, true, sell, QColor(211, 20, 30)},
      // One flag alone: the palette's picks the base, the theme's the channel.
      {true, true, false, buy, QColor(240, 50, 60)},   {true, false, true, buy, QColor(10, 169, 30)},
      {true, false, true, sell, QColor(240, 50, 60)},  {false, true, false, sell, QColor(10, 137, 30)},
  };
  for (const Case& c : cases) {
    palette.reverse = c.paletteReversed;
    for (bool disabled : {false, true}) {
      const QColor got = btnColor(disabled, c.side, palette, c.themeReversed, c.light);
      QColor want = c.expected;
      want.setAlphaF(disabled ? 0.3f : 1.0f);
      EXPECT_EQ(got, want) << "light " << c.light << " palette " << c.paletteReversed << " theme " << c.themeReversed
                           << " side " << int(c.side) << " disabled " << disabled;
    }
  }
}

class TradeButtonTest : public test::DialogWindowTest {
protected:
  void SetUp() override {
    theme::AppTheme::Options o;
    o.defaultThemeType = &theme::pcLightTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    o.applyToApplication = false;
    appTheme = std::make_unique<theme::AppTheme>(std::move(o));
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    test::DialogWindowTest::SetUp();
  }
  void TearDown() override {
    // The buttons let go of the manager before it goes.
    qDeleteAll(home->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    hot_keys::HotKeysManager::setInstance(nullptr);
  }

  void bind(const QString& id, Code code, KeyModifiers mods) {
    (void)QCoro::waitFor(hot_keys::HotKeysManager::instance().register_(HotKey(id, code, mods)));
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  std::unique_ptr<theme::AppTheme> appTheme;
};

TEST_F(TradeButtonTest, KeyLabelFollowsTheCatalogueAndIsAbsentWithoutABinding) {
  auto* pair = new TradePageBuySellButton({.onPressed = {}, .hotKeyEnabled = true}, home);
  EXPECT_TRUE(pair->buyButton()->keyLabel().isEmpty());
  bind(QStringLiteral("tradeBuy"), Code::keyB, KeyModifiers{KeyModifier::alt});
  const QString first = pair->buyButton()->keyLabel();
  EXPECT_FALSE(first.isEmpty());
  bind(QStringLiteral("tradeBuy"), Code::keyN, KeyModifiers{KeyModifier::alt});
  EXPECT_NE(pair->buyButton()->keyLabel(), first);
  EXPECT_TRUE(pair->buyButton()->keyLabel().endsWith(QLatin1Char('N')));
  EXPECT_TRUE(pair->sellButton()->keyLabel().isEmpty());
}

TEST_F(TradeButtonTest, HotKeyListensOnlyWhenEnabledAndNotDisabled) {
  bind(QStringLiteral("tradeBuy"), Code::keyB, KeyModifiers{KeyModifier::alt});
  QList<bool> pressed;
  TradePageBuySellButton pair({.disabled = true, .onPressed = [&](bool s) { pressed << s; }, .hotKeyEnabled = true}, home);
  EXPECT_FALSE(pair.buyButton()->listensToHotKey());
  pair.setDisabled(false);
  EXPECT_TRUE(pair.buyButton()->listensToHotKey());
  TradePageBuySellButton off({.onPressed = {}, .hotKeyEnabled = false}, home);
  EXPECT_FALSE(off.buyButton()->listensToHotKey());
}

TEST_F(TradeButtonTest, FormsTextsFocusOrderAndEnter) {
  QList<bool> pressed;
  auto* pair = new TradePageBuySellButton({.onPressed = [&](bool s) { pressed << s; }}, home);
  EXPECT_EQ(pair->buyButton()->options().label, QStringLiteral("买入"));
  EXPECT_EQ(pair->sellButton()->options().label, QStringLiteral("卖出"));
  EXPECT_EQ(pair->buyButton()->options().focusOrder, 1);
  EXPECT_EQ(pair->sellButton()->options().focusOrder, 2);
  EXPECT_EQ(pair->buyButton()->options().backgroundAsset, TradePageBuySellButton::kBuyBackground);
  EXPECT_EQ(pair->height(), 44);
  auto* grey = new TradePageBuySellButton({.buttonType = core::TradeButtonType::onlySell, .isGreyMarket = true}, home);
  EXPECT_EQ(grey->buyButton(), nullptr);
  EXPECT_EQ(grey->sellButton()->options().label, QStringLiteral("暗盘卖出"));
  EXPECT_TRUE(grey->sellButton()->options().backgroundAsset.isEmpty());

  pair->setGeometry(0, 0, 400, 44);
  pair->show();
  EXPECT_EQ(pair->buyButton()->focusPolicy(), Qt::TabFocus);
  pair->buyButton()->setFocus();
  press(Qt::Key_Down);  // consumed, nothing happens
  press(Qt::Key_Return);
  EXPECT_EQ(pressed, QList<bool>{false});
  QWidget::setTabOrder(pair->buyButton(), pair->sellButton());
  press(Qt::Key_Tab);
  ASSERT_TRUE(pair->sellButton()->hasFocus());
  press(Qt::Key_Enter);
  EXPECT_EQ(pressed, (QList<bool>{false, true}));
}

TEST_F(TradeButtonTest, PairTapAreasPressTheirSideEvenWhenDisabledAndOwnActivationWaitsForTheRoot) {
  QList<bool> pressed;
  auto* pair = new TradePageBuySellButton({.disabled = true, .onPressed = [&](bool s) { pressed << s; }}, home);
  pair->setGeometry(0, 0, 400, 44);
  pair->show();
  QTest::mouseClick(pair->childAt(60, 22), Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseClick(pair->childAt(340, 22), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(pressed, (QList<bool>{false, true}));

  // A one-button form: its own click, refused while a dialog is over the root page.
  pressed.clear();
  auto* only = new TradePageBuySellButton({.buttonType = core::TradeButtonType::onlyBuy,
                                           .onPressed = [&](bool s) { pressed << s; }},
                                          home);
  only->setGeometry(0, 60, 300, 44);
  only->show();
  auto out = test::start(ui::showDialog(home, [](QWidget* parent, ui::DialogContext) { return new QWidget(parent); }));
  ASSERT_EQ(routeCount(), 2u);
  only->buyButton()->setFocus();
  QTest::mouseClick(only->buyButton(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_TRUE(pressed.isEmpty());
  nav->pop();
  ASSERT_EQ(routeCount(), 1u);
  QTest::mouseClick(only->buyButton(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(pressed, QList<bool>{false});
}

// A page pushed over the root page (a security's detail page opened by its
// route) takes its own clicks while it is on top, not under a dialog.
TEST_F(TradeButtonTest, OwnActivationOnAPagePushedOverTheRootWaitsOnlyForWhatCoversThatPage) {
  QList<bool> pressed;
  TradePageBuySellButton* only = nullptr;
  (void)nav->push(navigator::Route::page({QStringLiteral("/detail"), {}}, [&](QWidget* parent, const auto&) {
    auto* page = new QWidget(parent);
    only = new TradePageBuySellButton({.buttonType = core::TradeButtonType::onlySell,
                                       .onPressed = [&](bool s) { pressed << s; }},
                                      page);
    only->setGeometry(0, 0, 300, 44);
    return page;
  }));
  nav->finishTransitions();
  ASSERT_EQ(routeCount(), 2u);
  ASSERT_NE(only, nullptr);
  QTest::mouseClick(only->sellButton(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(pressed, QList<bool>{true});

  // A dialog over the pushed page refuses it; its close gives it back.
  auto out = test::start(ui::showDialog(only, [](QWidget* parent, ui::DialogContext) { return new QWidget(parent); }));
  ASSERT_EQ(routeCount(), 3u);
  QTest::mouseClick(only->sellButton(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(pressed, QList<bool>{true});
  nav->pop();
  QTest::mouseClick(only->sellButton(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(pressed, (QList<bool>{true, true}));
  // The root page's buttons stay silent while the page covers it.
  auto* homeOnly = new TradePageBuySellButton({.buttonType = core::TradeButtonType::onlyBuy,
                                                .onPressed = [&](bool s) { pressed << s; }},
                                               home);
  homeOnly->setGeometry(0, 60, 300, 44);
  QTest::mouseClick(homeOnly->buyButton(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(pressed, (QList<bool>{true, true}));
  nav->pop();
}

// Every form and state drawn in both themes: the faces in btnColor, the
// disabled one faded, the label's ink present.
TEST_F(TradeButtonTest, RendersAllFormsInBothThemes) {
  bind(QStringLiteral("tradeBuy"), Code::keyB, KeyModifiers{KeyModifier::alt});
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme->setThemeType(*type);
    QWidget panel;
    panel.resize(400, 3 * 54);
    auto* pair = new TradePageBuySellButton({.hotKeyEnabled = true}, &panel);
    pair->setGeometry(0, 0, 400, 44);
    auto* disabled = new TradePageBuySellButton({.disabled = true}, &panel);
    disabled->setGeometry(0, 54, 400, 44);
    auto* only = new TradePageBuySellButton({.buttonType = core::TradeButtonType::onlySell, .isGreyMarket = true}, &panel);
    only->setGeometry(0, 108, 400, 44);
    panel.show();
    QCoreApplication::processEvents();
    const QImage shot = panel.grab().toImage();
    shot.save(QStringLiteral("trade_buttons_%1.png").arg(type->name()));
    const QColor buyFace = btnColor(false, TradeBuySellDirection::buy, *appTheme);
    const QColor sellFace = btnColor(false, TradeBuySellDirection::sell, *appTheme);
    const QPoint buyAt = pair->buyButton()->mapTo(&panel, QPoint(12, 8));
    const QPoint sellAt = pair->sellButton()->mapTo(&panel, QPoint(pair->sellButton()->width() - 12, 8));
    EXPECT_EQ(shot.pixelColor(buyAt).rgb(), buyFace.rgb()) << type->name().toStdString();
    EXPECT_EQ(shot.pixelColor(sellAt).rgb(), sellFace.rgb());
    // The faded face lies between the face colour and the background.
    const QColor faded = shot.pixelColor(disabled->buyButton()->mapTo(&panel, QPoint(12, 8)));
    EXPECT_NE(faded.rgb(), buyFace.rgb());
    // The one-button form fills its rounded shape.
    EXPECT_EQ(shot.pixelColor(only->sellButton()->mapTo(&panel, QPoint(20, 22))).rgb(), sellFace.rgb());
    // The key label's line sits under the label: ink of the button text in the lower half.
    int ink = 0;
    const QRect lower = QRect(pair->buyButton()->mapTo(&panel, QPoint(0, 26)), QSize(pair->buyButton()->width(), 14));
    for (int x = lower.left(); x <= lower.right(); ++x)
      for (int y = lower.top(); y <= lower.bottom(); ++y) ink += shot.pixelColor(x, y).rgb() != buyFace.rgb() ? 1 : 0;
    EXPECT_GT(ink, 5);
  }
}

}  // namespace
}  // namespace qorvi::module::trade
