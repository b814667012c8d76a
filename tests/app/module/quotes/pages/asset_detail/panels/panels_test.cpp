// The detail page's inline panels offscreen, on records written into the
// quote cache: which panels the page places, the premium pickers with their
// texts, decimals and colours, the push rule, the taps, the owner, industry
// and US extended-hours rows, and each panel painted in both themes.
#include "../../../../main/click_records.h"
#include "app/module/quotes/pages/asset_detail/panels/analysis_widget.h"
#include "app/module/quotes/pages/asset_detail/panels/asset_detail_panels.h"
#include "app/module/quotes/pages/asset_detail/panels/asset_owner.h"
#include "app/module/quotes/pages/asset_detail/panels/asset_premium.h"
#include "app/module/quotes/pages/asset_detail/panels/connected_dual_counter_widget.h"
#include "app/module/quotes/pages/asset_detail/panels/industry_info_widget.h"
#include "app/module/quotes/pages/asset_detail/panels/us_pre_market.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/profiles/profiles_models.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/message/dispatcher.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_panel_style.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using quote::ABPremiumModel;
using quote::MarketPremiumModel;
using quote::QuoteModel;
using quote::QuoteModelPtr;

// Kind codes of the static information.
constexpr qint64 kStock = 1, kWarrant = 3, kIndex = 4, kBShare = 10;
// Market states: closed, after hours, pre-market trading.
constexpr qint64 kClosed = 6, kAfterHours = 8, kPreMarket = 9;

class PanelsTest : public ::testing::Test {
protected:
  void SetUp() override {
    quote::CacheManager::shared().resetForTesting();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
    main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("home"));
  }
  void TearDown() override {
    test::drainEvents();
    quote::CacheManager::shared().resetForTesting();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }

  // The cached model of `symbol` with a kind and, when given, a market state.
  static QuoteModelPtr cached(const QString& symbol, qint64 kind = kStock, std::optional<qint64> status = {}) {
    QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(symbol);
    if (!m->staticInfo) m->staticInfo = std::make_shared<quote::SecurityStaticInfo>();
    m->staticInfo->stockType = kind;
    m->staticInfo->marketStatus = status;
    if (!m->snapshot) m->snapshot = std::make_shared<quote::SnapshotModel>();
    return m;
  }

  static const theme::CustomColor& palette() { return theme::AppTheme::instance().color(); }
};

MarketPremiumModel ahRecord(const QString& symbol) {
  MarketPremiumModel r(symbol);
  r.hkSymbol = QStringLiteral("02318.hk");
  r.hkName = QStringLiteral("中国平安");
  r.hkPrice = 45.65;
  r.hkChange = -0.35;
  r.hkChangeRate = -0.76;
  r.cnSymbol = QStringLiteral("601318.sh");
  r.cnPrice = 45.6;
  r.cnChange = 0.4;
  r.cnChangeRate = 0.88;
  r.ahPremiumRate = 8.51;
  return r;
}

