#include "app/config/statistic/click_events.h"

#include "app/config/route_paths.h"
#include "app/config/statistic/event_description.h"

#include <iterator>

namespace qorvi::config::statistic {

using namespace Qt::StringLiterals;

namespace {

const std::vector<EventRow>& clickEventsTable() {
  static const std::vector<EventRow> rows = {
      {"capitalFlowFunction", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"资金流水"_qs, u"capitalFlowFunction"_qs},
      {"referenceExchangeRate", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"参考汇率"_qs, u"referenceExchangeRate"_qs},
      {"historyOrders", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"历史订单"_qs, u"historyOrders"_qs},
      {"todayOrdersQuick", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"今日订单"_qs, u"todayOrders"_qs},
      {"todayOrders", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"今日订单"_qs, u"todayOrders"_qs},
      {"fastTrade", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"快速交易"_qs, u"fastTrade"_qs},
      {"myPositions", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"我的持仓"_qs, u"myPositions"_qs},
      {"pickUpCash", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"提取资金"_qs, u"pickUpCash"_qs},
      {"storeCash", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"存入资金"_qs, u"storeCash"_qs},
      {"more", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"更多"_qs, u"more"_qs},
      {"ipoCenter", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"新股中心"_qs, u"ipoCenter"_qs},
      {"mystatement", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"我的结单"_qs, u"mystatement"_qs},
      {"crpQ", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"CRPQ"_qs, u"crpQ"_qs},
      {"referenceGreyMarket", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"暗盘交易"_qs, u"referenceGreyMarket"_qs},
      {"rollovers", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"转仓记录"_qs, u"rollovers"_qs},
      {"viewPrivacyOfApplyTradeAccount", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"查看协议_开设账户"_qs, u"viewPrivacyOfApplyTradeAccount"_qs},
      {"applyTradeAccount", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"立即开户_交易Tab"_qs, u"applyTradeAccount"_qs},
      {"switchTradeAccount", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "trade_tab"), u"切换账户"_qs, u"switchTradeAccount"_qs},
      {"profileSetting", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"设置"_qs, u"profileSetting"_qs},
      {"changeTheme", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"更换主题"_qs, u"changeTheme"_qs},
      {"getSmsCode", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"下一步「发送短信」"_qs, u"getSmsCode"_qs},
      {"updateAvatar", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"更新头像"_qs, u"updateAvatar"_qs},
      {"logout", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"退出登录"_qs, u"logout"_qs},
      {"updateNickName", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"更新昵称"_qs, u"updateNickName"_qs},
      {"addAccount", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"添加账户"_qs, u"addAccount"_qs},
      {"focusOfficialAccounts", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"关注公众号"_qs, u"focusOfficialAccounts"_qs},
      {"contactUs", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"联系我们"_qs, u"contactUs"_qs},
      {"screenAlwaysAwake", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"屏幕常亮"_qs, u"screenAlwaysAwake"_qs},
      {"messageCenter", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"消息中心"_qs, u"messageCenter"_qs},
      {"registerSuc", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"注册成功"_qs, u"registerSuc"_qs},
      {"viewPolicy", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"查看协议"_qs, u"viewPolicy"_qs},
      {"logOff", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"注销用户"_qs, u"logOff"_qs},
      {"inviteRegister", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"在线开户_个人中心Banner"_qs, u"inviteRegister"_qs},
      {"onLineService", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"在线客服"_qs, u"onLineService"_qs},
      {"myMarket", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"我的行情"_qs, u"myMarket"_qs},
      {"promotionCenter", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"活动中心"_qs, u"promotionCenter"_qs},
      {"profileInfo", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"个人信息"_qs, u"profileInfo"_qs},
      {"aboutUs", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"关于我们"_qs, u"aboutUs"_qs},
      {"switchLanguage", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"切换语言"_qs, u"switchLanguage"_qs},
      {"upAndDownColorGreenUp", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"涨跌颜色_绿涨"_qs, u"upAndDownColorGreenUp"_qs},
      {"upAndDownColorRedUp", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "profile_tab"), u"涨跌颜色_红涨"_qs, u"upAndDownColorRedUp"_qs},
      {"hkMarketTab", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "quote_tab_market"), u"港股"_qs, u"hkMarketTab"_qs},
      {"hsMarketTab", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "quote_tab_market"), u"沪深"_qs, u"hsMarketTab"_qs},
      {"usMarketTab", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "quote_tab_market"), u"美股"_qs, u"usMarketTab"_qs},
      {"lunZhengStatistics", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "quote_tab_market"), u"轮证统计"_qs, u"usMarketTab"_qs},
      {"hkETF", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "quote_tab_market"), u"港股ETF"_qs, u"hkETF"_qs},
      {"lunZhengCenter", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "quote_tab_market"), u"轮证中心"_qs, u"lunZhengCenter"_qs},
      {"allHKStocks", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "quote_tab_market"), u"全部港股"_qs, u"allHKStocks"_qs},
      {"twentyFourSeven", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "quote_tab_zi_xun"), u"7X24"_qs, u"twentyFourSeven"_qs},
      {"watchList", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "quote_tab_zi_xun"), u"自选"_qs, u"watchList"_qs},
      {"hkMarket", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "quote_tab_zi_xun"), u"港股"_qs, u"hkMarket"_qs},
      {"usMarket", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "quote_tab_zi_xun"), u"美股"_qs, u"usMarket"_qs},
      {"hsMarket", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "quote_tab_zi_xun"), u"沪深"_qs, u"twentyFourSeven"_qs},
      {"ipo", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "quote_tab_zi_xun"), u"新股"_qs, u"ipo"_qs},
      {"RND", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "quote_tab_zi_xun"), u"研报"_qs, u"RND"_qs},
      {"expandQuote", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "stock_detail"), u"扩展情行"_qs, u"expandQuote"_qs},
      {"profiles", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "stock_detail"), u"简况"_qs, u"profiles"_qs},
      {"news", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "stock_detail"), u"新闻"_qs, u"news"_qs},
      {"notice", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "stock_detail"), u"公告"_qs, u"notice"_qs},
      {"finance", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "stock_detail"), u"财务"_qs, u"finance"_qs},
      {"handicap", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "stock_detail"), u"盘口"_qs, u"handicap"_qs},
      {"orderAction", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "stock_detail"), u"订单"_qs, u"orderAction"_qs},
      {"positionAction", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "stock_detail"), u"持仓"_qs, u"positionAction"_qs},
      {"profitOfSingleStock", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "stock_detail"), u"每股营收"_qs, u"profitOfSingleStock"_qs},
      {"cashOfSingleStock", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "stock_detail"), u"每股现金流"_qs, u"cashOfSingleStock"_qs},
      {"assetOfSingleStock", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "stock_detail"), u"每股净资产"_qs, u"assetOfSingleStock"_qs},
      {"eps", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "stock_detail"), u"EPS"_qs, u"eps"_qs},
      {"pb", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "stock_detail"), u"PB"_qs, u"PB"_qs},
      {"pe", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "stock_detail"), u"PE"_qs, u"PE"_qs},
      {"roa", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "stock_detail"), u"ROA"_qs, u"roa"_qs},
      {"roe", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "stock_detail"), u"ROE"_qs, u"roe"_qs},
      {"investAction", EventKind::parametrised, routePage(route_paths::kMain, route_paths::kHome, "stock_detail"), u"定投"_qs, u"investAction"_qs},
      {"timeSharingKline", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "kLine_stock_detail"), u"分时"_qs, u"timeSharingKline"_qs},
      {"fiveDayKline", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "kLine_stock_detail"), u"5日"_qs, u"fiveDayKline"_qs},
      {"dayKline", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "kLine_stock_detail"), u"日K"_qs, u"dayKline"_qs},
      {"weekKline", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "kLine_stock_detail"), u"周K"_qs, u"weekKline"_qs},
      {"monthKline", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "kLine_stock_detail"), u"月K"_qs, u"monthKline"_qs},
      {"quarterKLine", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "kLine_stock_detail"), u"季K"_qs, u"quarterKLine"_qs},
      {"yearKline", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "kLine_stock_detail"), u"年K"_qs, u"yearKline"_qs},
      {"minuteKline", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "kLine_stock_detail"), u"分钟"_qs, u"minuteKline"_qs},
      {"getMoreWarrantFilter", EventKind::fixed, routePage(route_paths::kMain2, route_paths::kHome, "_warrant"), u"轮证-> 更多筛选条件"_qs, u"getMoreWarrantFilter"_qs},
      {"sortWatchListOnLandScape", EventKind::parametrised, routePage(route_paths::kMain, route_paths::kHome, "watchlist_tab"), u"自选排序"_qs, u"sortWatchListOnLandScape"_qs},
      {"addWatchListOnRecommend", EventKind::operation, routePage(route_paths::kMain, route_paths::kHome, "watchlist_tab"), u"添加自选"_qs, u"addWatchListOnRecommend"_qs},
      {"goToAddWatchList", EventKind::operation, routePage(route_paths::kMain, route_paths::kHome, "watchlist_tab"), u"去添加自选"_qs, u"goToAddWatchList"_qs},
      {"toggleMiniChartOnLandScape", EventKind::parametrised, routePage(route_paths::kWatchlist, route_paths::kWatchlistLandscape, "watchlist_tab"), u"切换分时图展示"_qs, u"toggleMiniChartOnLandScape"_qs},
      {"switchWatchListGroupOnLandScape", EventKind::parametrised, routePage(route_paths::kWatchlist, route_paths::kWatchlistLandscape, "watchlist_tab"), u"切换分组"_qs, u"switchWatchListGroupOnLandScape"_qs},
      {"removeWatchListOnManage", EventKind::parametrised, routePage(route_paths::kWatchlist, route_paths::kWatchlistGroupManage, "watchlist_tab"), u"删除自选"_qs, u"removeWatchListOnManage"_qs},
      {"moveWatchListOnManage", EventKind::parametrised, routePage(route_paths::kWatchlist, route_paths::kWatchlistGroupManage, "watchlist_tab"), u"移动股票"_qs, u"moveWatchListOnManage"_qs},
      {"copyWatchListOnManage", EventKind::parametrised, routePage(route_paths::kWatchlist, route_paths::kWatchlistGroupManage, "watchlist_tab"), u"复制股票"_qs, u"copyWatchListOnManage"_qs},
      {"saveWatchListOrder", EventKind::operation, routePage(route_paths::kWatchlist, route_paths::kWatchlistGroupManage, "watchlist_tab"), u"保存分组股票排序"_qs, u"saveWatchListOrder"_qs},
      {"proxySetting", EventKind::parametrised, routePage(route_paths::kMain, route_paths::kHome, "proxy_settings"), u"代理设置"_qs, u"proxySettings"_qs},
      {"proxySettingEnsure", EventKind::parametrised, routePage(route_paths::kMain, route_paths::kHome, "proxy_settings_ensure"), u"代理设置确定"_qs, u"proxySettingsEnsure"_qs},
      {"proxySettingCancel", EventKind::operation, routePage(route_paths::kMain, route_paths::kHome, "proxy_settings_cancel"), u"代理设置取消"_qs, u"proxySettingsCancel"_qs},
      {"rolloverDirectionSelect", EventKind::fixed, routePage(route_paths::kMain, route_paths::kHome, "rollover_page"), u"类型选择"_qs, u"rolloverDirectionSelect"_qs},
      {"marketTypeSelect", EventKind::fixed, routePage(route_paths::kMain, route_paths::kHome, "rollover_page"), u"市场选择"_qs, u"marketTypeSelect"_qs},
      {"toCrpq", EventKind::fixed, routePage(route_paths::kMain, route_paths::kHome, ""), u"crpq弹窗去评测"_qs, u"crpq弹窗去评测"_qs},
      {"crpqPopIgnore", EventKind::fixed, routePage(route_paths::kMain, route_paths::kHome, ""), u"crpq弹窗略过"_qs, u"crpq弹窗略过"_qs},
      {"loginTradeAccount", EventKind::fixed, u"main"_qs, u"证券账户登录"_qs, u"loginTradeAccount"_qs},
      {"logoutTradeAccount", EventKind::fixed, u"main/sideBar"_qs, u"证券账户登出"_qs, u"logoutTradeAccount"_qs},
  };
  return rows;
}

