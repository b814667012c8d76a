#include "app/providers/dynamic_config/default_app_config.h"

#include "app/config/statistic/click_events.h"

namespace qorvi::providers::default_app_config {

using config::statistic::ClickEvents;
using config::statistic::ClickEventMessage;

namespace {

struct Titles {
  const char* cn;
  const char* hk;
  const char* en;
};

TabConfig tab(const char* tabId, Titles titles, const ClickEventMessage* track = nullptr) {
  TabConfig t;
  t.defaultTitle = QString::fromUtf8(titles.cn);
  t.titleCn = QString::fromUtf8(titles.cn);
  t.titleHk = QString::fromUtf8(titles.hk);
  t.titleUs = QString::fromUtf8(titles.en);
  t.tabId = QString::fromUtf8(tabId);
  if (track) t.trackInfo = track->toMap();
  return t;
}

QString icon(const char* file) { return QStringLiteral("assets/images/[theme]/") + QLatin1String(file); }

FastEntrance cell(const char* action, const char* route, const char* functionId, const char* iconFile, Titles titles,
                  const ClickEventMessage& track) {
  FastEntrance c;
  c.action = QString::fromUtf8(action);
  c.img = icon(iconFile);
  c.titleCn = QString::fromUtf8(titles.cn);
  c.titleHk = QString::fromUtf8(titles.hk);
  c.titleEn = QString::fromUtf8(titles.en);
  c.trackInfo = track.toMap();
  if (functionId) c.functionId = QString::fromUtf8(functionId);
  if (route) c.route = QString::fromUtf8(route);
  return c;
}

FastEntrance tradeCell(const char* functionId, const char* iconFile, Titles titles, const ClickEventMessage& track) {
  return cell("callFunction", functionId, functionId, iconFile, titles, track);
}

}  // namespace

const QList<TabConfig>& hsStockDetailTabs() {
  static const QList<TabConfig> tabs = {
      tab("handicap", {"盘口", "盤口", "Handicap"}, &ClickEvents::handicap()),
      tab("finance", {"财务", "財務", "Finance"}, &ClickEvents::finance()),
      tab("notice", {"公告", "公告", "Announcement"}, &ClickEvents::notice()),
      tab("news", {"新闻", "新聞", "News"}, &ClickEvents::news()),
      tab("profiles", {"简况", "簡況", "Profile"}, &ClickEvents::profiles()),
  };
  return tabs;
}

const QList<TabConfig>& hkRankListTabs() {
  static const QList<TabConfig> tabs = {
      tab("changeRate", {"涨幅榜", "漲幅榜", "Performer"}),
      tab("fallRate", {"跌幅榜", "跌幅榜", "Fall rate"}),
      tab("amount", {"成交额", "成交額", "Exchange Amount"}),
      tab("turnoverRate", {"换手率", "換手率", "Turnover rate"}),
      tab("min5ChangeRate", {"5分钟涨幅榜", "5分鐘漲幅榜", "5 min Performer"}),
      tab("yearChangeRate", {"年初至今涨幅榜", "年初至今漲幅榜", "Performer since year"}),
  };
  return tabs;
}

const QList<TabConfig>& hsMarketStockTabs() {
  static const QList<TabConfig> tabs = {
      tab("netTurnoverIn", {"净买入榜", "淨買入榜", "net buying"}),
      tab("changeRate", {"涨幅榜", "漲幅榜", "Performer"}),
      tab("fallRate", {"跌幅榜", "跌幅榜", "Fall rate"}),
      tab("turnover", {"成交榜", "成交榜", "deal list"}),
      tab("sharesIncrease", {"增持榜", "增持榜", "stock position"}),
  };
  return tabs;
}

const QList<QList<FastEntrance>>& hkStockFastEntrance() {
  static const QList<QList<FastEntrance>> grid = {{
      cell("callFunction", "all_hk_stock", "all_hk_stock", "market_entry_utils.png", {"全部港股", "全部港股", "All HK Stock"},
           ClickEvents::allHKStocks()),
      cell("jumpRouter", "/quotes/warrants-center", nullptr, "market_entry_warrants.png",
           {"轮证中心", "輪證中心", "card center"}, ClickEvents::lunZhengCenter()),
      cell("jumpRouter", "/quotes/quote-etf", nullptr, "market_entry_etf.png", {"港股ETF", "港股ETF", "hk ETF"},
           ClickEvents::hkETF()),
      cell("jumpRouter", "/main2/derivative", nullptr, "market_entry_warrants_statistics.png",
           {"轮证统计", "輪證統計", "card statistics"}, ClickEvents::lunZhengStatistics()),
  }};
  return grid;
}

const QList<QList<FastEntrance>>& tradeFastEntrance() {
  static const QList<QList<FastEntrance>> grid = {
      {
          tradeCell("trade_ksjy", "trade_entry_ksjy.png", {"快速交易", "快速交易", "Fast Trade"}, ClickEvents::fastTrade()),
          tradeCell("trade_xgzx", "trade_entry_xgrg.png", {"新股中心", "新股中心", "IPO"}, ClickEvents::ipoCenter()),
          tradeCell("trade_tck", "trade_entry_tck.png", {"提存款", "提存款", "Deposit"}, ClickEvents::storeCash()),
          tradeCell("trade_edda", "trade_entry_edda.png", {"eDDA", "eDDA", "eDDA"}, ClickEvents::pickUpCash()),
      },
      {
          tradeCell("trade_jrdd", "trade_entry_jrdd.png", {"今日订单", "今日訂單", "Today Orders"},
                    ClickEvents::todayOrdersQuick()),
          tradeCell("trade_ckhl", "trade_entry_ckhl.png", {"参考汇率", "參考匯率", "Exchange Rate"},
                    ClickEvents::referenceExchangeRate()),
          tradeCell("trade_lsdd", "trade_entry_more.png", {"历史订单", "歷史訂單", "History Orders"},
                    ClickEvents::historyOrders()),
          tradeCell("trade_gd", "trade_entry_gdgn.png", {"更多", "更多功能", "More"}, ClickEvents::more()),
      },
  };
  return grid;
}

const QList<QList<FastEntrance>>& profileFastEntrance() {
  static const QList<QList<FastEntrance>> grid = {{
      cell("callFunction", nullptr, "profile_activity_center", "profile_entry_events.png",
           {"活动中心", "活動中心", "Activity Center"}, ClickEvents::promotionCenter()),
      cell("jumpRouter", "/quotes/right-market", nullptr, "profile_entry_market.png", {"我的行情", "我的行情", "My Market"},
           ClickEvents::myMarket()),
      cell("jumpRouter", "/main/online-service", nullptr, "profile_entry_online.png",
           {"在线客服", "在線客服", "Online Service"}, ClickEvents::onLineService()),
      cell("callFunction", nullptr, "profile_invite_register", "profile_entry_invite.png",
           {"在线开户", "在線開戶", "Create Account"}, ClickEvents::inviteRegister()),
  }};
  return grid;
}

}  // namespace qorvi::providers::default_app_config