TEST_F(PanelsTest, ThePagePlacesThePanelsTheRecordsAndStaticInformationCallFor) {
  QuoteModelPtr hk = cached(QStringLiteral("02318.hk"));
  EXPECT_FALSE(AssetDetailPanels::showMarketPremium(*hk));
  hk->marketPremium = std::make_shared<MarketPremiumModel>(ahRecord(hk->symbol));
  EXPECT_TRUE(AssetDetailPanels::showMarketPremium(*hk));
  EXPECT_FALSE(AssetDetailPanels::showADR(*hk));
  hk->marketPremium->usSymbol = QStringLiteral("PNGAY.us");
  EXPECT_TRUE(AssetDetailPanels::showADR(*hk));

  QuoteModelPtr sh = cached(QStringLiteral("601318.sh"));
  sh->marketPremium = std::make_shared<MarketPremiumModel>(ahRecord(sh->symbol));
  EXPECT_TRUE(AssetDetailPanels::showMarketPremium(*sh));
  EXPECT_FALSE(AssetDetailPanels::showADR(*sh));  // ADRs only on Hong Kong and US pages

  // A/B: a Shanghai A share with a B share, a B share with an A share.
  QuoteModelPtr a = cached(QStringLiteral("600602.sh"));
  a->abPremium = std::make_shared<ABPremiumModel>();
  EXPECT_FALSE(AssetDetailPanels::showABPrice(*a));
  a->abPremium->bsymbol = QStringLiteral("900901.sh");
  EXPECT_TRUE(AssetDetailPanels::showABPrice(*a));
  QuoteModelPtr b = cached(QStringLiteral("200596.sz"), kBShare);
  b->abPremium = std::make_shared<ABPremiumModel>();
  b->abPremium->asymbol = QStringLiteral("000596.sz");
  EXPECT_TRUE(AssetDetailPanels::showABPrice(*b));

  // The owner: the index trackers never, in any case; a Hong Kong stock yes.
  QuoteModelPtr warrant = cached(QStringLiteral("12345.hk"), kWarrant);
  for (const char* owner : {"spx.us", "NDX.US", "Dji.us", "SPY.US"}) {
    warrant->staticInfo->stockOwner = QString::fromLatin1(owner);
    EXPECT_FALSE(AssetDetailPanels::shownStockOwner(*warrant)) << owner;
  }
  warrant->staticInfo->stockOwner = QStringLiteral("00700.HK");
  EXPECT_EQ(AssetDetailPanels::shownStockOwner(*warrant), QStringLiteral("00700.HK"));
  EXPECT_FALSE(AssetDetailPanels::isShowIndustryInfo(*warrant));
  EXPECT_TRUE(AssetDetailPanels::isShowIndustryInfo(*hk));

  // The US block: a US stock outside regular trading, never an index.
  EXPECT_TRUE(AssetDetailPanels::showUSPreMarket(*cached(QStringLiteral("AAPL.us"), kStock, kPreMarket)));
  EXPECT_TRUE(AssetDetailPanels::showUSPreMarket(*cached(QStringLiteral("MSFT.us"), kStock, kClosed)));
  EXPECT_FALSE(AssetDetailPanels::showUSPreMarket(*cached(QStringLiteral(".DJI.us"), kIndex, kClosed)));
  EXPECT_FALSE(AssetDetailPanels::showUSPreMarket(*cached(QStringLiteral("TSLA.us"), kStock, 4)));
}

TEST_F(PanelsTest, PremiumTextsDecimalsAndColoursFollowThePagesMarket) {
  const theme::CustomColor& c = palette();
  struct Case {
    const char* symbol;
    bool adr;
    const char* texts;
    bool hasRight;
  };
  QuoteModelPtr hk = cached(QStringLiteral("02318.hk"));
  hk->marketPremium = std::make_shared<MarketPremiumModel>(ahRecord(hk->symbol));
  QuoteModelPtr sh = cached(QStringLiteral("601318.sh"));
  sh->marketPremium = std::make_shared<MarketPremiumModel>(ahRecord(sh->symbol));
  QuoteModelPtr us = cached(QStringLiteral("BABA.us"));
  MarketPremiumModel usRecord(us->symbol);
  usRecord.hkSymbol = QStringLiteral("09988.hk");
  usRecord.hkName = QStringLiteral("阿里巴巴－Ｗ");
  usRecord.hkPrice = 78.55;
  usRecord.hkChange = 1.2;
  usRecord.hkChangeRate = 1.55;
  usRecord.usEquivPrice = 78.0;
  usRecord.usRelChange = -0.55;
  usRecord.usRelChangeRate = -0.7;
  us->marketPremium = std::make_shared<MarketPremiumModel>(usRecord);
  QWidget host;
  const std::vector<Case> cases{
      {"02318.hk", false, "A股 45.60 +0.40 +0.88% 溢价(H/A) +8.51%", true},
      {"601318.sh", false, "H股 45.650 -0.350 -0.76% 溢价(H/A) +8.51%", true},
      // Full-width letters folded; no premium on US pages.
      {"BABA.us", false, "阿里巴巴-W 78.550 +1.200 +1.55%", false},
      {"BABA.us", true, "ADR换算价 78.000 相对港股 -0.550 -0.70%", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.texts);
    const QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(QString::fromLatin1(k.symbol));
    const InlinePanelContent content = AssetPremium::contentFor(*m, k.adr, &host);
    EXPECT_EQ(content.joined(), QString::fromUtf8(k.texts));
    EXPECT_EQ(content.right.empty(), !k.hasRight);
  }
  // Price, change and rate share the colour of the picked change; the
  // premium rate its own sign's; labels the label colour.
  const InlinePanelContent sh3 = AssetPremium::contentFor(*sh, false, &host);
  EXPECT_EQ(sh3.left[0].color, theme::AssetDetailPanelStyle::build(c).labelFg);
  EXPECT_EQ(sh3.left[1].color, c.fall);
  EXPECT_EQ(sh3.left[3].color, c.fall);
  EXPECT_EQ(sh3.right[1].color, c.raise);

  // A counterpart price of exactly 0 is "--"; a change of 0 on a Shanghai page
  // "0.000" in the flat colour; NaN "--".
  sh->marketPremium->hkPrice = 0.0;
  sh->marketPremium->hkChange = 0.0;
  sh->marketPremium->hkChangeRate = std::nan("");
  const InlinePanelContent zero = AssetPremium::contentFor(*sh, false, &host);
  EXPECT_EQ(zero.left[1].text, QStringLiteral("--"));
  EXPECT_EQ(zero.left[2].text, QStringLiteral("0.000"));
  EXPECT_EQ(zero.left[2].color, c.flat);
  EXPECT_EQ(zero.left[3].text, QStringLiteral("--"));
  // No record at all: "--" throughout, flat.
  QuoteModelPtr bare = cached(QStringLiteral("00005.hk"));
  EXPECT_EQ(AssetPremium::contentFor(*bare, false, &host).joined(), QStringLiteral("A股 -- -- -- 溢价(H/A) --"));

  // The reversal swaps rise and fall.
  const QColor rise = AssetPremium::contentFor(*hk, false, &host).left[1].color;
  EXPECT_EQ(rise, c.raise);
  theme::AppTheme::instance().setReverseRaiseFallColor(true);
  EXPECT_EQ(AssetPremium::contentFor(*hk, false, &host).left[1].color, c.fall);
  theme::AppTheme::instance().setReverseRaiseFallColor(false);
}

