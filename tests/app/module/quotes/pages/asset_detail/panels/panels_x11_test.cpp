// The inline panels in a real window under an X server, clicked through
// xdotool as a user's pointer: the US block unfolds and folds again, the ADR
// panel of a Hong Kong page opens its NYSE listing on the home page, and the
// owner panel of a detail page embedded away from home switches that page in
// place. Each row shows the pointing-hand cursor.
#include "app/module/quotes/pages/asset_detail/panels/asset_owner.h"
#include "app/module/quotes/pages/asset_detail/panels/asset_premium.h"
#include "app/module/quotes/pages/asset_detail/panels/us_pre_market.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/quote/cache/cache_manager.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

class PanelsX11 : public ::testing::Test {
protected:
  void SetUp() override {
    if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs under Xvfb";
    quote::CacheManager::shared().resetForTesting();
    CurrentStockManager::instance().resetForTesting();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("market"));

    // A Hong Kong page whose ADR trades on NYSE; a US stock after hours; an owner.
    alibaba = quote::CacheManager::shared().getQuoteModel(QStringLiteral("09988.hk"));
    quote::MarketPremiumModel record(alibaba->symbol);
    record.usSymbol = QStringLiteral("BABA.us");
    record.usExchange = QStringLiteral("NYSE");
    record.usEquivPrice = 78.0;
    alibaba->marketPremium = std::make_shared<quote::MarketPremiumModel>(record);
    apple = quote::CacheManager::shared().getQuoteModel(QStringLiteral("AAPL.us"));
    apple->staticInfo = std::make_shared<quote::SecurityStaticInfo>();
    apple->staticInfo->stockType = 1;
    apple->staticInfo->marketStatus = 6;
    apple->snapshot = std::make_shared<quote::SnapshotModel>();
    apple->snapshot->preClose = 185.0;
    const quote::QuoteModelPtr tencent = quote::CacheManager::shared().getQuoteModel(QStringLiteral("00700.hk"));
    tencent->staticInfo = std::make_shared<quote::SecurityStaticInfo>();
    tencent->staticInfo->stockType = 1;

    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    adr = new AssetPremium(alibaba->symbol, true);
    owner = new AssetOwner(tencent->symbol, std::nullopt,
                           [this](const QString& symbol, core::AssetTargetType) { switchedTo << symbol; });
    block = new USPreMarket(apple);
    layout->addWidget(adr);
    layout->addWidget(owner);
    layout->addWidget(block);
    layout->addStretch(1);
    window.resize(420, 200);
    window.show();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return window.isVisible() && window.windowHandle()->isExposed(); }, 5000));
  }

  void click(QWidget* w, QPoint at) {
    const QPoint g = w->mapToGlobal(at);
    ASSERT_TRUE(qorvi::test::xdotool({"mousemove", "--sync", QString::number(g.x()), QString::number(g.y())}));
    ASSERT_TRUE(qorvi::test::xdotool({"click", "1"}));
  }

  QWidget window;
  quote::QuoteModelPtr alibaba;
  quote::QuoteModelPtr apple;
  AssetPremium* adr = nullptr;
  AssetOwner* owner = nullptr;
  USPreMarket* block = nullptr;
  QStringList switchedTo;
};

TEST_F(PanelsX11, ClicksUnfoldTheUsBlockOpenTheAdrAndSwitchTheEmbeddedPage) {
  EXPECT_EQ(adr->row()->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(block->cursor().shape(), Qt::PointingHandCursor);

  // The US block: folded, a click unfolds it, another folds it.
  EXPECT_EQ(block->height(), 36);
  click(block, QPoint(200, 18));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return block->height() == 36 + 48; }, 3000));
  EXPECT_FALSE(block->collapsed());
  click(block, QPoint(200, 60));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return block->height() == 36; }, 3000));

  // The owner away from home: the embedding page switches, the side bar stays.
  click(owner->row(), QPoint(100, 16));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !switchedTo.isEmpty(); }, 3000));
  EXPECT_EQ(switchedTo, QStringList{QStringLiteral("00700.hk")});
  EXPECT_EQ(main_layout::MainLayoutNavigator::shared().activeBarKey(), QStringLiteral("market"));

  // The ADR: its US listing becomes current and the side bar goes home.
  click(adr->row(), QPoint(100, 16));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return CurrentStockManager::instance().symbol() == QStringLiteral("BABA.us"); }, 3000));
  EXPECT_EQ(main_layout::MainLayoutNavigator::shared().activeBarKey(), QStringLiteral("home"));
}

}  // namespace
}  // namespace qorvi::module::quotes
