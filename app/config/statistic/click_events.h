// Page, element and key of every action the profile, trade, market, detail and watchlist screens count.
// Every member names its page, element and key; see event_table.h for the kinds.
#pragma once

#include "app/config/statistic/event_table.h"

#include <QStringList>
#include <optional>

namespace qorvi::config::statistic {

class ClickEvents final {
public:
  ClickEvents() = delete;

  static const ClickEventMessage& capitalFlowFunction();
  static const ClickEventMessage& referenceExchangeRate();
  static const ClickEventMessage& historyOrders();
  static const ClickEventMessage& todayOrdersQuick();
  static const ClickEventMessage& todayOrders();
  static const ClickEventMessage& fastTrade();
  static const ClickEventMessage& myPositions();
  static const ClickEventMessage& pickUpCash();
  static const ClickEventMessage& storeCash();
  static const ClickEventMessage& more();
  static const ClickEventMessage& ipoCenter();
  static const ClickEventMessage& mystatement();
  static const ClickEventMessage& crpQ();
  static const ClickEventMessage& referenceGreyMarket();
  static const ClickEventMessage& rollovers();
  static const ClickEventMessage& viewPrivacyOfApplyTradeAccount();
  static const ClickEventMessage& applyTradeAccount();
  static const ClickEventMessage& switchTradeAccount();
  static const ClickEventMessage& profileSetting();
  static const ClickEventMessage& changeTheme();
  static const ClickEventMessage& getSmsCode();
  static const ClickEventMessage& updateAvatar();
  static const ClickEventMessage& logout();
  static const ClickEventMessage& updateNickName();
  static const ClickEventMessage& addAccount();
  static const ClickEventMessage& focusOfficialAccounts();
  static const ClickEventMessage& contactUs();
  static const ClickEventMessage& screenAlwaysAwake();
  static const ClickEventMessage& messageCenter();
  static const ClickEventMessage& registerSuc();
  static const ClickEventMessage& viewPolicy();
  static const ClickEventMessage& logOff();
  static const ClickEventMessage& inviteRegister();
  static const ClickEventMessage& onLineService();
  static const ClickEventMessage& myMarket();
  static const ClickEventMessage& promotionCenter();
  static const ClickEventMessage& profileInfo();
  static const ClickEventMessage& aboutUs();
  static const ClickEventMessage& switchLanguage();
  static const ClickEventMessage& upAndDownColorGreenUp();
  static const ClickEventMessage& upAndDownColorRedUp();
  static const ClickEventMessage& hkMarketTab();
  static const ClickEventMessage& hsMarketTab();
  static const ClickEventMessage& usMarketTab();
  static const ClickEventMessage& lunZhengStatistics();
  static const ClickEventMessage& hkETF();
  static const ClickEventMessage& lunZhengCenter();
  static const ClickEventMessage& allHKStocks();
  static const ClickEventMessage& twentyFourSeven();
  static const ClickEventMessage& watchList();
  static const ClickEventMessage& hkMarket();
  static const ClickEventMessage& usMarket();
  static const ClickEventMessage& hsMarket();
  static const ClickEventMessage& ipo();
  static const ClickEventMessage& RND();
  static const ClickEventMessage& expandQuote();
  static const ClickEventMessage& profiles();
  static const ClickEventMessage& news();
  static const ClickEventMessage& notice();
  static const ClickEventMessage& finance();
  static const ClickEventMessage& handicap();
  static const ClickEventMessage& orderAction();
  static const ClickEventMessage& positionAction();
  static const ClickEventMessage& profitOfSingleStock();
  static const ClickEventMessage& cashOfSingleStock();
  static const ClickEventMessage& assetOfSingleStock();
  static const ClickEventMessage& eps();
  static const ClickEventMessage& pb();
  static const ClickEventMessage& pe();
  static const ClickEventMessage& roa();
  static const ClickEventMessage& roe();
  static ClickEventMessage investAction(const QString& assetId);
  static const ClickEventMessage& timeSharingKline();
  static const ClickEventMessage& fiveDayKline();
  static const ClickEventMessage& dayKline();
  static const ClickEventMessage& weekKline();
  static const ClickEventMessage& monthKline();
  static const ClickEventMessage& quarterKLine();
  static const ClickEventMessage& yearKline();
  static const ClickEventMessage& minuteKline();
  static const ClickEventMessage& getMoreWarrantFilter();
  static ClickEventMessage sortWatchListOnLandScape(const QString& text);
  static ClickEventMessage addWatchListOnRecommend();
  static ClickEventMessage goToAddWatchList();
  static ClickEventMessage toggleMiniChartOnLandScape(bool value);
  static ClickEventMessage switchWatchListGroupOnLandScape(qint64 groupId);
  static ClickEventMessage removeWatchListOnManage(qint64 groupId, const QStringList& assetIds);
  static ClickEventMessage moveWatchListOnManage(std::optional<qint64> groupId, const QStringList& assetIds);
  static ClickEventMessage copyWatchListOnManage(qint64 groupId, const QStringList& assetIds);
  static ClickEventMessage saveWatchListOrder();
  static ClickEventMessage proxySetting(const QString& text);
  static ClickEventMessage proxySettingEnsure(bool autoConnect, int typeIndex, const QString& address, const QString& port, const QString& username);
  static ClickEventMessage proxySettingCancel();
  static const ClickEventMessage& rolloverDirectionSelect();
  static const ClickEventMessage& marketTypeSelect();
  static const ClickEventMessage& toCrpq();
  static const ClickEventMessage& crpqPopIgnore();
  static const ClickEventMessage& loginTradeAccount();
  static const ClickEventMessage& logoutTradeAccount();

  // The market tab by position: 0 Hong Kong, 1 mainland, 2 US; none otherwise.
  static const ClickEventMessage* marketTabAt(int position);
  // The home page's tab by its position in the home tab list (7X24, watchlist,
  // Hong Kong, US, mainland, IPO, research); none otherwise.
  static const ClickEventMessage* homepageTabAt(int position);

  // Every member, in table order.
  static std::span<const EventRow> rows();
};

}  // namespace qorvi::config::statistic
