#include "app/config/statistic/self_select_tab_event.h"

#include "app/config/route_paths.h"
#include "app/config/statistic/event_description.h"

#include <iterator>

namespace qorvi::config::statistic {

using namespace Qt::StringLiterals;

namespace {

const std::vector<EventRow>& selfSelectTabEventTable() {
  static const std::vector<EventRow> rows = {
      {"clickMenuDeleteSelfSelect", EventKind::parametrised, u"main/self_select"_qs, u"点击右键菜单删除自选"_qs, u"clickMenuDeleteSelfSelect"_qs},
      {"clickFundRedeem", EventKind::parametrised, u"main/self_select"_qs, u"点击右键菜单基金赎回"_qs, u"clickFundRedeem"_qs},
      {"clickFundPurchase", EventKind::parametrised, u"main/self_select"_qs, u"点击右键菜单基金申购"_qs, u"clickFundPurchase"_qs},
      {"clickMenuShowSymbolDetail", EventKind::parametrised, u"main/self_select"_qs, u"点击右键菜单查看报价"_qs, u"clickMenuShowSymbolDetail"_qs},
      {"clickMenuQuickDeal", EventKind::parametrised, u"main/self_select"_qs, u"点击右键菜单快捷交易"_qs, u"clickMenuQuickDeal"_qs},
      {"clickIndustryInfo", EventKind::fixed, u"main/self_select"_qs, u"点击所属行业"_qs, u"clickIndustryInfo"_qs},
      {"refreshSelfSelectList", EventKind::fixed, u"main/self_select"_qs, u"刷新自选分组列表"_qs, u"refreshSelfSelectList"_qs},
      {"toggleMiniKline", EventKind::parametrised, u"main/self_select"_qs, u"自选列表迷你分时开发"_qs, u"toggleMiniKline"_qs},
      {"clickHandicapTickTrade", EventKind::fixed, u"main/self_select"_qs, u"点击盘口逐笔明细"_qs, u"clickHandicapTickTrade"_qs},
      {"clickStockDetailProfileMore", EventKind::parametrised, u"main/self_select"_qs, u"点击简况查看更多"_qs, u"clickStockDetailProfileMore"_qs},
      {"clickHandicapFundFlow", EventKind::fixed, u"main/self_select"_qs, u"点击盘口资金流向查看更多"_qs, u"clickHandicapFundFlow"_qs},
      {"clickBottomBarArea", EventKind::parametrised, u"main/self_select"_qs, u"点击底部栏市场"_qs, u"clickBottomBarArea"_qs},
      {"clickFinanceBaobiao", EventKind::parametrised, u"main/self_select"_qs, u"点击盘口基本报表切换"_qs, u"clickFinanceBaobiao"_qs},
      {"clickBottomBarTimeArea", EventKind::parametrised, u"main/self_select"_qs, u"点击底部栏时间区域"_qs, u"clickBottomBarTimeArea"_qs},
      {"clickStockDetailTab", EventKind::parametrised, u"main/self_select"_qs, u"点击股票详情tab切换"_qs, u"clickStockDetailTab"_qs},
      {"selfSelectListSort", EventKind::parametrised, u"main/self_select"_qs, u"自选列表排序"_qs, u"selfSelectListSort"_qs},
      {"clickNewsNoticeTab", EventKind::parametrised, u"main"_qs, u"点击资金流向，新闻，公告tab切换"_qs, u"clickNewsNoticeTab"_qs},
      {"clickRightFold", EventKind::fixed, u"main"_qs, u"点击右侧展开控件"_qs, u"clickRightFold"_qs},
      {"clickKlineFullScreen", EventKind::fixed, u"main"_qs, u"点击k线全屏展示"_qs, u"clickKlineFullScreen"_qs},
      {"clickLeftFold", EventKind::fixed, u"main"_qs, u"点击左侧展开控件"_qs, u"clickLeftFold"_qs},
      {"clickFundFlowsDetails", EventKind::fixed, u"main"_qs, u"点击资金流向查看明细"_qs, u"clickFundFlowsDetails"_qs},
      {"clickKlineDisplay", EventKind::parametrised, u"main"_qs, u"点击k线线型"_qs, u"clickKlineDisplay"_qs},
      {"clickKlineZoom", EventKind::parametrised, u"main"_qs, u"点击k线缩放"_qs, u"clickKlineZoom"_qs},
      {"clickGroupManagerAddGroup", EventKind::fixed, u"group_manager"_qs, u"点击添加分组"_qs, u"clickGroupManagerAddGroup"_qs},
      {"clickGroupManagerDeleteGroup", EventKind::fixed, u"group_manager"_qs, u"点击删除分组"_qs, u"clickGroupManagerDeleteGroup"_qs},
      {"changeUsername", EventKind::fixed, u"main/settings"_qs, u"修改用户名"_qs, u"changeUsername"_qs},
      {"upDownColorSetting", EventKind::parametrised, u"main/settings"_qs, u"涨跌色设置"_qs, u"upDownColorSetting"_qs},
      {"langSetting", EventKind::parametrised, u"main/settings"_qs, u"语言设置"_qs, u"langSetting"_qs},
      {"themeSetting", EventKind::parametrised, u"main/settings"_qs, u"皮肤设置"_qs, u"themeSetting"_qs},
      {"logoffUser", EventKind::fixed, u"main/settings"_qs, u"注销注册户"_qs, u"logoffUser"_qs},
      {"watchlistAutoSortSetting", EventKind::parametrised, u"main/settings"_qs, u"智能排序"_qs, u"watchlistAutoSortSetting"_qs},
      {"watchlistPriceDisplaySetting", EventKind::parametrised, u"main/settings"_qs, u"自选矩形色块设置"_qs, u"watchlistPriceDisplaySetting"_qs},
      {"watchlistTagHiddenSetting", EventKind::parametrised, u"main/settings"_qs, u"显示持仓标识"_qs, u"watchlistTagHiddenSetting"_qs},
      {"clickStockDetailSell", EventKind::fixed, u"main/stock_detail"_qs, u"卖"_qs, u"clickStockDetailSell"_qs},
      {"clickStockDetailBuy", EventKind::fixed, u"main/stock_detail"_qs, u"买"_qs, u"clickStockDetailBuy"_qs},
  };
  return rows;
}

const EventRow& selfSelectTabEventRow(const char* member) { return findRow(selfSelectTabEventTable(), member); }

}  // namespace

std::span<const EventRow> SelfSelectTabEvent::rows() { return selfSelectTabEventTable(); }

ClickEventMessage SelfSelectTabEvent::clickMenuDeleteSelfSelect(const QString& assetId) {
  return selfSelectTabEventRow("clickMenuDeleteSelfSelect").event(assetId);
}

ClickEventMessage SelfSelectTabEvent::clickFundRedeem(const QString& isin) {
  return selfSelectTabEventRow("clickFundRedeem").event(isin);
}

ClickEventMessage SelfSelectTabEvent::clickFundPurchase(const QString& isin) {
  return selfSelectTabEventRow("clickFundPurchase").event(isin);
}

ClickEventMessage SelfSelectTabEvent::clickMenuShowSymbolDetail(const QString& symbol) {
  return selfSelectTabEventRow("clickMenuShowSymbolDetail").event(symbol);
}

ClickEventMessage SelfSelectTabEvent::clickMenuQuickDeal(const QString& symbol) {
  return selfSelectTabEventRow("clickMenuQuickDeal").event(symbol);
}

const ClickEventMessage& SelfSelectTabEvent::clickIndustryInfo() {
  static const ClickEventMessage event = selfSelectTabEventRow("clickIndustryInfo").event();
  return event;
}

const ClickEventMessage& SelfSelectTabEvent::refreshSelfSelectList() {
  static const ClickEventMessage event = selfSelectTabEventRow("refreshSelfSelectList").event();
  return event;
}

ClickEventMessage SelfSelectTabEvent::toggleMiniKline(bool shown) {
  return selfSelectTabEventRow("toggleMiniKline").event(desc::boolText(shown, "显示", "隐藏"));
}

const ClickEventMessage& SelfSelectTabEvent::clickHandicapTickTrade() {
  static const ClickEventMessage event = selfSelectTabEventRow("clickHandicapTickTrade").event();
  return event;
}

ClickEventMessage SelfSelectTabEvent::clickStockDetailProfileMore(const QString& sectionTitle) {
  return selfSelectTabEventRow("clickStockDetailProfileMore").event(sectionTitle);
}

const ClickEventMessage& SelfSelectTabEvent::clickHandicapFundFlow() {
  static const ClickEventMessage event = selfSelectTabEventRow("clickHandicapFundFlow").event();
  return event;
}

ClickEventMessage SelfSelectTabEvent::clickBottomBarArea(const QString& text) {
  return selfSelectTabEventRow("clickBottomBarArea").event(text);
}

ClickEventMessage SelfSelectTabEvent::clickFinanceBaobiao(int position) {
  return selfSelectTabEventRow("clickFinanceBaobiao").event(QString::number(position));
}

ClickEventMessage SelfSelectTabEvent::clickBottomBarTimeArea(const QString& zoneName) {
  return selfSelectTabEventRow("clickBottomBarTimeArea").event(zoneName);
}

ClickEventMessage SelfSelectTabEvent::clickStockDetailTab(const QString& tabKey) {
  return selfSelectTabEventRow("clickStockDetailTab").event(tabKey);
}

ClickEventMessage SelfSelectTabEvent::selfSelectListSort(const QString& sortKey) {
  return selfSelectTabEventRow("selfSelectListSort").event(sortKey);
}

ClickEventMessage SelfSelectTabEvent::clickNewsNoticeTab(const QString& title) {
  return selfSelectTabEventRow("clickNewsNoticeTab").event(title);
}

const ClickEventMessage& SelfSelectTabEvent::clickRightFold() {
  static const ClickEventMessage event = selfSelectTabEventRow("clickRightFold").event();
  return event;
}

const ClickEventMessage& SelfSelectTabEvent::clickKlineFullScreen() {
  static const ClickEventMessage event = selfSelectTabEventRow("clickKlineFullScreen").event();
  return event;
}

const ClickEventMessage& SelfSelectTabEvent::clickLeftFold() {
  static const ClickEventMessage event = selfSelectTabEventRow("clickLeftFold").event();
  return event;
}

const ClickEventMessage& SelfSelectTabEvent::clickFundFlowsDetails() {
  static const ClickEventMessage event = selfSelectTabEventRow("clickFundFlowsDetails").event();
  return event;
}

ClickEventMessage SelfSelectTabEvent::clickKlineDisplay(const QString& text) {
  return selfSelectTabEventRow("clickKlineDisplay").event(text);
}

ClickEventMessage SelfSelectTabEvent::clickKlineZoom(const QString& text) {
  return selfSelectTabEventRow("clickKlineZoom").event(text);
}

const ClickEventMessage& SelfSelectTabEvent::clickGroupManagerAddGroup() {
  static const ClickEventMessage event = selfSelectTabEventRow("clickGroupManagerAddGroup").event();
  return event;
}

const ClickEventMessage& SelfSelectTabEvent::clickGroupManagerDeleteGroup() {
  static const ClickEventMessage event = selfSelectTabEventRow("clickGroupManagerDeleteGroup").event();
  return event;
}

const ClickEventMessage& SelfSelectTabEvent::changeUsername() {
  static const ClickEventMessage event = selfSelectTabEventRow("changeUsername").event();
  return event;
}

ClickEventMessage SelfSelectTabEvent::upDownColorSetting(const QString& valueName) {
  return selfSelectTabEventRow("upDownColorSetting").event(valueName);
}

ClickEventMessage SelfSelectTabEvent::langSetting(const QString& locale) {
  return selfSelectTabEventRow("langSetting").event(locale);
}

ClickEventMessage SelfSelectTabEvent::themeSetting(const QString& themeName) {
  return selfSelectTabEventRow("themeSetting").event(themeName);
}

const ClickEventMessage& SelfSelectTabEvent::logoffUser() {
  static const ClickEventMessage event = selfSelectTabEventRow("logoffUser").event();
  return event;
}

ClickEventMessage SelfSelectTabEvent::watchlistAutoSortSetting(const QString& text) {
  return selfSelectTabEventRow("watchlistAutoSortSetting").event(text);
}

ClickEventMessage SelfSelectTabEvent::watchlistPriceDisplaySetting(const QString& text) {
  return selfSelectTabEventRow("watchlistPriceDisplaySetting").event(text);
}

ClickEventMessage SelfSelectTabEvent::watchlistTagHiddenSetting(const QString& text) {
  return selfSelectTabEventRow("watchlistTagHiddenSetting").event(text);
}

const ClickEventMessage& SelfSelectTabEvent::clickStockDetailSell() {
  static const ClickEventMessage event = selfSelectTabEventRow("clickStockDetailSell").event();
  return event;
}

const ClickEventMessage& SelfSelectTabEvent::clickStockDetailBuy() {
  static const ClickEventMessage event = selfSelectTabEventRow("clickStockDetailBuy").event();
  return event;
}

QString SelfSelectTabEvent::detailTabKey(int kindIndex) {
  static const char* const keys[] = {"handicap", "constituentStocks", "finance", "notice",
                                     "news",     "report",            "profiles", "analysis"};
  if (kindIndex < 0 || kindIndex >= static_cast<int>(std::size(keys))) {
    return {};
  }
  return QString::fromLatin1(keys[kindIndex]);
}

}  // namespace qorvi::config::statistic
