// The trading data of the signed-in accounts, one TradeInfo per account and
// display currency, with the exchange rates, the current account's session
// rule and the dual-counter mapping; the order requests and the account data
// loads. One per window engine (shared()), mirrored under the handle "trade".
//
// The main window is the only writer: in a sub-window the loads and the
// currency switch are forwarded to the main window (group "trade_manager",
// trade_manager_group.h), whose results arrive through the share. Orders may
// go out from a sub-window (over the request relay); their reload is
// forwarded like any load.
//
// Orders are never answered from memory nor sent twice: each is one POST
// without cache or merging, and an order whose answer was lost is reported as
// "-3" (outcome unknown) after today's orders have been asked for again.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/core/utils/request/c_error.h"
#include "app/core/window/shareable_change_notifier.h"
#include "app/providers/list_load_status.h"
#include "app/providers/trade_manager/trade_valuation.h"
#include "app/providers/trade_models/trade_account_rules.h"
#include "app/providers/trade_models/trade_info.h"
#include "clock/clock.h"
#include "json/json.h"
#include "state/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <map>
#include <optional>

namespace qorvi::providers {

struct Account;

struct NewOrderRequest {
  QString hKEXOrderType;
  qint64 orderQty = 0;
  QString orderSide;
  QString stockCode;
  // NaN: the caller knows no lot size (handleAmountPerHand).
  double amountPerHand = std::numeric_limits<double>::quiet_NaN();
  double orderPrice = 0;
  std::optional<QString> tradingSessionId;
  // The account the user confirmed the order for; empty: the current one.
  // Sent only while it is still current and signed in.
  QString accountNo;
};

struct ModifyOrderRequest {
  QString orderId;
  qint64 orderQty = 0;
  QString orderSide;
  QString stockCode;
  double orderPrice = 0;
  std::optional<QString> tradingSessionId;
  // The order's own account, which signs the modification whichever account
  // is current; empty: the current one.
  QString accountNo;
};

struct CancelOrderRequest {
  QString accountNo;
  QString orderId;
  double orderPrice = 0;
  double orderQty = 0;
  QString orderSide;
  QString stockCode;
};

// One page of the order history as loaded, for a table that keeps its own rows.
struct HistoryOrderPage {
  ListLoadStatus status = ListLoadStatus::failed;
  std::vector<TradeOrder> orders;
  int pageNo = 0;
};

struct SplitProposalRequest {
  QString hKEXOrderType;
  qint64 orderQty = 0;
  QString orderSide;
  QString stockCode;
  double amountPerHand = std::numeric_limits<double>::quiet_NaN();
};

struct SplitOrderRequest {
  QString orderSide;
  // The legs exactly as the caller gives them.
  Json orders = Json::array();
  QString stockCode;
  double amountPerHand = std::numeric_limits<double>::quiet_NaN();
  // As NewOrderRequest::accountNo.
  QString accountNo;
};

// "CNY", "HKD" or "USD".
[[nodiscard]] QString currencyText(core::CurrencyType currency);

// The request bodies, keys in the broker's order; reals keep a fraction part.
[[nodiscard]] Json newOrderBody(const NewOrderRequest& r, const QString& accountNo);
[[nodiscard]] Json modifyOrderBody(const ModifyOrderRequest& r, const QString& accountNo);
[[nodiscard]] Json cancelOrderBody(const CancelOrderRequest& r);
[[nodiscard]] Json splitProposalBody(const SplitProposalRequest& r);
[[nodiscard]] Json splitOrderBody(const SplitOrderRequest& r);

// The order went out and no broker answer says what became of it: it must be
// looked up in today's orders, never simply sent again.
[[nodiscard]] bool isOutcomeUnknown(const core::CError& error);

class TradeManagerGroup;

class TradeManager final : public window::ShareableChangeNotifierMixin<state::ChangeNotifier> {
public:
  inline static const QString kHandle = QStringLiteral("trade");

  // What the layers above fill in (app/root/shell/layer_binding.cpp). Unset: nothing.
  struct Hooks {
    // Quotes of the symbols, not awaited (getStockQuoteList).
    std::function<void(const QStringList& symbols)> warmQuotes;
    // Real-time quotes and static data of the codes, not awaited (getStockQuoteRts).
    std::function<void(const QStringList& codes)> warmQuoteRts;
  };
  static void setHooks(Hooks hooks);
  [[nodiscard]] static const Hooks& hooks();

  [[nodiscard]] static TradeManager& shared();
  // The current account of AccountManager, or null.
  [[nodiscard]] static std::shared_ptr<Account> currentAccount();