TEST_F(PanelsTest, TheABPanelShowsTheOtherShareAndAPlainRatio) {
  QWidget host;
  ABPremiumModel r;
  r.asymbol = QStringLiteral("600602.sh");
  r.aprice = 10.25;
  r.achange = 0.12;
  r.achangeRate = 1.18;
  r.bsymbol = QStringLiteral("900901.sh");
  r.bprice = 0.52;
  r.bchange = -0.004;
  r.bchangeRate = -0.76;
  r.premiumRate = 1.5;
  QuoteModelPtr a = cached(QStringLiteral("600602.sh"));
  a->abPremium = std::make_shared<ABPremiumModel>(r);
  QuoteModelPtr b = cached(QStringLiteral("900901.sh"), kBShare);
  b->abPremium = std::make_shared<ABPremiumModel>(r);
  // A Shanghai A page: the B share with 3 decimals; a B page: the A share with 2.
  EXPECT_EQ(AssetABPremium::contentFor(*a, &host).joined(), QStringLiteral("B股 0.520 -0.76% (A/B)比价= 1.50"));
  EXPECT_EQ(AssetABPremium::contentFor(*b, &host).joined(), QStringLiteral("A股 10.25 +1.18% (B/A)比价= 1.50"));
  EXPECT_EQ(AssetABPremium::pickCounterpart(*a), QStringLiteral("900901.sh"));
  EXPECT_EQ(AssetABPremium::pickCounterpart(*b), QStringLiteral("600602.sh"));
  // The ratio keeps one colour whatever its sign.
  const QColor fixed = AssetABPremium::contentFor(*a, &host).right[1].color;
  a->abPremium->premiumRate = -2.0;
  EXPECT_EQ(AssetABPremium::contentFor(*a, &host).right[1].text, QStringLiteral("-2.00"));
  EXPECT_EQ(AssetABPremium::contentFor(*a, &host).right[1].color, fixed);
  a->abPremium->premiumRate.reset();
  EXPECT_EQ(AssetABPremium::contentFor(*a, &host).right[1].text, QStringLiteral("--"));
}

