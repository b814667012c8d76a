// Actions of order entry, the order and position lists and the day's trade summary.
// Every member names its page, element and key; see event_table.h for the kinds.
#pragma once

#include "app/config/statistic/event_table.h"

#include <QStringList>
#include <optional>

namespace qorvi::config::statistic {

class TradeEvent final {
public:
  TradeEvent() = delete;

  static const ClickEventMessage& clickConfirmTrade();
  static const ClickEventMessage& clickBuy();
  static const ClickEventMessage& clickSell();
  static const ClickEventMessage& todayOrderCellExtendCd();
  static const ClickEventMessage& todayOrderCellExtendGd();
  static const ClickEventMessage& clickUnlockAssets();
  static const ClickEventMessage& showCrpqWindow();
  static const ClickEventMessage& doFundOrderActionCd();
  static const ClickEventMessage& doFundOrderActionHq();
  static ClickEventMessage selectFundOrderTime(const QString& label);
  static ClickEventMessage selectOrderDate(const QString& valueName);
  static const ClickEventMessage& clickFundOrderRefresh();
  static ClickEventMessage clickSymbolFilter(const QString& code);
  static ClickEventMessage selectOrderStatus(const QString& label);
  static ClickEventMessage selectOrderDirection(const QString& label);
  static const ClickEventMessage& clickFundPositionRefresh();
  static ClickEventMessage clickPositionTab(const QString& title);
  static const ClickEventMessage& clickTodayOrderRefresh();
  static const ClickEventMessage& clickPositionRefresh();
  static const ClickEventMessage& clickSummaryRefresh();
  static ClickEventMessage selectSummaryFilterCode(const QString& code);
  static ClickEventMessage selectSummaryDirection(const QString& valueName);

  // Every member, in table order.
  static std::span<const EventRow> rows();
};

}  // namespace qorvi::config::statistic