  [[nodiscard]] QString handle() const override { return kHandle; }
  // The whole state ("tradeInfoCollect").
  [[nodiscard]] Json sharedData() const override;
  // After a change only the entries that changed go out ("tradeInfoChanges",
  // trade_info_delta.h) with a number one higher than the previous share's
  // ("shareSeq"); rates, rule and mapping are small and go whole. The main
  // window then holds the entries as sent.
  [[nodiscard]] Json changedData() override;
  [[nodiscard]] bool isPartialShare(const Json& data) const override;
  // A sub-window's pull: the entries as last sent, with that share's number.
  [[nodiscard]] std::string sharedDataText() const override;
  // A whole state, or changes that follow the last share applied; a change
  // after a gap, or one that does not fit, makes the window pull the whole
  // state again.
  void onDataShared(const Json& data) override;

  // The clock of the reload throttle, the freshness checks and "today" (tests).
  void setClock(clock::Clock* clock);
  [[nodiscard]] clock::Clock& clock() const;

  // Number, "___", currency code.
  [[nodiscard]] static QString getRawKey(const QString& accountNo, core::CurrencyType currency);
  // The stored entry, written in place by readers; or a new empty one that is
  // not stored (valid until the next call).
  [[nodiscard]] TradeInfo& getTradeInfoByAccountNo(const QString& accountNo, core::CurrencyType currency);
  [[nodiscard]] TradeInfo getCurrentAccountTradeInfo(std::optional<core::CurrencyType> currency = std::nullopt);
  void _setTradeInfoByAccountNo(const QString& accountNo, core::CurrencyType currency, TradeInfo info);
  // Drops every entry of exactly this account number.
  void _removeTradeInfoByAccountNo(const QString& accountNo);
  // Every stored entry of exactly this account number, whatever its currency.
  void _setOrderInfoByAccountNo(const QString& accountNo, std::optional<std::vector<TradeOrder>> orderList,
                                std::optional<std::vector<TradeOrder>> historyOrders = std::nullopt);
  [[nodiscard]] const std::map<QString, TradeInfo>& tradeInfoCollect() const { return _tradeInfoCollect; }

  // Full reload of the current account. `force` (after an order): no
  // throttle, no freshness shortcut, no cached answer.
  QCoro::Task<bool> initialCurrentTrade(bool force = false);
  QCoro::Task<void> switchMainCurrency(core::CurrencyType currency);

  // Account data loads.
  QCoro::Task<bool> requestAccountMainAssets(std::optional<core::CurrencyType> currency = std::nullopt);
  QCoro::Task<bool> requestAccountMainAssetsWithParams(bool force,
                                                       std::optional<core::CurrencyType> currency = std::nullopt);
  QCoro::Task<bool> requestAccountSecAssets(core::CurrencyType currency, bool force = false);
  QCoro::Task<void> requestAccountAssetInterest();
  QCoro::Task<bool> requestDualCounterRelationship();
  QCoro::Task<ListLoadStatus> requestAccountOrders();
  QCoro::Task<ListLoadStatus> requestAccountHistoryOrders(QMap<QString, QString> filter, QString stockCode,
                                                          bool isReload = false);
  // Page `pageNo` (from 1) of the history: stored like the load above (page 1
  // replaces the list, a later page appends) and also answered with its rows.
  QCoro::Task<HistoryOrderPage> requestHistoryOrderPage(QMap<QString, QString> filter, QString stockCode, int pageNo);
  QCoro::Task<ListLoadStatus> requestTradeHistoryOrderStocks();
  QCoro::Task<void> requestExchangeRate();
  QCoro::Task<void> requestAccountSessionRule();

  // Orders.
  QCoro::Task<core::OrderResultInfo> requestNewOrder(NewOrderRequest request);
  QCoro::Task<core::OrderResultInfo> requestModifyOrder(ModifyOrderRequest request);
  QCoro::Task<core::OrderResultInfo> requestCancelOrder(CancelOrderRequest request);
  QCoro::Task<core::Result<Json, core::CError>> fetchHkSplitOrderResult(SplitProposalRequest request);
  QCoro::Task<core::Result<Json, core::CError>> requestNewSplitOrder(SplitOrderRequest request);
  [[nodiscard]] static double handleAmountPerHand(const QString& stockCode, double lotSize);
  // The account an order request is signed by: the named one (empty: the
  // current one), signed in and, when `mustBeCurrent`, still current; else
  // no account and the refusal to answer with (nothing is sent), whose text
  // is `failureText` and the reason.
  struct OrderAccount {
    std::shared_ptr<Account> account;
    core::OrderResultInfo refusal;
  };
  [[nodiscard]] static OrderAccount confirmedAccount(const QString& accountNo, bool mustBeCurrent,
                                                     const QString& failureText);

