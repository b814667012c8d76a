#include "app/config/statistic/account_event.h"
#include "app/config/statistic/assets_event.h"
#include "app/config/statistic/click_events.h"
#include "app/config/statistic/custom_event.h"
#include "app/config/statistic/function_event.h"
#include "app/config/statistic/hotkey_event.h"
#include "app/config/statistic/main_event.h"
#include "app/config/statistic/news_event.h"
#include "app/config/statistic/quote_events.h"
#include "app/config/statistic/self_select_tab_event.h"
#include "app/config/statistic/trade_event.h"
#include "app/config/statistic/upgrade_event.h"

#include <gtest/gtest.h>

#include <set>

using namespace qorvi;
using namespace qorvi::config::statistic;

namespace {

std::string map(const ClickEventMessage& m) { return json::dump(m.toMap()); }

}  // namespace

TEST(EventTables, MembersPerTableAndNoMemberTwice) {
  const std::pair<const char*, std::span<const EventRow>> tables[] = {
      {"ClickEvents", ClickEvents::rows()},       {"SelfSelectTabEvent", SelfSelectTabEvent::rows()},
      {"QuoteEvents", QuoteEvents::rows()},       {"NewsEvent", NewsEvent::rows()},
      {"TradeEvent", TradeEvent::rows()},         {"AccountEvent", AccountEvent::rows()},
      {"AssetsEvent", AssetsEvent::rows()},       {"CustomEvent", CustomEvent::rows()},
      {"FunctionEvent", FunctionEvent::rows()},   {"HotkeyEvent", HotkeyEvent::rows()},
      {"UpgradeEvent", UpgradeEvent::rows()},     {"MainEvent", MainEvent::rows()}};
  const std::map<std::string, std::size_t> expected = {
      {"ClickEvents", 99}, {"SelfSelectTabEvent", 35}, {"QuoteEvents", 9},   {"NewsEvent", 3},
      {"TradeEvent", 22},  {"AccountEvent", 18},       {"AssetsEvent", 11},  {"CustomEvent", 27},
      {"FunctionEvent", 6}, {"HotkeyEvent", 7},        {"UpgradeEvent", 6}, {"MainEvent", 5}};
  for (const auto& [name, rows] : tables) {
    SCOPED_TRACE(name);
    EXPECT_EQ(rows.size(), expected.at(name));
    std::set<std::string> members;
    for (const EventRow& r : rows) {
      EXPECT_TRUE(members.insert(r.member).second) << r.member;
      EXPECT_FALSE(r.page.isEmpty() || r.element.isEmpty() || r.key.isEmpty()) << r.member;
    }
  }
}

// Texts the collector already holds: shared keys, odd cases and route pages.
TEST(EventTables, UploadedTextsAsTheCollectorKnowsThem) {
  EXPECT_EQ(map(ClickEvents::hsMarket()), R"({"page":"main2/quote_tab_zi_xun","element":"沪深","key":"twentyFourSeven"})");
  EXPECT_EQ(ClickEvents::twentyFourSeven().element(), u"7X24"_qs);
  EXPECT_EQ(ClickEvents::lunZhengStatistics().key(), ClickEvents::usMarketTab().key());
  EXPECT_EQ(ClickEvents::pb().key(), u"PB"_qs);
  EXPECT_EQ(ClickEvents::pe().key(), u"PE"_qs);
  EXPECT_EQ(ClickEvents::roe().key(), u"roe"_qs);
  EXPECT_EQ(map(ClickEvents::toCrpq()), R"({"page":"main/","element":"crpq弹窗去评测","key":"crpq弹窗去评测"})");
  EXPECT_EQ(ClickEvents::capitalFlowFunction().page(), u"main2/trade_tab"_qs);
  EXPECT_EQ(ClickEvents::toggleMiniChartOnLandScape(true).page(), u"watchlist/watchlist_landscapewatchlist_tab"_qs);
  EXPECT_EQ(ClickEvents::saveWatchListOrder().page(), u"watchlist/watchlist_group_managewatchlist_tab"_qs);
  EXPECT_EQ(ClickEvents::proxySettingCancel().page(), u"main/proxy_settings_cancel"_qs);
  EXPECT_EQ(ClickEvents::loginTradeAccount().page(), u"main"_qs);
  EXPECT_EQ(map(ClickEvents::todayOrders()), map(ClickEvents::todayOrdersQuick()));
  EXPECT_EQ(&ClickEvents::ipoCenter(), &ClickEvents::ipoCenter()) << "a fixed event is made once";
  EXPECT_EQ(TradeEvent::selectSummaryFilterCode(QString()).key(), u"selectSummaryStockCode"_qs);
  EXPECT_EQ(AssetsEvent::clickAssetsDetailRefresh().element(), AssetsEvent::clickMineAccountRefresh().element());
  EXPECT_EQ(QuoteEvents::clickQuoteLevel().page(), u"main"_qs);
  EXPECT_EQ(QuoteEvents::clickQuoteLevel().element(), MainEvent::clickTitleBarPermission().element());
  EXPECT_EQ(FunctionEvent::bCanManager().key(), u"clickBCanManager"_qs);
  EXPECT_EQ(UpgradeEvent::exitApp().key(), u"clickExitApp"_qs);
}

