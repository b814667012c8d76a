// Actions of the watchlist desk, its detail panels and the display settings.
// Every member names its page, element and key; see event_table.h for the kinds.
#pragma once

#include "app/config/statistic/event_table.h"

#include <QStringList>
#include <optional>

namespace qorvi::config::statistic {

class SelfSelectTabEvent final {
public:
  SelfSelectTabEvent() = delete;

  static ClickEventMessage clickMenuDeleteSelfSelect(const QString& assetId);
  static ClickEventMessage clickFundRedeem(const QString& isin);
  static ClickEventMessage clickFundPurchase(const QString& isin);
  static ClickEventMessage clickMenuShowSymbolDetail(const QString& symbol);
  static ClickEventMessage clickMenuQuickDeal(const QString& symbol);
  static const ClickEventMessage& clickIndustryInfo();
  static const ClickEventMessage& refreshSelfSelectList();
  static ClickEventMessage toggleMiniKline(bool shown);
  static const ClickEventMessage& clickHandicapTickTrade();
  static ClickEventMessage clickStockDetailProfileMore(const QString& sectionTitle);
  static const ClickEventMessage& clickHandicapFundFlow();
  static ClickEventMessage clickBottomBarArea(const QString& text);
  static ClickEventMessage clickFinanceBaobiao(int position);
  static ClickEventMessage clickBottomBarTimeArea(const QString& zoneName);
  static ClickEventMessage clickStockDetailTab(const QString& tabKey);
  static ClickEventMessage selfSelectListSort(const QString& sortKey);
  static ClickEventMessage clickNewsNoticeTab(const QString& title);
  static const ClickEventMessage& clickRightFold();
  static const ClickEventMessage& clickKlineFullScreen();
  static const ClickEventMessage& clickLeftFold();
  static const ClickEventMessage& clickFundFlowsDetails();
  static ClickEventMessage clickKlineDisplay(const QString& text);
  static ClickEventMessage clickKlineZoom(const QString& text);
  static const ClickEventMessage& clickGroupManagerAddGroup();
  static const ClickEventMessage& clickGroupManagerDeleteGroup();
  static const ClickEventMessage& changeUsername();
  static ClickEventMessage upDownColorSetting(const QString& valueName);
  static ClickEventMessage langSetting(const QString& locale);
  static ClickEventMessage themeSetting(const QString& themeName);
  static const ClickEventMessage& logoffUser();
  static ClickEventMessage watchlistAutoSortSetting(const QString& text);
  static ClickEventMessage watchlistPriceDisplaySetting(const QString& text);
  static ClickEventMessage watchlistTagHiddenSetting(const QString& text);
  static const ClickEventMessage& clickStockDetailSell();
  static const ClickEventMessage& clickStockDetailBuy();

  // The key `clickStockDetailTab` writes for a detail tab kind, by the kind's
  // index: "handicap", "constituentStocks", "finance", "notice", "news",
  // "report", "profiles", "analysis"; empty for any other index.
  static QString detailTabKey(int kindIndex);

  // Every member, in table order.
  static std::span<const EventRow> rows();
};

}  // namespace qorvi::config::statistic
