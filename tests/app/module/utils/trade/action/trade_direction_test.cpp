// The order side: the side a panel opens on, what the callback hears, the
// fixed side of modification and sell-only auction pages, and the row's
// buttons (texts, Enter, clicks, painted fills) in both themes.
#include "app/module/utils/trade/action/trade_direction_row.h"
#include "app/module/utils/trade/action/trade_direction_view_model.h"
#include "app/module/utils/trade/widgets/trade_button.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"
#include "error_guard/error_guard.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

using core::TradeBuySellDirection;
using core::TradePageMode;
constexpr auto buy = TradeBuySellDirection::buy;
constexpr auto sell = TradeBuySellDirection::sell;

TEST(TradeDirectionSide, InitialSideTable) {
  struct Case {
    std::optional<TradeBuySellDirection> requested;
    TradePageMode mode;
    std::optional<QString> orderSide;
    std::optional<TradeBuySellDirection> controller;
    TradeBuySellDirection expected;
  };
  const Case cases[] = {
      {buy, TradePageMode::greyMarket, std::nullopt, sell, buy},  // asked for wins over everything
      {std::nullopt, TradePageMode::modify, QStringLiteral("Sell"), buy, sell},
      {std::nullopt, TradePageMode::greyMarketModify, QStringLiteral("SELL"), sell, buy},  // exact "Sell" only
      {std::nullopt, TradePageMode::modify, std::nullopt, sell, buy},
      {std::nullopt, TradePageMode::normal, std::nullopt, sell, sell},  // the linked controller's
      {std::nullopt, TradePageMode::greyMarket, std::nullopt, std::nullopt, sell},
      {std::nullopt, TradePageMode::normal, std::nullopt, std::nullopt, buy},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TradeDirectionViewModel::initialSide(c.requested, c.mode, c.orderSide, c.controller), c.expected)
        << int(c.mode) << " " << c.orderSide.value_or(QStringLiteral("-")).toStdString();
  }
}

TEST(TradeDirectionSide, CallbackHearsTheSeedThenEveryChangeOnce) {
  QList<TradeBuySellDirection> heard;
  TradeDirectionViewModel vm(sell, [&](TradeBuySellDirection d) { heard << d; }, TradePageMode::normal);
  EXPECT_EQ(heard, (QList{buy, sell}));
  vm.onTapDirection(sell);  // already chosen
  EXPECT_EQ(heard.size(), 2);
  vm.onTapDirection(buy);
  EXPECT_TRUE(vm.isBuy());
  EXPECT_EQ(heard, (QList{buy, sell, buy}));

  // The sell-only auction rule: fixed to sell, taps refused, then freed again.
  vm.setDirection(sell);
  vm.setEnabled(false);
  vm.onTapDirection(buy);
  EXPECT_EQ(vm.current(), sell);
  vm.setEnabled(true);
  vm.onTapDirection(buy);
  EXPECT_EQ(vm.current(), buy);

  vm.dispose();
  vm.setDirection(sell);
  EXPECT_EQ(heard.last(), buy);  // nobody hears after dispose
}

TEST(TradeDirectionSide, ModificationPagesAreFixedForGood) {
  TradeDirectionViewModel vm(sell, {}, TradePageMode::modify);
  EXPECT_FALSE(vm.isEnabled());
  vm.onTapDirection(buy);
  EXPECT_EQ(vm.current(), sell);
}

class TradeDirectionRowTest : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }
};

TEST_P(TradeDirectionRowTest, ButtonsTextsFocusAndEnter) {
  TradeDirectionViewModel vm(buy, {}, TradePageMode::greyMarket);
  QWidget window;
  window.resize(360, 44);
  auto* row = new TradeDirectionRow(&vm, &window);
  row->setGeometry(0, 0, 360, 44);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(row->height(), 44);
  EXPECT_EQ(row->buttonText(buy), QStringLiteral("暗盘买入"));
  EXPECT_EQ(row->buttonText(sell), QStringLiteral("暗盘卖出"));
  // The block after the 69-px label column, halved; 36 high.
  EXPECT_EQ(row->buyButton()->geometry(), QRect(69, 4, 145, 36));
  EXPECT_EQ(row->sellButton()->geometry(), QRect(69 + 145, 4, 146, 36));
  EXPECT_EQ(row->buyButton()->property("focusOrder").toInt(), 2);
  EXPECT_EQ(row->sellButton()->property("focusOrder").toInt(), 3);

  row->sellButton()->setFocus();
  QTest::keyClick(row->sellButton(), Qt::Key_Down);  // left to the panel
  EXPECT_TRUE(vm.isBuy());
  QTest::keyClick(row->sellButton(), Qt::Key_Return);
  EXPECT_EQ(vm.current(), sell);
  QTest::mouseClick(row->buyButton(), Qt::LeftButton, {}, QPoint(20, 18));
  EXPECT_TRUE(vm.isBuy());

  // Fixed side: no focus stop, no space.
  vm.setEnabled(false);
  EXPECT_FALSE(row->isVisible());
  EXPECT_EQ(row->buyButton()->focusPolicy(), Qt::NoFocus);
  vm.setEnabled(true);
  EXPECT_TRUE(row->isVisible());
  EXPECT_EQ(row->sellButton()->focusPolicy(), Qt::TabFocus);

  TradeDirectionViewModel normal(buy, {}, TradePageMode::normal);
  TradeDirectionRow plain(&normal);
  EXPECT_EQ(plain.buttonText(buy), QStringLiteral("买入"));
  EXPECT_EQ(plain.buttonText(sell), QStringLiteral("卖出"));
}

TEST_P(TradeDirectionRowTest, ChosenSideFilledWithItsOrderColourTheOtherNeutral) {
  TradeDirectionViewModel vm(buy, {}, TradePageMode::normal);
  TradeDirectionRow row(&vm);
  row.resize(360, 44);
  const theme::AppTheme& theme = theme::AppTheme::of(nullptr);
  for (TradeBuySellDirection side : {buy, sell}) {
    vm.setDirection(side);
    const QImage shot = row.grab().toImage();
    const QColor chosen = btnColor(false, side, theme);
    const TradeBuySellDirection other = side == buy ? sell : buy;
    QWidget* chosenButton = side == buy ? row.buyButton() : row.sellButton();
    QWidget* otherButton = side == buy ? row.sellButton() : row.buyButton();
    // Inside the shape, off the text.
    const QPoint in = chosenButton->mapTo(&row, QPoint(chosenButton->width() / 2, 5));
    const QPoint out = otherButton->mapTo(&row, QPoint(otherButton->width() / 2, 5));
    EXPECT_EQ(shot.pixelColor(in).rgb(), chosen.rgb()) << int(side);
    // The other side lies in the neutral colour, not in any side colour.
    EXPECT_NE(shot.pixelColor(out).rgb(), btnColor(false, other, theme).rgb()) << int(other);
    EXPECT_NE(shot.pixelColor(out).rgb(), chosen.rgb()) << int(other);
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, TradeDirectionRowTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::trade