TEST(EventTables, DescriptionsFollowOneConvention) {
  struct Row {
    ClickEventMessage event;
    const char* description;
  };
  const Row rows[] = {
      {ClickEvents::moveWatchListOnManage(std::nullopt, {u"00700.HK"_qs, u"AAPL.US"_qs}), "sourceGroup:null  assetIds:[00700.HK, AAPL.US]"},
      {ClickEvents::moveWatchListOnManage(7, {}), "sourceGroup:7  assetIds:[]"},
      {ClickEvents::removeWatchListOnManage(3, {u"a"_qs}), "group:3  assetIds:[a]"},
      {ClickEvents::copyWatchListOnManage(3, {u"a"_qs}), "sourceGroup:3  assetIds:[a]"},
      {ClickEvents::switchWatchListGroupOnLandScape(12), "12"},
      {ClickEvents::toggleMiniChartOnLandScape(false), "false"},
      {ClickEvents::proxySettingEnsure(true, 1, u"10.0.0.1"_qs, u"1080"_qs, u"u"_qs),
       "{autoConnect: true, type: 1, address: 10.0.0.1, port: 1080, username: u}"},
      {SelfSelectTabEvent::toggleMiniKline(true), "显示"},
      {SelfSelectTabEvent::toggleMiniKline(false), "隐藏"},
      {AssetsEvent::toggleAssetsDetailHidden(false), "hidden"},
      {AccountEvent::clickSecondaryConfirm(true), "true"},
      {CustomEvent::guideStart(u"firstLoad"_qs), "show Guid from:firstLoad"},
      {CustomEvent::guideShowPage(u"next"_qs, 2), "show guide page:nextpageIndex:2"},
      {CustomEvent::showGridLineBg(true), "showGridLine:true"},
      {CustomEvent::lockPage(false), "isPageLocked:false"},
      {CustomEvent::exportTemplate(u"/tmp/a b.json"_qs), R"({"filePath":"/tmp/a b.json"})"},
      {CustomEvent::importTemplate(u"/t.json"_qs, u"success"_qs), R"({"filePath":"/t.json","result":"success"})"},
      {CustomEvent::exportTemplateCancel(), "getSaveLocation, Operation was canceled by the user."},
      {CustomEvent::importTemplateCancel(), "pickFile, Operation was canceled by the user."},
      {CustomEvent::reportCardSize({CustomEvent::cardConfigText(u"k1"_qs, 0, 10.5, 2, 300, 200, u"1"_qs)}),
       R"(["CCCardConfig >> id : k1, x: 0.0, y 10.5, zIndex: 2, width: 300.0, height: 200.0 group:1"])"},
      {HotkeyEvent::setHotKey(u"HotKeyType.buy"_qs, u"KeyCode.f1"_qs, {u"ctrl"_qs, u"shift"_qs}),
       "{hotkeyType: HotKeyType.buy, keyCode: KeyCode.f1, modifiers: [ctrl, shift]}"},
      {UpgradeEvent::downloadUpgrade(QString()), "url:"},
      {UpgradeEvent::skipUpgrade(u"2.1.0"_qs), "skip version:2.1.0"},
      {UpgradeEvent::upgradeNextTime(u"2.1.0"_qs), "new version:2.1.0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.event.key().toStdString());
    ASSERT_TRUE(r.event.description());
    EXPECT_EQ(r.event.description()->toStdString(), r.description);
  }
  // The password of the proxy never enters the record.
  EXPECT_FALSE(ClickEvents::proxySettingEnsure(false, 2, u"h"_qs, u"1"_qs, u"n"_qs).description()->contains(u"password"_qs));
}

TEST(EventTables, OnlyInvestActionCarriesExtraAndFixedEventsHaveNoDescription) {
  EXPECT_EQ(map(ClickEvents::investAction(u"00700.HK"_qs)),
            R"({"page":"main/stock_detail","element":"定投","key":"investAction","extra":{"assetId":"00700.HK"}})");
  for (const EventRow& r : ClickEvents::rows()) {
    if (r.kind == EventKind::fixed) {
      EXPECT_FALSE(r.event().description() || r.event().extra()) << r.member;
    }
  }
}

TEST(EventTables, PositionDispatchReportsOnlyKnownPositions) {
  EXPECT_EQ(HotkeyEvent::hotKeyTabAt(0), &HotkeyEvent::selectTabCommon());
  EXPECT_EQ(HotkeyEvent::hotKeyTabAt(1), &HotkeyEvent::selectTabTrade());
  EXPECT_EQ(HotkeyEvent::hotKeyTabAt(2), &HotkeyEvent::selectTabQuote());
  EXPECT_EQ(HotkeyEvent::hotKeyTabAt(3), nullptr);
  EXPECT_EQ(HotkeyEvent::hotKeyTabAt(-1), nullptr);
  EXPECT_EQ(ClickEvents::marketTabAt(2), &ClickEvents::usMarketTab());
  EXPECT_EQ(ClickEvents::marketTabAt(3), nullptr);
  EXPECT_EQ(ClickEvents::homepageTabAt(6), &ClickEvents::RND());
  EXPECT_EQ(ClickEvents::homepageTabAt(7), nullptr);
  EXPECT_EQ(SelfSelectTabEvent::detailTabKey(2), u"finance"_qs);
  EXPECT_TRUE(SelfSelectTabEvent::detailTabKey(8).isEmpty());
}
