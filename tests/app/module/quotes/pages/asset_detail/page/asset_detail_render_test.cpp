// The whole detail page drawn in both themes against the simulator: a Hong
// Kong stock, a US stock with its extended-hours block, an index and a warrant,
// each with its header, dashboard, tab bar and bottom bar inked where they
// belong and in the theme's colours.
#include "../../../../../quote/live_quote_sim_fixture.h"
#include "app/core/utils/request/broker_request.h"
#include "app/module/quotes/pages/asset_detail/bottom/asset_detail_bottom_widget.h"
#include "app/module/quotes/pages/asset_detail/dynamic_tab_asset_detail.h"
#include "app/module/quotes/pages/asset_detail/header/asset_detail_tab_bar.h"
#include "app/module/quotes/pages/asset_detail/header/top_stock_info.h"
#include "app/module/quotes/pages/asset_detail/panels/connected_dual_counter_widget.h"
#include "app/module/quotes/pages/asset_detail/panels/us_pre_market.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "clock/shifted_clock.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "simulator/market_book.h"
#include "support/pixel_count.h"
#include "support/test_support.h"

#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using core::AssetTargetType;

const theme::ThemeType* kPageThemes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};

class AssetDetailRenderTest : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    LiveQuoteSimFixture::SetUp();
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(hotKeys));
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  }
  void TearDown() override {
    page.reset();
    qorvi::test::drainEvents();
    hot_keys::HotKeysManager::setInstance(nullptr);
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
    LiveQuoteSimFixture::TearDown();
  }

  DynamicTabAssetDetail* open(const QString& symbol, AssetTargetType type) {
    DynamicTabAssetDetail::Params params;
    params.assetId = symbol;
    params.marketType = quote::QuoteModelCValue::market(*quote::CacheManager::shared().getQuoteModel(symbol));
    params.targetType = type;
    page = std::make_unique<DynamicTabAssetDetail>(params);
    page->resize(480, 1000);
    page->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    auto* header = qobject_cast<TopStockInfo*>(page->part(QStringLiteral("header")));
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return header->layout().price.text != QStringLiteral("--"); }, 20000));
    qorvi::test::waitUntil([] { return false; }, 800);  // the loads' rebuilds settle
    return page.get();
  }
  [[nodiscard]] QRect areaOf(const QString& role) const {
    QWidget* w = page->part(role);
    return w ? QRect(w->mapTo(page.get(), QPoint()), w->size()) : QRect();
  }
  // Pixels of `area` that are not the ground.
  static int inked(const QImage& image, const QRect& area, const QColor& ground) {
    return area.width() * area.height() - qorvi::test::countNear(image, area, ground, 30);
  }
  void expectFrame(const QImage& image, const theme::CustomColor& c) {
    const QRect header = areaOf(QStringLiteral("header"));
    ASSERT_FALSE(header.isEmpty());
    EXPECT_GT(inked(image, header, c.contentBackground), 200) << "header";
    const QRect board = areaOf(QStringLiteral("dashboard"));
    EXPECT_GT(inked(image, board, c.contentBackground), 200) << "dashboard";
    auto* bar = page->part(QStringLiteral("tabBar"))->findChild<AssetDetailTabBar*>();
    ASSERT_NE(bar, nullptr);
    const QRect tab0 = bar->tabRect(0).toAlignedRect().translated(bar->mapTo(page.get(), QPoint()));
    EXPECT_GT(qorvi::test::countNear(image, tab0, c.primary, 40), 10) << "selected tab";
    const QRect bottom = areaOf(QStringLiteral("bottomBar"));
    ASSERT_FALSE(bottom.isEmpty());
    EXPECT_GT(inked(image, bottom, c.contentBackground), 100) << "bottom bar";
  }

  hot_keys::test::FakeHotKeysPlatform hotKeys;
  std::unique_ptr<DynamicTabAssetDetail> page;
};

TEST_F(AssetDetailRenderTest, AHongKongStockInBothThemes) {
  for (const theme::ThemeType* type : kPageThemes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    open(QStringLiteral("00700.hk"), AssetTargetType::stock);
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      auto* dual = page->part(QStringLiteral("inline"))->findChild<ConnectedDualCounterWidget*>();
      return dual && dual->isVisible() && dual->height() > 0;
    }, 20000));
    page->scrollView()->relayout();
    const QImage image = page->grab().toImage();
    expectFrame(image, theme::AppTheme::instance().color());
    EXPECT_EQ(page->tabs().front(), AssetDetailTab::handicap);
    // The renminbi counter's row under the dashboard.
    EXPECT_GT(inked(image, areaOf(QStringLiteral("inline")), theme::AppTheme::instance().color().contentBackground), 50);
    EXPECT_NE(qobject_cast<AssetDetailBottomWidget*>(page->part(QStringLiteral("bottomBar"))), nullptr);
  }
}