const EventRow& clickEventsRow(const char* member) { return findRow(clickEventsTable(), member); }

}  // namespace

std::span<const EventRow> ClickEvents::rows() { return clickEventsTable(); }

const ClickEventMessage& ClickEvents::capitalFlowFunction() {
  static const ClickEventMessage event = clickEventsRow("capitalFlowFunction").event();
  return event;
}

const ClickEventMessage& ClickEvents::referenceExchangeRate() {
  static const ClickEventMessage event = clickEventsRow("referenceExchangeRate").event();
  return event;
}

const ClickEventMessage& ClickEvents::historyOrders() {
  static const ClickEventMessage event = clickEventsRow("historyOrders").event();
  return event;
}

const ClickEventMessage& ClickEvents::todayOrdersQuick() {
  static const ClickEventMessage event = clickEventsRow("todayOrdersQuick").event();
  return event;
}

const ClickEventMessage& ClickEvents::todayOrders() {
  static const ClickEventMessage event = clickEventsRow("todayOrders").event();
  return event;
}

const ClickEventMessage& ClickEvents::fastTrade() {
  static const ClickEventMessage event = clickEventsRow("fastTrade").event();
  return event;
}

const ClickEventMessage& ClickEvents::myPositions() {
  static const ClickEventMessage event = clickEventsRow("myPositions").event();
  return event;
}

