#include "app/providers/function_white_list_api.h"

#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/safe_convert.h"

namespace qorvi::providers {

namespace {

const core::BrokerRequest::Formatter<Json> kWhiteListPayload = [](const Json& payload) { return payload; };

core::BrokerPostOptions whiteListOptions(std::optional<Json> data) {
  core::BrokerPostOptions options;
  options.data = std::move(data);
  options.cacheStrategy = response_cache::CacheStrategy::none(false);
  return options;
}

Json functionCodesBody(const QStringList& codes) {
  Json list = Json::array();
  for (const QString& code : codes) {
    list.push_back(code.toStdString());
  }
  return Json{{"functionCodes", std::move(list)}};
}

QCoro::Task<std::optional<Json>> postWhiteList(const char* path, std::optional<Json> body) {
  QCoro::Task<core::Result<Json, core::CError>> sent =
      core::BrokerRequest::post<Json>(QString::fromLatin1(path), whiteListOptions(std::move(body)), kWhiteListPayload);
  core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (answer.isFailure()) {
    co_return std::nullopt;
  }
  co_return answer.success();
}

}  // namespace

QList<FunctionWhiteModel> WhiteListSwitchStatusApi::readSwitches(const Json& payload) {
  QList<FunctionWhiteModel> out;
  for (const Json& item : core::asList(payload, "configList")) {
    out.append(FunctionWhiteModel::fromJson(item));
  }
  return out;
}

QCoro::Task<std::optional<QList<FunctionWhiteModel>>> WhiteListSwitchStatusApi::requestWhiteListSwitchStatus() {
  QCoro::Task<std::optional<Json>> sent = postWhiteList(kWhiteListSwitchStatusPath, std::nullopt);
  const std::optional<Json> payload = co_await std::move(sent);
  if (!payload) {
    co_return std::nullopt;
  }
  co_return readSwitches(*payload);
}

QCoro::Task<std::optional<WhiteListMatchMap<MatchAccountModel>>> WhiteListMatchAccountApi::requestWhiteListMatchAccount(
    QStringList functionCodes) {
  QCoro::Task<std::optional<Json>> sent = postWhiteList(kWhiteListMatchAccountPath, functionCodesBody(functionCodes));
  const std::optional<Json> payload = co_await std::move(sent);
  if (!payload) {
    co_return std::nullopt;
  }
  co_return readWhiteListMatches<MatchAccountModel>(*payload);
}

QCoro::Task<std::optional<WhiteListMatchMap<MatchUserModel>>> WhiteListMatchUserApi::requestWhiteListMatchUser(
    QStringList functionCodes) {
  QCoro::Task<std::optional<Json>> sent = postWhiteList(kWhiteListMatchUserPath, functionCodesBody(functionCodes));
  const std::optional<Json> payload = co_await std::move(sent);
  if (!payload) {
    co_return std::nullopt;
  }
  co_return readWhiteListMatches<MatchUserModel>(*payload);
}

QCoro::Task<core::Result<bool, core::CError>> CheckStockInvestmentWhiteListApi::fetchStockInvest(QString assetId) {
  const core::BrokerRequest::Formatter<bool> supported = [](const Json& payload) {
    return core::asBool(payload, "supportFlag");
  };
  QCoro::Task<core::Result<bool, core::CError>> sent = core::BrokerRequest::get<bool>(
      QString::fromLatin1(kRegularInvestPath), Json{{"assetId", assetId.toStdString()}}, {}, supported);
  co_return co_await std::move(sent);
}

}  // namespace qorvi::providers
