#include "app/module/_main/pages/trade/account_record_request.h"

#include "app/core/utils/request/broker_request.h"
#include "app/providers/account_manager.h"
#include "app/providers/api/api_service.h"
#include "response_cache/cache_strategy.h"

namespace qorvi::module::main2::trade {

QCoro::Task<std::optional<core::Result<Json, core::CError>>> postForCurrentAccount(QString path, Json body) {
  const providers::AccountPtr account = providers::AccountManager::shared().account();
  if (!account || !account->isLogin()) co_return std::nullopt;
  const std::string accountNo = account->accountNo.toStdString();
  body["accountNumber"] = accountNo;
  core::BrokerPostOptions options;
  options.data = std::move(body);
  // Signed with this account's own session; never another one's.
  options.extra = Json{{providers::kTradeAccountNoKey, accountNo}};
  options.cacheStrategy = response_cache::CacheStrategy::none(false);
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(std::move(path), std::move(options));
  co_return co_await std::move(sent);
}

}  // namespace qorvi::module::main2::trade