const ClickEventMessage& ClickEvents::pickUpCash() {
  static const ClickEventMessage event = clickEventsRow("pickUpCash").event();
  return event;
}

const ClickEventMessage& ClickEvents::storeCash() {
  static const ClickEventMessage event = clickEventsRow("storeCash").event();
  return event;
}

const ClickEventMessage& ClickEvents::more() {
  static const ClickEventMessage event = clickEventsRow("more").event();
  return event;
}

const ClickEventMessage& ClickEvents::ipoCenter() {
  static const ClickEventMessage event = clickEventsRow("ipoCenter").event();
  return event;
}

const ClickEventMessage& ClickEvents::mystatement() {
  static const ClickEventMessage event = clickEventsRow("mystatement").event();
  return event;
}

const ClickEventMessage& ClickEvents::crpQ() {
  static const ClickEventMessage event = clickEventsRow("crpQ").event();
  return event;
}

const ClickEventMessage& ClickEvents::referenceGreyMarket() {
  static const ClickEventMessage event = clickEventsRow("referenceGreyMarket").event();
  return event;
}

const ClickEventMessage& ClickEvents::rollovers() {
  static const ClickEventMessage event = clickEventsRow("rollovers").event();
  return event;
}

const ClickEventMessage& ClickEvents::viewPrivacyOfApplyTradeAccount() {
  static const ClickEventMessage event = clickEventsRow("viewPrivacyOfApplyTradeAccount").event();
  return event;
}

