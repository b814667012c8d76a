#include "app/providers/fund_manager/fund_manager.h"

#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/safe_convert.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "response_cache/cache_strategy.h"
#include "streams/event_bus.h"

namespace qorvi::providers {

namespace {

using response_cache::CacheStrategy;

AccountPtr signedInAccount() {
  const AccountPtr& account = AccountManager::shared().account();
  return account && account->isLogin() ? account : nullptr;
}

QString tradeSessionOf(const AccountPtr& account) {
  return account && account->tradeSession ? *account->tradeSession : QString();
}

Json sessionHeader(const AccountPtr& account) { return Json{{"Trade-Session", tradeSessionOf(account).toStdString()}}; }

Json requireTradeSession() { return Json{{"trade_session_require", true}}; }

Json textsOrNull(const std::optional<QStringList>& texts) {
  if (!texts) return nullptr;
  Json out = Json::array();
  for (const QString& t : *texts) out.push_back(t.toStdString());
  return out;
}

Json textOrNull(const std::optional<QString>& text) { return text ? json::str(*text) : Json(nullptr); }

FundOrderPage failedPage(const QString& accountNo) { return {ListLoadStatus::failed, {}, {}, accountNo}; }

// Another page only while the orders so far fall short of the total and this
// page brought some: an empty page ends the list.
FundOrderPage readOrderPage(const Json& result, int pageIndex, const QString& accountNo) {
  const qint64 total = core::asInt(result, "total");
  FundOrderPage page;
  page.accountNo = accountNo;
  if (const auto it = result.find("fundTradeOrderList"); it != result.end() && it->is_array()) {
    page.orders.reserve(it->size());
    for (const Json& element : *it) page.orders.push_back(FundTradeOrder::fromJson(element));
  }
  for (const FundTradeOrder& order : page.orders) page.isins << order.isin;
  const qint64 loaded = qint64(pageIndex - 1) * FundManager::kOrderPageSize + qint64(page.orders.size());
  page.status = !page.orders.empty() && loaded < total ? ListLoadStatus::canLoadMore
                                                        : ListLoadStatus::noMore;
  return page;
}

}  // namespace

FundMainAssetApi::FundMainAssetApi(QString accountNo, QString currency)
    : _accountNo(std::move(accountNo)), _currency(std::move(currency)) {}

QCoro::Task<FundMainAssetApi::Answer> FundMainAssetApi::start() const {
  try {
    core::BrokerPostOptions options;
    options.data = Json{{"accountNo", _accountNo.toStdString()}, {"currency", _currency.toStdString()}};
    options.extra = requireTradeSession();
    options.customHeader = sessionHeader(AccountManager::shared().account());
    options.cacheStrategy = CacheStrategy::expires(kCacheSeconds);
    auto request = core::TradeRequest::post<Json>(kPath, std::move(options));
    const core::Result<Json, core::CError> result = co_await std::move(request);
    if (!result.isSuccess() || !result.success().is_object()) co_return Answer{};
    co_return Answer{true, FundMainAsset::fromJosn(result.success())};
  } catch (const std::exception&) {
    co_return Answer{};
  }
}

FundManager& FundManager::shared() {
  static auto* manager = new FundManager();  // lives as long as the engine
  return *manager;
}

FundManager::FundManager() { async::spawn(initChangeNotifier()); }

Json FundManager::sharedData() const {
  Json out = Json::object();
  out["riskResultSubject"] = _riskResultSubject.valueOrNull().value_or(RiskResult{}).toJson();
  out["needRefreshFundInfo"] = _needRefreshFundInfo || _announcing > 0;
  return out;
}

void FundManager::onDataShared(const Json& data) {
  if (!data.is_object()) return;
  if (const auto it = data.find("riskResultSubject"); it != data.end() && it->is_object()) {
    try {
      _riskResultSubject.add(RiskResult::fromJson(*it));
    } catch (const std::exception&) {
      // A malformed record from another window leaves the held one.
    }
  }
  const bool refresh = core::asBool(data, "needRefreshFundInfo");
  _needRefreshFundInfo = refresh;
  if (refresh) onFundInfoChange(false);
}

void FundManager::setFundMainAsset(FundMainAsset asset) {
  _fundMainAsset = std::move(asset);
  notifyLocalListeners();
}

QCoro::Task<bool> FundManager::getAccountCRPQ() {
  const AccountPtr account = signedInAccount();
  if (!account) co_return false;
  const async::Alive alive = async::guard(this);
  std::optional<RiskResult> risk;
  try {
    core::BrokerPostOptions options;
    options.data = Json{{"accountNo", account->accountNo.toStdString()}};
    options.customHeader = sessionHeader(account);
    auto request = core::TradeRequest::post<Json>(kCRPQPath, std::move(options));
    const core::Result<Json, core::CError> result = co_await std::move(request);
    if (result.isSuccess() && result.success().is_object()) risk = RiskResult::fromJson(result.success());
  } catch (const std::exception&) {
    co_return false;
  }
  if (!risk || !alive) co_return false;
  _riskResultSubject.add(*risk);
  notifyListeners();
  co_return true;
}

QCoro::Task<FundManager::MainAssetsResult> FundManager::getFundMainAssets(
    std::optional<core::CurrencyType> currencyType) {
  const AccountPtr account = signedInAccount();
  if (!account) co_return MainAssetsResult{};
  QString currency = account->currencyType;
  if (currencyType) {
    const std::string_view name = utils::enumName(*currencyType);
    currency = QString::fromLatin1(name.data(), qsizetype(name.size()));
  }
  const async::Alive alive = async::guard(this);
  const FundMainAssetApi::Answer answer = co_await FundMainAssetApi(account->accountNo, currency).start();
  if (!answer.isSuccess || !answer.mainAsset || !alive) co_return MainAssetsResult{};
  MainAssetsResult out;
  out.isSuccess = true;
  out.positionList = answer.mainAsset->fundPositionList.value_or(std::vector<FundTradePosition>{});
  out.symbols.emplace();
  for (const FundTradePosition& p : out.positionList) {
    if (!p.isin.isEmpty()) *out.symbols << p.isin;
  }
  setFundMainAsset(*answer.mainAsset);
  co_return out;
}

void FundManager::onFundInfoChange(bool needShareData) {
  _needRefreshFundInfo = true;
  AppUtils::instance().eventBus().fire(events::FundTradeEvent{});
  if (needShareData) {
    // The share reads the state when it goes out, after this returns: the
    // count keeps the flag in it until then.
    ++_announcing;
    async::spawn([this, alive = async::guard(this)]() -> QCoro::Task<void> {
      co_await shareData();
      if (alive) --_announcing;
    });
  }
  _needRefreshFundInfo = false;
}

QCoro::Task<FundOrderPage> FundManager::getAccountFundTradeOrderList(QString beginDate, std::optional<QString> endDate,
                                                                     std::optional<QString> isin,
                                                                     QStringList orderSides,
                                                                     std::optional<QStringList> orderStatus,
                                                                     int pageIndex) {
  const async::Alive alive = async::guard(this);
  for (;;) {
    const AccountPtr account = signedInAccount();
    if (!account) co_return FundOrderPage{};
    if (_orderRequest && _orderAccountNo != account->accountNo) {
      PendingPage older = std::move(*_orderRequest);
      _orderRequest.reset();
      older.done.complete(failedPage(QString()));
    }
    Json body = Json::object();
    body["isin"] = textOrNull(isin);
    body["accountNo"] = account->accountNo.toStdString();
    body["orderSides"] = textsOrNull(orderSides);
    body["beginDate"] = beginDate.toStdString();
    body["endDate"] = textOrNull(endDate);
    body["orderStatus"] = textsOrNull(orderStatus);
    body["pageIndex"] = pageIndex;
    body["pageSize"] = kOrderPageSize;
    if (_orderRequest) {
      const async::SharedFuture<FundOrderPage> pending = _orderRequest->done.future();
      if (_orderRequest->arguments == body) {
        FundOrderPage shared = co_await pending;
        co_return shared;
      }
      // Another page or filter: its own request once the pending one is over.
      (void)co_await pending;
      if (!alive) co_return failedPage(QString());
      continue;
    }
    const quint64 id = ++_nextOrderRequestId;
    _orderRequest = PendingPage{id, body, {}};
    _orderAccountNo = account->accountNo;
    const async::SharedFuture<FundOrderPage> future = _orderRequest->done.future();
    async::spawn(sendOrderPage(std::move(body), account->accountNo, id, account));
    FundOrderPage page = co_await future;
    co_return page;
  }
}

QCoro::Task<FundOrderPage> FundManager::sendOrderPage(Json body, QString accountNo, quint64 id, AccountPtr account) {
  const async::Alive alive = async::guard(this);
  const int pageIndex = body.value("pageIndex", 1);
  FundOrderPage page = failedPage(accountNo);
  try {
    core::BrokerPostOptions options;
    options.data = std::move(body);
    options.extra = requireTradeSession();
    options.customHeader = sessionHeader(account);
    auto request = core::TradeRequest::post<Json>(kOrderListPath, std::move(options));
    const core::Result<Json, core::CError> result = co_await std::move(request);
    if (result.isSuccess() && result.success().is_object()) page = readOrderPage(result.success(), pageIndex, accountNo);
  } catch (const std::exception&) {
    page = failedPage(QString());
  }
  if (alive) settleOrderPage(id, page);
  co_return page;
}

void FundManager::settleOrderPage(quint64 id, const FundOrderPage& page) {
  if (!_orderRequest || _orderRequest->id != id) return;  // failed by an account switch meanwhile
  PendingPage settled = std::move(*_orderRequest);
  _orderRequest.reset();
  settled.done.complete(page);
}

QCoro::Task<FundCancelResult> FundManager::requestCancelOrder(QString accountNo, QString serialNo) {
  // The order's own account signs it, whichever account is current.
  const AccountPtr account = accountNo.isEmpty() ? AccountManager::shared().account()
                                                 : AccountManager::shared().getAccount(accountNo);
  if (!account || !account->isLogin()) co_return FundCancelResult{};
  try {
    core::BrokerPostOptions options;
    options.data = Json{{"accountNo", accountNo.toStdString()}, {"serialNo", serialNo.toStdString()}};
    options.customHeader = sessionHeader(account);
    options.extra = Json{{"trade_account_no", account->accountNo.toStdString()}};
    // An order action: never answered from memory, merged with a twin or sent twice.
    options.cacheStrategy = CacheStrategy::none(false);
    auto request = core::TradeRequest::post<Json>(kCancelOrderPath, std::move(options));
    const core::Result<Json, core::CError> result = co_await std::move(request);
    if (result.isSuccess()) co_return FundCancelResult{true, std::nullopt, false};
    if (result.failure().isOutcomeUnknown()) {
      co_return FundCancelResult{false, l10n::L10nHelper::l10n().tradePage_tips_order_result_unknown(), true};
    }
    co_return FundCancelResult{false, result.failure().msg, false};
  } catch (const std::exception&) {
    co_return FundCancelResult{};
  }
}

void FundManager::onCurrentAccountChanged(const AccountPtr& account) {
  if (!account || !account->isLogin()) return;
  FundManager& fund = shared();
  async::spawn([&fund]() -> QCoro::Task<void> { (void)co_await fund.getFundMainAssets(); });
  async::spawn([&fund]() -> QCoro::Task<void> { (void)co_await fund.getAccountCRPQ(); });
}

void FundManager::registerInMainWindow() { AccountManager::addCurrentAccountChangedHook(onCurrentAccountChanged); }

}  // namespace qorvi::providers