TEST_F(PanelsTest, AMarketPremiumPushOfAnySymbolRebuildsAndASnapshotOfAnotherDoesNot) {
  QuoteModelPtr hk = cached(QStringLiteral("02318.hk"));
  hk->marketPremium = std::make_shared<MarketPremiumModel>(ahRecord(hk->symbol));
  AssetPremium panel(hk->symbol, false);
  const int before = panel.rebuilds();
  quote::Dispatcher other;
  other.cmd = quote::MessageRespCmd::snapshot;
  other.symbol = QStringLiteral("00005.hk");
  panel.subscription()->params().onChanged(other);
  EXPECT_EQ(panel.rebuilds(), before);
  // The record moved; a premium push of another symbol still rebuilds.
  hk->marketPremium->cnPrice = 46.1;
  quote::Dispatcher premium;
  premium.cmd = quote::MessageRespCmd::marketPremium;
  premium.symbol = QStringLiteral("09988.hk");
  panel.subscription()->params().onChanged(premium);
  EXPECT_EQ(panel.rebuilds(), before + 1);
  EXPECT_EQ(panel.content().left[1].text, QStringLiteral("46.10"));
  // Any push of its own symbol too.
  quote::Dispatcher own;
  own.cmd = quote::MessageRespCmd::snapshot;
  own.symbol = QStringLiteral("02318.HK");
  panel.subscription()->params().onChanged(own);
  EXPECT_EQ(panel.rebuilds(), before + 2);
  EXPECT_EQ(panel.subscription()->params().types, std::vector{quote::MessageReqCmd::subscribeMarketPremium});
}

TEST_F(PanelsTest, TapsSelectTheCounterpartAndLeaveOtcListingsAlone) {
  CurrentStockManager::instance().resetForTesting();
  auto& navigator = main_layout::MainLayoutNavigator::shared();
  QuoteModelPtr hk = cached(QStringLiteral("09988.hk"));
  MarketPremiumModel r(hk->symbol);
  r.usSymbol = QStringLiteral("BABA.us");
  r.usExchange = QStringLiteral("OTC");
  hk->marketPremium = std::make_shared<MarketPremiumModel>(r);
  navigator.setActiveBarKey(QStringLiteral("market"));
  AssetPremium adr(hk->symbol, true);
  adr.navigateTo();
  EXPECT_NE(CurrentStockManager::instance().symbol(), QStringLiteral("BABA.us"));
  EXPECT_EQ(navigator.activeBarKey(), QStringLiteral("market"));
  // Listed on NYSE: selected, and the side bar goes home.
  hk->marketPremium->usExchange = QStringLiteral("NYSE");
  adr.row()->resize(300, 33);
  QTest::mouseClick(adr.row(), Qt::LeftButton, {}, QPoint(100, 16));
  EXPECT_EQ(CurrentStockManager::instance().symbol(), QStringLiteral("BABA.us"));
  EXPECT_EQ(navigator.activeBarKey(), QStringLiteral("home"));
  // A US page's ADR panel does nothing on a tap.
  QuoteModelPtr us = cached(QStringLiteral("TCEHY.us"));
  MarketPremiumModel ur(us->symbol);
  ur.usSymbol = QStringLiteral("TCEHY.us");
  ur.usExchange = QStringLiteral("NYSE");
  us->marketPremium = std::make_shared<MarketPremiumModel>(ur);
  AssetPremium usAdr(us->symbol, true);
  usAdr.navigateTo();
  EXPECT_EQ(CurrentStockManager::instance().symbol(), QStringLiteral("BABA.us"));
  // The market panel of a page without a counterpart: nothing either.
  AssetPremium none(QStringLiteral("00005.hk"), false);
  EXPECT_FALSE(none.counterpartSymbol());
  none.navigateTo();
  EXPECT_EQ(CurrentStockManager::instance().symbol(), QStringLiteral("BABA.us"));
}