const ClickEventMessage& ClickEvents::applyTradeAccount() {
  static const ClickEventMessage event = clickEventsRow("applyTradeAccount").event();
  return event;
}

const ClickEventMessage& ClickEvents::switchTradeAccount() {
  static const ClickEventMessage event = clickEventsRow("switchTradeAccount").event();
  return event;
}

const ClickEventMessage& ClickEvents::profileSetting() {
  static const ClickEventMessage event = clickEventsRow("profileSetting").event();
  return event;
}

const ClickEventMessage& ClickEvents::changeTheme() {
  static const ClickEventMessage event = clickEventsRow("changeTheme").event();
  return event;
}

const ClickEventMessage& ClickEvents::getSmsCode() {
  static const ClickEventMessage event = clickEventsRow("getSmsCode").event();
  return event;
}

const ClickEventMessage& ClickEvents::updateAvatar() {
  static const ClickEventMessage event = clickEventsRow("updateAvatar").event();
  return event;
}

const ClickEventMessage& ClickEvents::logout() {
  static const ClickEventMessage event = clickEventsRow("logout").event();
  return event;
}

const ClickEventMessage& ClickEvents::updateNickName() {
  static const ClickEventMessage event = clickEventsRow("updateNickName").event();
  return event;
}

const ClickEventMessage& ClickEvents::addAccount() {
  static const ClickEventMessage event = clickEventsRow("addAccount").event();
  return event;
}

const ClickEventMessage& ClickEvents::focusOfficialAccounts() {
  static const ClickEventMessage event = clickEventsRow("focusOfficialAccounts").event();
  return event;
}

const ClickEventMessage& ClickEvents::contactUs() {
  static const ClickEventMessage event = clickEventsRow("contactUs").event();
  return event;
}

