// How the trade page draws in the light and the dark desktop theme: the
// columns' backgrounds and dividers, the headers' texts and the asset
// summary's unlock button while no trading account is signed in.
#include "app/module/main/pages/trade/index/trade_page.h"
#include "app/module/main/pages/trade/index/trade_page_columns.h"
#include "app/module/main/pages/trade/index/trade_page_container.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/trade/assets/trade_assets.h"
#include "app/module/utils/trade/assets/trade_assets_container.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

class TradePageRenderTest : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    CurrentStockManager::instance().resetForTesting();
    CurrentStockManager::instance().updateSelectedStock(QStringLiteral("00700.HK"), {.addToRecentlyViewed = false});
  }
  void TearDown() override {
    CurrentStockManager::instance().resetForTesting();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    hot_keys::HotKeysManager::setInstance(nullptr);
  }
  hot_keys::test::FakeHotKeysPlatform platform;
};

TEST_P(TradePageRenderTest, ColumnsHeadersAndTheUnlockButton) {
  QWidget root;
  root.resize(1400, 900);
  auto* container = new TradePageContainer(&root);
  container->resize(root.size());
  root.show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return container->page() != nullptr; }, 5000));
  qorvi::test::drainEvents();
  TradePage* page = container->page();
  const auto& c = theme::AppTheme::of(page).color();
  const QImage shot = page->grab().toImage();
  const QPoint row = page->tradingArea()->mapTo(page, QPoint(0, 0));

  // The order-book column: page background, a divider on its right edge and
  // under the price summary.
  const int bookX = row.x() + page->handicapColumn()->x();
  EXPECT_EQ(shot.pixelColor(bookX + 215, row.y() + 10), c.primaryDivider);
  EXPECT_EQ(shot.pixelColor(bookX + 100, row.y() + 32 + 64), c.primaryDivider);
  EXPECT_EQ(shot.pixelColor(bookX + 4, row.y() + 4), c.background);

  const QStringList headers = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page->tradingArea()));
  const l10n::L10n t = l10n::L10n::of(page);
  EXPECT_TRUE(headers.contains(t.trade_tab_order_transaction())) << headers.join(u'|').toStdString();
  EXPECT_TRUE(headers.contains(t.newsTab_handicap()));
  EXPECT_TRUE(headers.contains(t.trade_tab_trend_chart()));

  // The asset summary without an account: the unlock button in the primary colour, "- -".
  trade::TradeAssets* assets = page->assets()->summary();
  ASSERT_NE(assets, nullptr);
  EXPECT_TRUE(assets->showsUnlock());
  EXPECT_EQ(assets->height(), 67);
  const QImage card = assets->grab().toImage();
  const QRectF unlock = assets->unlockRect();
  EXPECT_EQ(card.pixelColor(unlock.center().toPoint() + QPoint(-30, 0)), c.primary);
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTexts(assets));
  EXPECT_TRUE(texts.contains(t.tradeTab_cardTextUnlock()));
  EXPECT_TRUE(texts.contains(QStringLiteral("- -")));
  EXPECT_TRUE(texts.contains(t.tradeTab_cardText1()));
}

INSTANTIATE_TEST_SUITE_P(Themes, TradePageRenderTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Light" : "Dark"; });

}  // namespace
}  // namespace qorvi::module::main
