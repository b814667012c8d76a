#include "app/config/statistic/trade_event.h"

#include "app/config/route_paths.h"
#include "app/config/statistic/event_description.h"

#include <iterator>

namespace qorvi::config::statistic {

using namespace Qt::StringLiterals;

namespace {

const std::vector<EventRow>& tradeEventTable() {
  static const std::vector<EventRow> rows = {
      {"clickConfirmTrade", EventKind::fixed, u"main/trade"_qs, u"点击确认交易"_qs, u"clickConfirmTrade"_qs},
      {"clickBuy", EventKind::fixed, u"main/trade"_qs, u"点击买入"_qs, u"clickBuy"_qs},
      {"clickSell", EventKind::fixed, u"main/trade"_qs, u"点击卖出"_qs, u"clickSell"_qs},
      {"todayOrderCellExtendCd", EventKind::fixed, u"main/trade"_qs, u"撤单"_qs, u"todayOrderCellExtendCd"_qs},
      {"todayOrderCellExtendGd", EventKind::fixed, u"main/trade"_qs, u"改单"_qs, u"todayOrderCellExtendGd"_qs},
      {"clickUnlockAssets", EventKind::fixed, u"main/trade"_qs, u"点击解锁查看"_qs, u"clickUnlockAssets"_qs},
      {"showCrpqWindow", EventKind::fixed, u"main/trade"_qs, u"显示风险测评"_qs, u"showCrpqWindow"_qs},
      {"doFundOrderActionCd", EventKind::fixed, u"main/trade"_qs, u"基金撤单"_qs, u"doFundOrderActionCd"_qs},
      {"doFundOrderActionHq", EventKind::fixed, u"main/trade"_qs, u"基金行情"_qs, u"doFundOrderActionHq"_qs},
      {"selectFundOrderTime", EventKind::parametrised, u"main/trade"_qs, u"基金订单时间选择"_qs, u"selectFundOrderTime"_qs},
      {"selectOrderDate", EventKind::parametrised, u"main/trade"_qs, u"历史订单日期筛选"_qs, u"selectOrderDate"_qs},
      {"clickFundOrderRefresh", EventKind::fixed, u"main/trade"_qs, u"点击基金订单刷新"_qs, u"clickFundOrderRefresh"_qs},
      {"clickSymbolFilter", EventKind::parametrised, u"main/trade"_qs, u"点击指定代码过滤"_qs, u"clickSymbolFilter"_qs},
      {"selectOrderStatus", EventKind::parametrised, u"main/trade"_qs, u"订单状态筛选"_qs, u"selectOrderStatus"_qs},
      {"selectOrderDirection", EventKind::parametrised, u"main/trade"_qs, u"订单买卖方向筛选"_qs, u"selectOrderDirection"_qs},
      {"clickFundPositionRefresh", EventKind::fixed, u"main/trade"_qs, u"点击基金持仓刷新"_qs, u"clickFundPositionRefresh"_qs},
      {"clickPositionTab", EventKind::parametrised, u"main/trade"_qs, u"点击持仓tab切换"_qs, u"clickPositionTab"_qs},
      {"clickTodayOrderRefresh", EventKind::fixed, u"main/trade"_qs, u"点击今日订单刷新"_qs, u"clickTodayOrderRefresh"_qs},
      {"clickPositionRefresh", EventKind::fixed, u"main/trade"_qs, u"点击持仓刷新"_qs, u"clickPositionRefresh"_qs},
      {"clickSummaryRefresh", EventKind::fixed, u"main/tradeSummary"_qs, u"点击今日成交汇总刷新"_qs, u"clickSummaryRefresh"_qs},
      {"selectSummaryFilterCode", EventKind::parametrised, u"main/tradeSummary"_qs, u"今日成交汇总指定代码"_qs, u"selectSummaryStockCode"_qs},
      {"selectSummaryDirection", EventKind::parametrised, u"main/tradeSummary"_qs, u"今日成交汇总方向选择"_qs, u"selectSummaryDirection"_qs},
  };
  return rows;
}

const EventRow& tradeEventRow(const char* member) { return findRow(tradeEventTable(), member); }

}  // namespace

std::span<const EventRow> TradeEvent::rows() { return tradeEventTable(); }

const ClickEventMessage& TradeEvent::clickConfirmTrade() {
  static const ClickEventMessage event = tradeEventRow("clickConfirmTrade").event();
  return event;
}

const ClickEventMessage& TradeEvent::clickBuy() {
  static const ClickEventMessage event = tradeEventRow("clickBuy").event();
  return event;
}

const ClickEventMessage& TradeEvent::clickSell() {
  static const ClickEventMessage event = tradeEventRow("clickSell").event();
  return event;
}

const ClickEventMessage& TradeEvent::todayOrderCellExtendCd() {
  static const ClickEventMessage event = tradeEventRow("todayOrderCellExtendCd").event();
  return event;
}

const ClickEventMessage& TradeEvent::todayOrderCellExtendGd() {
  static const ClickEventMessage event = tradeEventRow("todayOrderCellExtendGd").event();
  return event;
}

const ClickEventMessage& TradeEvent::clickUnlockAssets() {
  static const ClickEventMessage event = tradeEventRow("clickUnlockAssets").event();
  return event;
}

const ClickEventMessage& TradeEvent::showCrpqWindow() {
  static const ClickEventMessage event = tradeEventRow("showCrpqWindow").event();
  return event;
}

const ClickEventMessage& TradeEvent::doFundOrderActionCd() {
  static const ClickEventMessage event = tradeEventRow("doFundOrderActionCd").event();
  return event;
}

const ClickEventMessage& TradeEvent::doFundOrderActionHq() {
  static const ClickEventMessage event = tradeEventRow("doFundOrderActionHq").event();
  return event;
}

ClickEventMessage TradeEvent::selectFundOrderTime(const QString& label) {
  return tradeEventRow("selectFundOrderTime").event(label);
}

ClickEventMessage TradeEvent::selectOrderDate(const QString& valueName) {
  return tradeEventRow("selectOrderDate").event(valueName);
}

const ClickEventMessage& TradeEvent::clickFundOrderRefresh() {
  static const ClickEventMessage event = tradeEventRow("clickFundOrderRefresh").event();
  return event;
}

ClickEventMessage TradeEvent::clickSymbolFilter(const QString& code) {
  return tradeEventRow("clickSymbolFilter").event(code);
}

ClickEventMessage TradeEvent::selectOrderStatus(const QString& label) {
  return tradeEventRow("selectOrderStatus").event(label);
}

ClickEventMessage TradeEvent::selectOrderDirection(const QString& label) {
  return tradeEventRow("selectOrderDirection").event(label);
}

const ClickEventMessage& TradeEvent::clickFundPositionRefresh() {
  static const ClickEventMessage event = tradeEventRow("clickFundPositionRefresh").event();
  return event;
}

ClickEventMessage TradeEvent::clickPositionTab(const QString& title) {
  return tradeEventRow("clickPositionTab").event(title);
}

const ClickEventMessage& TradeEvent::clickTodayOrderRefresh() {
  static const ClickEventMessage event = tradeEventRow("clickTodayOrderRefresh").event();
  return event;
}

const ClickEventMessage& TradeEvent::clickPositionRefresh() {
  static const ClickEventMessage event = tradeEventRow("clickPositionRefresh").event();
  return event;
}

const ClickEventMessage& TradeEvent::clickSummaryRefresh() {
  static const ClickEventMessage event = tradeEventRow("clickSummaryRefresh").event();
  return event;
}

ClickEventMessage TradeEvent::selectSummaryFilterCode(const QString& code) {
  return tradeEventRow("selectSummaryFilterCode").event(code);
}

ClickEventMessage TradeEvent::selectSummaryDirection(const QString& valueName) {
  return tradeEventRow("selectSummaryDirection").event(valueName);
}

}  // namespace qorvi::config::statistic