const ClickEventMessage& ClickEvents::screenAlwaysAwake() {
  static const ClickEventMessage event = clickEventsRow("screenAlwaysAwake").event();
  return event;
}

const ClickEventMessage& ClickEvents::messageCenter() {
  static const ClickEventMessage event = clickEventsRow("messageCenter").event();
  return event;
}

const ClickEventMessage& ClickEvents::registerSuc() {
  static const ClickEventMessage event = clickEventsRow("registerSuc").event();
  return event;
}

const ClickEventMessage& ClickEvents::viewPolicy() {
  static const ClickEventMessage event = clickEventsRow("viewPolicy").event();
  return event;
}

const ClickEventMessage& ClickEvents::logOff() {
  static const ClickEventMessage event = clickEventsRow("logOff").event();
  return event;
}

const ClickEventMessage& ClickEvents::inviteRegister() {
  static const ClickEventMessage event = clickEventsRow("inviteRegister").event();
  return event;
}

const ClickEventMessage& ClickEvents::onLineService() {
  static const ClickEventMessage event = clickEventsRow("onLineService").event();
  return event;
}

const ClickEventMessage& ClickEvents::myMarket() {
  static const ClickEventMessage event = clickEventsRow("myMarket").event();
  return event;
}

const ClickEventMessage& ClickEvents::promotionCenter() {
  static const ClickEventMessage event = clickEventsRow("promotionCenter").event();
  return event;
}

const ClickEventMessage& ClickEvents::profileInfo() {
  static const ClickEventMessage event = clickEventsRow("profileInfo").event();
  return event;
}

const ClickEventMessage& ClickEvents::aboutUs() {
  static const ClickEventMessage event = clickEventsRow("aboutUs").event();
  return event;
}

const ClickEventMessage& ClickEvents::switchLanguage() {
  static const ClickEventMessage event = clickEventsRow("switchLanguage").event();
  return event;
}

const ClickEventMessage& ClickEvents::upAndDownColorGreenUp() {
  static const ClickEventMessage event = clickEventsRow("upAndDownColorGreenUp").event();
  return event;
}

const ClickEventMessage& ClickEvents::upAndDownColorRedUp() {
  static const ClickEventMessage event = clickEventsRow("upAndDownColorRedUp").event();
  return event;
}

const ClickEventMessage& ClickEvents::hkMarketTab() {
  static const ClickEventMessage event = clickEventsRow("hkMarketTab").event();
  return event;
}

const ClickEventMessage& ClickEvents::hsMarketTab() {
  static const ClickEventMessage event = clickEventsRow("hsMarketTab").event();
  return event;
}

const ClickEventMessage& ClickEvents::usMarketTab() {
  static const ClickEventMessage event = clickEventsRow("usMarketTab").event();
  return event;
}

const ClickEventMessage& ClickEvents::lunZhengStatistics() {
  static const ClickEventMessage event = clickEventsRow("lunZhengStatistics").event();
  return event;
}

const ClickEventMessage& ClickEvents::hkETF() {
  static const ClickEventMessage event = clickEventsRow("hkETF").event();
  return event;
}

const ClickEventMessage& ClickEvents::lunZhengCenter() {
  static const ClickEventMessage event = clickEventsRow("lunZhengCenter").event();
  return event;
}

const ClickEventMessage& ClickEvents::allHKStocks() {
  static const ClickEventMessage event = clickEventsRow("allHKStocks").event();
  return event;
}

const ClickEventMessage& ClickEvents::twentyFourSeven() {
  static const ClickEventMessage event = clickEventsRow("twentyFourSeven").event();
  return event;
}

const ClickEventMessage& ClickEvents::watchList() {
  static const ClickEventMessage event = clickEventsRow("watchList").event();
  return event;
}

const ClickEventMessage& ClickEvents::hkMarket() {
  static const ClickEventMessage event = clickEventsRow("hkMarket").event();
  return event;
}

const ClickEventMessage& ClickEvents::usMarket() {
  static const ClickEventMessage event = clickEventsRow("usMarket").event();
  return event;
}

const ClickEventMessage& ClickEvents::hsMarket() {
  static const ClickEventMessage event = clickEventsRow("hsMarket").event();
  return event;
}

const ClickEventMessage& ClickEvents::ipo() {
  static const ClickEventMessage event = clickEventsRow("ipo").event();
  return event;
}