TEST_F(PanelsTest, OwnerAndIndustryTapsSwitchInPlaceAwayFromHomeAndReportTheClick) {
  main::test::ClickRecords records;
  CurrentStockManager::instance().resetForTesting();
  auto& navigator = main_layout::MainLayoutNavigator::shared();
  cached(QStringLiteral("00700.hk"));
  std::vector<std::pair<QString, core::AssetTargetType>> switched;
  AssetOwner owner(QStringLiteral("00700.hk"), std::nullopt,
                   [&](const QString& s, core::AssetTargetType t) { switched.emplace_back(s, t); });
  EXPECT_EQ(owner.subscription()->params().types, std::vector{quote::MessageReqCmd::subscribeSnapshot});
  navigator.setActiveBarKey(QStringLiteral("market"));
  owner.onTap();
  ASSERT_EQ(switched.size(), 1u);
  EXPECT_EQ(switched[0].first, QStringLiteral("00700.hk"));
  EXPECT_EQ(switched[0].second, core::AssetTargetType::stock);
  EXPECT_EQ(navigator.activeBarKey(), QStringLiteral("market"));
  EXPECT_TRUE(records.keys().contains(QStringLiteral("clickIndustryInfo")));
  // On home the current security changes instead.
  navigator.setActiveBarKey(QStringLiteral("home"));
  owner.onTap();
  EXPECT_EQ(switched.size(), 1u);
  EXPECT_EQ(CurrentStockManager::instance().symbol(), QStringLiteral("00700.hk"));

  // Owners by kind: an index gets index quotes, an unknown kind no
  // subscription and no tap.
  EXPECT_EQ(AssetOwner::commandsFor(*cached(QStringLiteral("HSI.hk"), kIndex)),
            std::vector{quote::MessageReqCmd::subscribeIndexQuote});
  QuoteModelPtr odd = cached(QStringLiteral("99999.hk"), 42);
  EXPECT_TRUE(AssetOwner::commandsFor(*odd).empty());
  AssetOwner unknown(odd->symbol, std::nullopt, [&](const QString& s, core::AssetTargetType t) { switched.emplace_back(s, t); });
  navigator.setActiveBarKey(QStringLiteral("market"));
  unknown.onTap();
  EXPECT_EQ(switched.size(), 1u);

  // The industry opens its index as a plate.
  IndustryInfoWidget industry(QStringLiteral("00700.hk"), std::nullopt,
                              [&](const QString& s, core::AssetTargetType t) { switched.emplace_back(s, t); });
  industry.viewModel().states().industryInfo =
      Json{{"symbol", "HY5020.HK"}, {"name", "互动媒体及服务"}, {"changeRate", 1.23}};
  industry.onTap();
  ASSERT_EQ(switched.size(), 2u);
  EXPECT_EQ(switched[1].first, QStringLiteral("HY5020.HK"));
  EXPECT_EQ(switched[1].second, core::AssetTargetType::plate);
}

TEST_F(PanelsTest, TheIndustryHidesWithoutANameAndReadsItsRateLeniently) {
  const theme::CustomColor& c = palette();
  IndustryInfoWidget industry(QStringLiteral("00700.hk"));
  industry.resize(360, 40);
  EXPECT_TRUE(industry.isDataEmpty());
  EXPECT_EQ(industry.height(), 0);
  EXPECT_FALSE(industry.row()->isVisibleTo(&industry));
  struct Case {
    Json record;
    const char* rate;
    QColor color;
  };
  const std::vector<Case> cases{
      {Json{{"name", "银行"}, {"changeRate", 0}}, "0.00%", c.flat},
      {Json{{"name", "银行"}}, "0.00%", c.flat},
      {Json{{"name", "银行"}, {"changeRate", "-0.45"}}, "-0.45%", c.fall},
      {Json{{"name", "保险"}, {"changeRate", 0.87}}, "+0.87%", c.raise},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.record.dump());
    industry.viewModel().states().industryInfo = k.record;
    EXPECT_EQ(industry.height(), 33);
    EXPECT_EQ(industry.content().right[0].text, QString::fromLatin1(k.rate));
    EXPECT_EQ(industry.content().right[0].color, k.color);
    EXPECT_EQ(industry.content().left[0].text, QStringLiteral("所属行业"));
  }
  industry.viewModel().states().industryInfo = Json{{"name", ""}, {"changeRate", 1.0}};
  EXPECT_EQ(industry.height(), 0);
}

