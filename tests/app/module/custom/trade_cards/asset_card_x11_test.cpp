// The asset summary card in a real window under Xvfb against the demo trading
// book, driven through xdotool: the eye masks the amounts and is stored, the
// chooser's menu picks US dollars, which the card stores, asks the broker for
// and shows in its chooser.
#include "trade_cards_fixture.h"

#include "app/module/custom/card/asset_detail/total_asset.h"
#include "app/module/utils/tables/common_card/switch_currency_container.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::custom::test {
namespace asset_card_x11_test {

class AssetCardX11 : public TradeCardsSim {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    TradeCardsSim::SetUp();
  }
  void TearDown() override {
    if (c) TradeCardsSim::TearDown();
  }
};

TEST_F(AssetCardX11, TheEyeAndTheCurrencyMenuAreStoredWithTheCard) {
  signIn(sim::kDemoCashAccount);
  make({assetCard()});
  TotalAsset* total = asset()->body()->totalAsset();
  const QString id = QStringLiteral("custom_asset_detail_1");
  ASSERT_NE(total->totalText(), "****");

  ASSERT_TRUE(qorvi::test::clickWidget(total, total->eyeRect().center().toPoint()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return total->totalText() == "****"; }, 5000));
  EXPECT_EQ(stored(id)->data->toJson().value("isPrivateMode", false), true);

  SwitchCurrencyContainer* chooser = total->chooser();
  ASSERT_TRUE(qorvi::test::clickWidget(chooser, QPoint(chooser->width() / 2, chooser->height() / 2)));
  CurrencyMenuPanel* menu = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    for (CurrencyMenuPanel* p : c->host.findChildren<CurrencyMenuPanel*>()) {
      if (p->isVisible()) menu = p;
    }
    return menu != nullptr;
  }, 5000));
  int usd = -1;
  for (int row = 0; row < int(std::size(SwitchCurrencyContainer::kCurrencies)); ++row) {
    if (SwitchCurrencyContainer::kCurrencies[row] == core::CurrencyType::USD) usd = row;
  }
  ASSERT_GE(usd, 0);
  const int before = mainAssetRequests("USD");
  ASSERT_TRUE(qorvi::test::clickWidget(menu, menu->rowRect(usd).center().toPoint()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return total->chooserText() == "(美元)"; }, 5000));
  EXPECT_EQ(stored(id)->data->toJson().value("currency", ""), "USD");
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return mainAssetRequests("USD") > before; }, 5000));
  EXPECT_EQ(total->totalText(), "****") << "the mask stays with the new currency";
}

}  // namespace asset_card_x11_test
}  // namespace qorvi::module::custom::test