const ClickEventMessage& ClickEvents::RND() {
  static const ClickEventMessage event = clickEventsRow("RND").event();
  return event;
}

const ClickEventMessage& ClickEvents::expandQuote() {
  static const ClickEventMessage event = clickEventsRow("expandQuote").event();
  return event;
}

const ClickEventMessage& ClickEvents::profiles() {
  static const ClickEventMessage event = clickEventsRow("profiles").event();
  return event;
}

const ClickEventMessage& ClickEvents::news() {
  static const ClickEventMessage event = clickEventsRow("news").event();
  return event;
}

const ClickEventMessage& ClickEvents::notice() {
  static const ClickEventMessage event = clickEventsRow("notice").event();
  return event;
}

const ClickEventMessage& ClickEvents::finance() {
  static const ClickEventMessage event = clickEventsRow("finance").event();
  return event;
}

const ClickEventMessage& ClickEvents::handicap() {
  static const ClickEventMessage event = clickEventsRow("handicap").event();
  return event;
}

const ClickEventMessage& ClickEvents::orderAction() {
  static const ClickEventMessage event = clickEventsRow("orderAction").event();
  return event;
}

const ClickEventMessage& ClickEvents::positionAction() {
  static const ClickEventMessage event = clickEventsRow("positionAction").event();
  return event;
}

const ClickEventMessage& ClickEvents::profitOfSingleStock() {
  static const ClickEventMessage event = clickEventsRow("profitOfSingleStock").event();
  return event;
}

const ClickEventMessage& ClickEvents::cashOfSingleStock() {
  static const ClickEventMessage event = clickEventsRow("cashOfSingleStock").event();
  return event;
}

const ClickEventMessage& ClickEvents::assetOfSingleStock() {
  static const ClickEventMessage event = clickEventsRow("assetOfSingleStock").event();
  return event;
}

const ClickEventMessage& ClickEvents::eps() {
  static const ClickEventMessage event = clickEventsRow("eps").event();
  return event;
}

const ClickEventMessage& ClickEvents::pb() {
  static const ClickEventMessage event = clickEventsRow("pb").event();
  return event;
}

const ClickEventMessage& ClickEvents::pe() {
  static const ClickEventMessage event = clickEventsRow("pe").event();
  return event;
}

const ClickEventMessage& ClickEvents::roa() {
  static const ClickEventMessage event = clickEventsRow("roa").event();
  return event;
}

const ClickEventMessage& ClickEvents::roe() {
  static const ClickEventMessage event = clickEventsRow("roe").event();
  return event;
}

ClickEventMessage ClickEvents::investAction(const QString& assetId) {
  return clickEventsRow("investAction").event(std::nullopt, Json{{"assetId", json::str(assetId)}});
}

const ClickEventMessage& ClickEvents::timeSharingKline() {
  static const ClickEventMessage event = clickEventsRow("timeSharingKline").event();
  return event;
}

const ClickEventMessage& ClickEvents::fiveDayKline() {
  static const ClickEventMessage event = clickEventsRow("fiveDayKline").event();
  return event;
}

const ClickEventMessage& ClickEvents::dayKline() {
  static const ClickEventMessage event = clickEventsRow("dayKline").event();
  return event;
}

const ClickEventMessage& ClickEvents::weekKline() {
  static const ClickEventMessage event = clickEventsRow("weekKline").event();
  return event;
}

const ClickEventMessage& ClickEvents::monthKline() {
  static const ClickEventMessage event = clickEventsRow("monthKline").event();
  return event;
}

const ClickEventMessage& ClickEvents::quarterKLine() {
  static const ClickEventMessage event = clickEventsRow("quarterKLine").event();
  return event;
}

const ClickEventMessage& ClickEvents::yearKline() {
  static const ClickEventMessage event = clickEventsRow("yearKline").event();
  return event;
}

const ClickEventMessage& ClickEvents::minuteKline() {
  static const ClickEventMessage event = clickEventsRow("minuteKline").event();
  return event;
}

const ClickEventMessage& ClickEvents::getMoreWarrantFilter() {
  static const ClickEventMessage event = clickEventsRow("getMoreWarrantFilter").event();
  return event;
}