TEST_F(PanelsTest, TheUsBlockShowsItsSessionAndFallsBackToThePreviousClose) {
  QWidget host;
  QuoteModelPtr closed = cached(QStringLiteral("AAPL.us"), kStock, kClosed);
  closed->snapshot->preClose = 185.0;
  auto after = std::make_shared<quote::SnapshotModel>();
  after->last = 186.5;
  after->change = 1.5;
  after->changeRate = 0.81;
  after->preClose = 185.0;
  after->high = 187.0;
  after->low = 184.0;
  after->volume = 12345;
  after->amount = 2302000.0;
  after->time = QStringLiteral("2024-06-07T19:59:00");
  closed->afterSnapshot = after;
  USPreMarket::Header h = USPreMarket::headerFor(*closed, &host);
  EXPECT_EQ(h.session, QStringLiteral("盘后"));
  EXPECT_EQ(h.figures, QStringLiteral("186.500  1.500  +0.81%"));
  EXPECT_EQ(h.figuresColor, palette().raise);
  EXPECT_EQ(h.time, QStringLiteral("19:59 06/07 美东"));
  const std::vector<USPreMarket::Item> items = USPreMarket::itemsFor(*closed, &host);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].label, QStringLiteral("最　高"));
  EXPECT_EQ(items[0].value, QStringLiteral("187.000"));
  EXPECT_EQ(items[0].valueColor, palette().raise);
  EXPECT_EQ(items[1].label, QStringLiteral("成交额"));
  EXPECT_EQ(items[1].value, QStringLiteral("230.20万"));
  EXPECT_EQ(items[2].label, QStringLiteral("最　低"));
  EXPECT_EQ(items[2].valueColor, palette().fall);
  EXPECT_EQ(items[3].value, QStringLiteral("1.23万股"));

  // Pre-market without figures: the previous close, 0.000 and 0.00%, flat; "0" volumes.
  QuoteModelPtr pre = cached(QStringLiteral("MSFT.us"), kStock, kPreMarket);
  pre->snapshot->preClose = 410.0;
  pre->preSnapshot = std::make_shared<quote::SnapshotModel>();
  EXPECT_EQ(USPreMarket::sessionOf(*pre), quote::USTradePhaseType::preMarket);
  h = USPreMarket::headerFor(*pre, &host);
  EXPECT_EQ(h.session, QStringLiteral("盘前"));
  EXPECT_EQ(h.figures, QStringLiteral("410.000  0.000  0.00%"));
  EXPECT_EQ(h.figuresColor, palette().flat);
  EXPECT_EQ(h.time, QStringLiteral("-- 美东"));
  const std::vector<USPreMarket::Item> empty = USPreMarket::itemsFor(*pre, &host);
  EXPECT_EQ(empty[0].value, QStringLiteral("--"));
  EXPECT_EQ(empty[1].value, QStringLiteral("0"));
  EXPECT_EQ(empty[3].value, QStringLiteral("0"));
  EXPECT_EQ(USPreMarket::sessionOf(*cached(QStringLiteral("NVDA.us"), kStock, kAfterHours)),
            quote::USTradePhaseType::afterMarket);

  EXPECT_EQ(USPreMarket::Item::insertDBCSpaceWhenNeeded(QStringLiteral("最高")), QStringLiteral("最　高"));
  EXPECT_EQ(USPreMarket::Item::insertDBCSpaceWhenNeeded(QStringLiteral("成交量")), QStringLiteral("成交量"));
  EXPECT_EQ(USPreMarket::Item::insertDBCSpaceWhenNeeded(QStringLiteral("高")), QStringLiteral("高"));
}

TEST_F(PanelsTest, TheUsBlockStartsFoldedAndEachClickFlipsIt) {
  QuoteModelPtr m = cached(QStringLiteral("AAPL.us"), kStock, kClosed);
  USPreMarket block(m);
  block.resize(400, 36);
  block.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&block));
  EXPECT_TRUE(block.collapsed());
  EXPECT_EQ(block.height(), 36);
  QTest::mouseClick(&block, Qt::LeftButton, {}, QPoint(200, 18));
  EXPECT_FALSE(block.collapsed());
  ASSERT_TRUE(test::waitUntil([&] { return block.height() == 36 + 48; }, 2000));
  QTest::mouseClick(&block, Qt::LeftButton, {}, QPoint(200, 60));
  EXPECT_TRUE(block.collapsed());
  ASSERT_TRUE(test::waitUntil([&] { return block.height() == 36; }, 2000));
}

