// Fund state of the current trade account: the risk-questionnaire result
// (shared with every window), the fund assets (each window fetches its own),
// a cross-window "fund data changed" signal and the fund-order requests.
// Every request needs a current account that is signed in to trade.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/core/window/shareable_change_notifier.h"
#include "app/providers/fund_manager/fund_models.h"
#include "app/providers/models/account.h"
#include "async/completer.h"
#include "streams/replay_latest_subject.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <optional>
#include <utility>

namespace qorvi::providers {

// One fund main-asset request.
class FundMainAssetApi final {
public:
  inline static const QString kPath = QStringLiteral("/fund/getAccountFundMainAsset/v1");
  static constexpr int kCacheSeconds = 3;

  struct Answer {
    bool isSuccess = false;
    std::optional<FundMainAsset> mainAsset;
  };

  FundMainAssetApi(QString accountNo, QString currency);
  [[nodiscard]] QCoro::Task<Answer> start() const;

private:
  QString _accountNo;
  QString _currency;
};

// The outcome of a fund-order cancellation.
struct FundCancelResult {
  bool success = false;
  // The server's message on a refusal; the outcome-unknown text when the
  // cancellation was sent and no answer came back.
  std::optional<QString> message;
  // Sent, and the broker may have taken it: the caller reloads the orders
  // and never resends.
  bool outcomeUnknown = false;

  friend bool operator==(const FundCancelResult&, const FundCancelResult&) = default;
};

class FundManager final : public window::ShareableChangeNotifier {
public:
  inline static const QString kHandle = QStringLiteral("fund");
  inline static const QString kCRPQPath = QStringLiteral("/fund/getAccountCRPQ/v1");
  inline static const QString kOrderListPath = QStringLiteral("/fund/getAccountFundTradeOrderList/v1");
  inline static const QString kCancelOrderPath = QStringLiteral("/fund/fundTradeOrderCancel/v1");
  static constexpr int kOrderPageSize = 100;

  // The window's instance, made on first use.
  [[nodiscard]] static FundManager& shared();
  // A separate instance (tests); it registers the same handle.
  FundManager();

  [[nodiscard]] QString handle() const override { return kHandle; }
  // {"riskResultSubject": the risk result, "needRefreshFundInfo": flag}.
  [[nodiscard]] Json sharedData() const override;
  void onDataShared(const Json& data) override;

  [[nodiscard]] streams::ReplayLatestSubject<RiskResult>& riskResultSubject() { return _riskResultSubject; }
  [[nodiscard]] bool needRefreshFundInfo() const { return _needRefreshFundInfo; }
  [[nodiscard]] const FundMainAsset& fundMainAsset() const { return _fundMainAsset; }
  // Stores and notifies this window's listeners only.
  void setFundMainAsset(FundMainAsset asset);

  // Fetches the risk result; true when one arrived (then notifies and shares).
  QCoro::Task<bool> getAccountCRPQ();

  struct MainAssetsResult {
    bool isSuccess = false;
    std::vector<FundTradePosition> positionList;
    // The non-empty isins in list order; none when unsuccessful.
    std::optional<QStringList> symbols;
  };
  // `currencyType` unset: the account's own currency.
  QCoro::Task<MainAssetsResult> getFundMainAssets(std::optional<core::CurrencyType> currencyType = std::nullopt);

  // Fires FundTradeEvent in this window and, with `needShareData`, in every
  // other window through one share.
  void onFundInfoChange(bool needShareData = false);

  // One page of the current account's fund orders (pageIndex from 1). Calls
  // with the same arguments while one is pending share its answer; a call
  // with other arguments waits for it, then sends its own. A call for
  // another account fails the pending request with account "".
  QCoro::Task<FundOrderPage> getAccountFundTradeOrderList(QString beginDate, std::optional<QString> endDate,
                                                          std::optional<QString> isin, QStringList orderSides,
                                                          std::optional<QStringList> orderStatus, int pageIndex);

  // Signed with the named account's own session and key; refused unsent
  // when that account holds no session. Never cached, merged or resent.
  QCoro::Task<FundCancelResult> requestCancelOrder(QString accountNo, QString serialNo);

  // Starts the fund-asset and risk-result loads of a newly current account
  // signed in to trade.
  static void onCurrentAccountChanged(const AccountPtr& account);
  // Main window: onCurrentAccountChanged as a current-account hook of
  // AccountManager, registered after the trade loads' hooks.
  static void registerInMainWindow();

private:
  struct PendingPage {
    quint64 id = 0;
    Json arguments;
    async::Completer<FundOrderPage> done;
  };

  QCoro::Task<FundOrderPage> sendOrderPage(Json body, QString accountNo, quint64 id, AccountPtr account);
  void settleOrderPage(quint64 id, const FundOrderPage& page);

  streams::ReplayLatestSubject<RiskResult> _riskResultSubject{RiskResult{}};
  bool _needRefreshFundInfo = false;
  // Announcements waiting for their share to go out; the share carries the flag.
  int _announcing = 0;
  FundMainAsset _fundMainAsset;
  std::optional<PendingPage> _orderRequest;
  std::optional<QString> _orderAccountNo;
  quint64 _nextOrderRequestId = 0;
};

}  // namespace qorvi::providers