ClickEventMessage ClickEvents::sortWatchListOnLandScape(const QString& text) {
  return clickEventsRow("sortWatchListOnLandScape").event(text);
}

ClickEventMessage ClickEvents::addWatchListOnRecommend() { return clickEventsRow("addWatchListOnRecommend").event(); }

ClickEventMessage ClickEvents::goToAddWatchList() { return clickEventsRow("goToAddWatchList").event(); }

ClickEventMessage ClickEvents::toggleMiniChartOnLandScape(bool value) {
  return clickEventsRow("toggleMiniChartOnLandScape").event(desc::boolText(value, "true", "false"));
}

ClickEventMessage ClickEvents::switchWatchListGroupOnLandScape(qint64 groupId) {
  return clickEventsRow("switchWatchListGroupOnLandScape").event(QString::number(groupId));
}

ClickEventMessage ClickEvents::removeWatchListOnManage(qint64 groupId, const QStringList& assetIds) {
  return clickEventsRow("removeWatchListOnManage").event(u"group:"_qs + QString::number(groupId) + u"  assetIds:"_qs + desc::listText(assetIds));
}

ClickEventMessage ClickEvents::moveWatchListOnManage(std::optional<qint64> groupId, const QStringList& assetIds) {
  return clickEventsRow("moveWatchListOnManage").event(u"sourceGroup:"_qs + (groupId ? QString::number(*groupId) : u"null"_qs) + u"  assetIds:"_qs + desc::listText(assetIds));
}

ClickEventMessage ClickEvents::copyWatchListOnManage(qint64 groupId, const QStringList& assetIds) {
  return clickEventsRow("copyWatchListOnManage").event(u"sourceGroup:"_qs + QString::number(groupId) + u"  assetIds:"_qs + desc::listText(assetIds));
}

ClickEventMessage ClickEvents::saveWatchListOrder() { return clickEventsRow("saveWatchListOrder").event(); }

ClickEventMessage ClickEvents::proxySetting(const QString& text) {
  return clickEventsRow("proxySetting").event(text);
}

ClickEventMessage ClickEvents::proxySettingEnsure(bool autoConnect, int typeIndex, const QString& address, const QString& port, const QString& username) {
  return clickEventsRow("proxySettingEnsure").event(desc::mapText({{u"autoConnect"_qs, desc::boolText(autoConnect, "true", "false")}, {u"type"_qs, QString::number(typeIndex)}, {u"address"_qs, address}, {u"port"_qs, port}, {u"username"_qs, username}}));
}

ClickEventMessage ClickEvents::proxySettingCancel() { return clickEventsRow("proxySettingCancel").event(); }

const ClickEventMessage& ClickEvents::rolloverDirectionSelect() {
  static const ClickEventMessage event = clickEventsRow("rolloverDirectionSelect").event();
  return event;
}

const ClickEventMessage& ClickEvents::marketTypeSelect() {
  static const ClickEventMessage event = clickEventsRow("marketTypeSelect").event();
  return event;
}

const ClickEventMessage& ClickEvents::toCrpq() {
  static const ClickEventMessage event = clickEventsRow("toCrpq").event();
  return event;
}

const ClickEventMessage& ClickEvents::crpqPopIgnore() {
  static const ClickEventMessage event = clickEventsRow("crpqPopIgnore").event();
  return event;
}

const ClickEventMessage& ClickEvents::loginTradeAccount() {
  static const ClickEventMessage event = clickEventsRow("loginTradeAccount").event();
  return event;
}

const ClickEventMessage& ClickEvents::logoutTradeAccount() {
  static const ClickEventMessage event = clickEventsRow("logoutTradeAccount").event();
  return event;
}

const ClickEventMessage* ClickEvents::marketTabAt(int position) {
  switch (position) {
    case 0: return &hkMarketTab();
    case 1: return &hsMarketTab();
    case 2: return &usMarketTab();
    default: return nullptr;
  }
}

const ClickEventMessage* ClickEvents::homepageTabAt(int position) {
  switch (position) {
    case 0: return &twentyFourSeven();
    case 1: return &watchList();
    case 2: return &hkMarket();
    case 3: return &usMarket();
    case 4: return &hsMarket();
    case 5: return &ipo();
    case 6: return &RND();
    default: return nullptr;
  }
}

}  // namespace qorvi::config::statistic