// Each panel painted in both themes: its background, its texts where they go.
TEST_F(PanelsTest, PanelsPaintInBothThemes) {
  QuoteModelPtr hk = cached(QStringLiteral("02318.hk"));
  hk->marketPremium = std::make_shared<MarketPremiumModel>(ahRecord(hk->symbol));
  QuoteModelPtr a = cached(QStringLiteral("600602.sh"));
  a->abPremium = std::make_shared<ABPremiumModel>();
  a->abPremium->bsymbol = QStringLiteral("900901.sh");
  a->abPremium->bprice = 0.52;
  a->abPremium->premiumRate = 2.75;
  QuoteModelPtr owner = cached(QStringLiteral("00700.hk"));
  owner->name = QStringLiteral("腾讯控股");
  owner->snapshot->last = 320.4;
  owner->snapshot->change = 2.4;
  owner->snapshot->changeRate = 0.75;
  QuoteModelPtr us = cached(QStringLiteral("AAPL.us"), kStock, kPreMarket);
  us->preSnapshot = std::make_shared<quote::SnapshotModel>();
  us->preSnapshot->last = 186.0;
  us->preSnapshot->change = 1.0;
  us->preSnapshot->changeRate = 0.54;

  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    const auto st = theme::AssetDetailPanelStyle::build(palette());
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* premium = new AssetPremium(hk->symbol, false);
    auto* ab = new AssetABPremium(a->symbol);
    auto* dual = new ConnectedDualCounterWidget(owner->symbol);
    auto* ownerPanel = new AssetOwner(owner->symbol);
    auto* industry = new IndustryInfoWidget(owner->symbol);
    industry->viewModel().states().industryInfo = Json{{"name", "互动媒体及服务"}, {"changeRate", 1.23}};
    auto* block = new USPreMarket(us);
    for (QWidget* w : std::initializer_list<QWidget*>{premium, ab, dual, ownerPanel, industry, block}) layout->addWidget(w);
    column.resize(420, 33 * 5 + 36 + 48);
    column.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&column));
    test::drainEvents();
    const QImage image = column.grab().toImage();
    // Each strip on the panel background, right at its left edge.
    for (QWidget* w : std::initializer_list<QWidget*>{premium, ab, dual, ownerPanel, industry, block}) {
      const QPoint edge = w->mapTo(&column, QPoint(2, 2));
      EXPECT_EQ(image.pixelColor(edge), st.background) << w->metaObject()->className();
    }
    // Runs of another script are painted apart: read the texts as one line.
    const QString painted = test::textsOf(test::paintedTextsOfTree(&column)).join(QString());
    for (const char* t : {"A股45.60+0.40+0.88%溢价(H/A)+8.51%", "B股0.520--(A/B)比价=2.75", "腾讯控股320.400+2.400+0.75%",
                          "所属行业互动媒体及服务+1.23%", "盘前", "186.000  1.000  +0.54%", "美东"}) {
      EXPECT_TRUE(painted.contains(QString::fromUtf8(t))) << t << " in " << painted.toStdString();
    }
    // Unfolded, the US block paints its four cells below its header.
    block->toggle();
    ASSERT_TRUE(test::waitUntil([&] { return block->unfold() == 1.0; }, 2000));
    test::drainEvents();
    const std::vector<test::PaintedText> cells = test::paintedTexts(block);
    for (const char* label : {"最　高", "成交额", "最　低", "成交量"}) {
      const auto it = std::find_if(cells.begin(), cells.end(), [&](const test::PaintedText& t) { return t.text == QString::fromUtf8(label); });
      ASSERT_NE(it, cells.end()) << label;
      EXPECT_GE(it->rect.top(), st.usHeaderHeight - 1) << label;
    }
    // The premium row's texts sit inside its 33 px and left of its right padding.
    for (const test::PaintedText& t : test::paintedTexts(premium->row())) {
      EXPECT_GE(t.rect.top(), 0);
      EXPECT_LE(t.rect.bottom(), 33);
      EXPECT_LE(t.rect.right(), premium->row()->width() - st.horizontalPadding + 1) << t.text.toStdString();
    }
  }
}

}  // namespace
}  // namespace qorvi::module::quotes