// A New York wall time of a Wednesday.
QDateTime wednesdayInNewYork(int h, int m, int s = 0) {
  return QDateTime(QDate(2026, 12, 16), QTime(h, m, s), QTimeZone(clock::kNewYork)).toUTC();
}

TEST_F(AssetDetailRenderTest, AUsStockWithItsExtendedHoursBlockInBothThemes) {
  // Before the opening bell.
  // Left alive to the end of the process: the simulator's thread may read
  // the process clock just as the scope restores it.
  auto& early = *new clock::ShiftedClock(wednesdayInNewYork(8, 0));
  clock::ScopedDefaultClock scoped(early);
  for (const theme::ThemeType* type : kPageThemes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    open(QStringLiteral("AAPL.us"), AssetTargetType::stock);
    USPreMarket* block = nullptr;
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      block = page->part(QStringLiteral("inline"))->findChild<USPreMarket*>();
      return block && block->isVisible() && !block->header().figures.startsWith(u"--");
    }, 20000));
    EXPECT_EQ(block->header().session, QStringLiteral("盘前"));
    const QImage image = page->grab().toImage();
    expectFrame(image, theme::AppTheme::instance().color());
    const QRect area(block->mapTo(page.get(), QPoint()), block->size());
    EXPECT_GT(inked(image, area, theme::AppTheme::instance().color().contentBackground), 100) << "pre-market block";
  }
  // The page read the shifted clock: it goes before the clock does.
  page.reset();
  qorvi::test::drainEvents();
}

// The page of a US stock open through the close: the after-hours block comes
// when the market's state moves on, with the session's own time.
TEST_F(AssetDetailRenderTest, AUsPageGainsTheAfterHoursBlockAtTheClose) {
  // Left alive to the end of the process: the simulator's thread may read
  // the process clock just as the scope restores it.
  auto& closing = *new clock::ShiftedClock(wednesdayInNewYork(15, 59, 56));
  clock::ScopedDefaultClock scoped(closing);
  open(QStringLiteral("AAPL.us"), AssetTargetType::stock);
  EXPECT_EQ(page->part(QStringLiteral("inline"))->findChild<USPreMarket*>(), nullptr);
  USPreMarket* block = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    block = page->part(QStringLiteral("inline"))->findChild<USPreMarket*>();
    return block && block->isVisible() && block->header().time == QStringLiteral("16:00 12/16 美东");
  }, 15000)) << (block ? block->header().time.toStdString() : "no block");
  EXPECT_EQ(block->header().session, QStringLiteral("盘后"));
  page.reset();
  qorvi::test::drainEvents();
}

TEST_F(AssetDetailRenderTest, AnIndexAndAWarrantInBothThemes) {
  for (const theme::ThemeType* type : kPageThemes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    const theme::CustomColor& c = theme::AppTheme::instance().color();
    open(QStringLiteral("HSI.hk"), AssetTargetType::INDEX);
    QImage image = page->grab().toImage();
    expectFrame(image, c);
    auto* bar = page->part(QStringLiteral("tabBar"))->findChild<AssetDetailTabBar*>();
    EXPECT_TRUE(bar->isSingleTab());
    EXPECT_LT(bar->tabRect(0).left(), 40);
    EXPECT_NE(qobject_cast<IndexAssetDetailBottomWidget*>(page->part(QStringLiteral("bottomBar"))), nullptr);

    const auto& warrants = sim->universe().book().warrants();
    ASSERT_FALSE(warrants.empty());
    open(warrants.front().symbol, AssetTargetType::warrant);
    image = page->grab().toImage();
    expectFrame(image, c);
    EXPECT_EQ(page->tabs(), (std::vector<AssetDetailTab>{AssetDetailTab::handicap, AssetDetailTab::profiles}));
    EXPECT_EQ(page->part(QStringLiteral("industry")), nullptr);
  }
}

}  // namespace
}  // namespace qorvi::module::quotes
