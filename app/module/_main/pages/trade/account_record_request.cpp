#include "app/module/_main/pages/trade/account_record_request.h"

#include "app/core/utils/request/broker_request.h"
#include "app/providers/account_manager.h"
#include "app/providers/api/api_service.h"
#include "app_core/log/qorv_log.h"
#include "response_cache/cache_strategy.h"

#include <stdexcept>

namespace qorvi::module::main2::trade {

RecordPage readRecordPage(const Json& payload) {
  if (!payload.is_object()) throw std::runtime_error("the page is not a map");
  const auto current = payload.find("current");
  const auto pages = payload.find("pages");
  const auto list = payload.find("dataList");
  if (current == payload.end() || !current->is_number_integer()) throw std::runtime_error("current is not a number");
  if (pages == payload.end() || !pages->is_number_integer()) throw std::runtime_error("pages is not a number");
  if (list == payload.end() || !list->is_array()) throw std::runtime_error("dataList is not a list");
  return RecordPage{current->get<qint64>(), pages->get<qint64>(), *list};
}

void logShapeError(const QString& path, const std::exception& error) {
  app_core::QORVLog::debug(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(error.what())));
}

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
