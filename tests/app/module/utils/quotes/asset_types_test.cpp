// Kind badges of a security and the permission queries they ask.
#include "app/module/utils/quotes/widgets/asset_types.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/cache/cache_manager.h"

#include <gtest/gtest.h>

#include <QSvgRenderer>

using namespace qorvi;
using namespace qorvi::module::quotes;
using providers::PermissionManager;
using providers::QuotePermission;
using providers::QuotePermissionArea;
using quote::AssetTargetType;
using quote::MarketType;

namespace {

QString text8(const char* s) { return QString::fromUtf8(s); }

class AssetTypesTest : public testing::Test {
protected:
  void SetUp() override { l10n::L10n::load(QStringLiteral("zh_CN")); }
  void TearDown() override { PermissionManager::shared().setPermissionV2(std::nullopt); }
  static void area(QuotePermissionArea a) { PermissionManager::shared().setPermissionV2(std::move(a)); }
};

TEST_F(AssetTypesTest, PermissionQueriesOnTheDefaultAndAreaRecords) {
  PermissionManager& pm = PermissionManager::shared();
  pm.setPermissionV2(std::nullopt);
  for (MarketType m : {MarketType::hk, MarketType::us, MarketType::sh}) {
    EXPECT_FALSE(pm.isDynamicQuoteEnable(m));
    EXPECT_EQ(pm.quoteDescription(m), text8("延时行情"));
  }
  EXPECT_TRUE(pm.isDelayQuote(MarketType::hk));
  EXPECT_FALSE(pm.isDelayQuote(MarketType::sh));
  EXPECT_FALSE(pm.getHandicapLevel(QStringLiteral("00700.HK")).has_value());
  EXPECT_FALSE(pm.quoteDescription(MarketType::unknown).has_value());

  QuotePermissionArea a;
  a.nonMainland.hk = QuotePermission::level1;
  a.mainland.hk = QuotePermission::level1;
  a.userType = QStringLiteral("2");
  area(a);
  EXPECT_EQ(pm.getHandicapLevel(QStringLiteral("00700.HK")), profile::Level::one);
  EXPECT_EQ(pm.getHandicapLevel(QStringLiteral("00700.XX")), profile::Level::one);
  a.userType = QStringLiteral("1");
  area(a);
  EXPECT_EQ(pm.getHandicapLevel(QStringLiteral("00700.HK")), profile::Level::ten);

  a.mainland.hk = QuotePermission::level2;
  a.mainland.us = QuotePermission::level2;
  area(a);
  EXPECT_TRUE(pm.isLevel2(MarketType::hk));
  EXPECT_FALSE(pm.isLevel1(MarketType::hk));
  EXPECT_TRUE(pm.isDynamicQuoteEnable(MarketType::hk));
  EXPECT_EQ(pm.quoteDescription(MarketType::hk), text8("LV2 高级行情"));
  EXPECT_EQ(pm.quoteDescription(MarketType::us), text8("延时行情"));
  EXPECT_FALSE(pm.isDynamicQuoteEnable(MarketType::us));
  EXPECT_FALSE(pm.getHandicapLevel(QStringLiteral("AAPL.US")).has_value());
}

TEST_F(AssetTypesTest, BadgeTable) {
  QuotePermissionArea a;
  a.mainland.hk = QuotePermission::level1;
  area(a);

  quote::QuoteModelPtr hk = quote::CacheManager::shared().getQuoteModel(QStringLiteral("00941.HK"));
  hk->staticInfo->stockType = 1;
  hk->staticInfo->market = QStringLiteral("MAIN");
  hk->staticInfo->hkConnectSh = QStringLiteral("Y");
  hk->marginRatio = 50;
  const std::vector<AssetKindItem> four = assetKindItems(*hk, MarketType::hk, AssetTargetType::stock);
  ASSERT_EQ(four.size(), 4u);
  EXPECT_EQ(four[0].icon, badge_glyph::hkMarket);
  EXPECT_EQ(four[0].text.count(QStringLiteral(" | ")), 2);
  EXPECT_EQ(four[1].text, text8("LV1 高级行情"));
  EXPECT_EQ(four[1].assetPath, text8("assets/icons/quote_lv1_icon.svg"));
  EXPECT_EQ(four[2].text, text8("支持融资 | 抵押率50%"));
  EXPECT_EQ(four[3].text, text8("港股通"));
  EXPECT_EQ(four[3].color, QColor::fromRgba(0xFFD2A257));

  EXPECT_EQ(assetKindItems(*hk, MarketType::hk, AssetTargetType::stock, false).size(), 3u);
  EXPECT_EQ(assetKindItems(*hk, MarketType::unknown, AssetTargetType::stock, false).front().icon,
            badge_glyph::margin);

  quote::QuoteModelPtr etf = quote::CacheManager::shared().getQuoteModel(QStringLiteral("SPY.US"));
  etf->staticInfo->stockType = 2;
  etf->marginRatio = 0;
  const std::vector<AssetKindItem> one = assetKindItems(*etf, MarketType::us, AssetTargetType::etf, false);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].icon, badge_glyph::usMarket);
  EXPECT_TRUE(one[0].text.endsWith(quote::AssetTargetTypeConvert::displayName(AssetTargetType::etf)));

  AssetTypes row(QStringLiteral("00941.HK"), MarketType::hk, QMargins(), AssetTargetType::stock);
  EXPECT_EQ(row.items().size(), 4u);
  EXPECT_EQ(row.sizeHint().width(), 4 * 24);
}

TEST_F(AssetTypesTest, EveryNamedPictureShips) {
  for (const char* path :
       {"assets/icons/price_rise.svg", "assets/icons/price_fall.svg", "assets/icons/hk_stock_icon.svg",
        "assets/icons/us_stock_icon.svg", "assets/icons/hs_stock_icon.svg", "assets/icons/quote_bmp.svg",
        "assets/icons/quote_lv1_icon.svg", "assets/icons/quote_lv2_icon.svg", "assets/images/quote_delay.svg",
        "assets/icons/quote_zhichirongzi.svg", "assets/icons/quote_hugangtongshengangtong.svg"}) {
    EXPECT_TRUE(QSvgRenderer(QStringLiteral(":/") + QString::fromLatin1(path)).isValid()) << path;
  }
}

}  // namespace