  // Rates, by currency code.
  [[nodiscard]] const ExRateCollect& exRateCollect() const { return _exRateCollect; }
  void setExRateCollect(ExRateCollect rates);
  [[nodiscard]] bool quoteMode() const { return _setQuoteMode; }
  void setQuoteMode(bool on);
  [[nodiscard]] const std::optional<TradeSessionRule>& tradeSessionRule() const { return _tradeSessionRule; }
  [[nodiscard]] const std::optional<DualCounterRelationship>& dualCounterRelationship() const {
    return _dualCounterRelationship;
  }
  [[nodiscard]] std::optional<qint64> lastReloadTime() const { return _lastReloadTime; }
  [[nodiscard]] ListLoadStatus orderLoadStatus() const { return _orderLoadStatus; }
  [[nodiscard]] ListLoadStatus historyOrderLoadStatus() const { return _historyOrderLoadStatus; }
  [[nodiscard]] ListLoadStatus historyStocksLoadStatus() const { return _historyStocksLoadStatus; }
  [[nodiscard]] int pageNo() const { return _pageNo; }

  // Live figures from cached quotes (trade_valuation.h), in the mode set by
  // setQuoteMode; today's fills are indexed once per change of the order list.
  [[nodiscard]] PositionSnapshot getPositionInfo(const std::optional<QString>& name, const QString& symbol,
                                                 const PositionQuery& query = {});
  [[nodiscard]] TodaySellBuy getTodaySellBuyInfo(const QString& symbol);
  [[nodiscard]] AssetSnapshot getCurrentAccountAssetInfo(std::optional<core::CurrencyType> currency = std::nullopt);
  // The stored rates rebased to `base`.
  [[nodiscard]] ExRateCollect getRateByCurrency(core::CurrencyType base) const;

  // The localised name of an exchange-rate currency ("--" when unknown).
  [[nodiscard]] static QString exRateName(const QString& ccy);

  // Back to the first state (tests).
  void resetForTesting();

protected:
  // Only the main window shares: a sub-window's copy may be older than the
  // main window's and must never overwrite it.
  void didNotifyListeners() override;

private:
  friend class TradeManagerGroup;
  TradeManager();

  // The full reload; `withOrders` false when today's orders were just loaded.
  QCoro::Task<bool> reload(bool force, bool withOrders);
  // Place, modify and cancel: one POST signed by `account`, never cached,
  // merged or repeated.
  QCoro::Task<core::OrderResultInfo> placeOrder(QString path, Json body, QString failureText, bool isNew,
                                                std::shared_ptr<Account> account);
  // The entry of (account, its own currency), created and stored when absent,
  // so answers that arrive before the main assets are not lost.
  TradeInfo& ownEntry(const Account& account);
  TradeInfo& entry(const QString& accountNo, core::CurrencyType currency);
  void warmQuotes(const std::vector<TradeOrder>& orders);
  // Today's fills of the current account, in its own currency's entry.
  const TodayFillIndex& fills();
  // Rates, rule and mapping with the given entries under `key`.
  [[nodiscard]] Json shareWith(const char* key, Json infos) const;
  // A sub-window that missed a change pulls the whole state, again while
  // newer changes went by during the pull.
  void pullAgain();
  QCoro::Task<void> pullUntilCurrent();

  ExRateCollect _exRateCollect;
  bool _setQuoteMode = false;
  std::optional<qint64> _lastReloadTime;
  std::optional<DualCounterRelationship> _dualCounterRelationship;
  std::optional<TradeSessionRule> _tradeSessionRule;
  std::map<QString, TradeInfo> _tradeInfoCollect;
  ListLoadStatus _historyStocksLoadStatus = ListLoadStatus::idle;
  ListLoadStatus _orderLoadStatus = ListLoadStatus::idle;
  int _pageNo = 1;
  ListLoadStatus _historyOrderLoadStatus = ListLoadStatus::idle;
  // Main window: the entries as the other windows were last sent them, and
  // the number of that share.
  std::map<QString, TradeInfo> _sharedCopy;
  qint64 _sentSeq = 0;
  // Sub-window: the number of the share its state is at (none: unknown), and
  // the newest one it had to drop.
  std::optional<qint64> _appliedSeq;
  qint64 _seenSeq = 0;
  bool _pullingAgain = false;
  TradeInfo _scratch;
  TodayFillIndex _fills;
  clock::Clock* _clock = nullptr;
};

}  // namespace qorvi::providers
