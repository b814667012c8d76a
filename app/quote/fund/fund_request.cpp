#include "app/quote/fund/fund_request.h"

#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/request/request_window_method.h"
#include "app/core/window/window_flag.h"

namespace qorvi::quote {

using app_core::Failure;
using app_core::Success;
using core::CError;

namespace {

CError fundError(core::ErrorType type, const QString& message) {
  CError e;
  e.type = type;
  e.msg = message;
  return e;
}

const QString kFundNoData = QStringLiteral("返回数据异常");
const QString kFundUnreadable = QStringLiteral("响应数据解析异常");

std::optional<QString> fundTextOf(const Json& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return std::nullopt;
  return it->is_string() ? json::qstr(*it) : QString::fromStdString(json::dump(*it));
}

}  // namespace

app_core::Result<Json, CError> FundRequestClient::evaluate(int status, const Json& body, const FundRequest& request) {
  if (status != 200) return Failure<CError>{fundError(core::ErrorType::unknown, kFundNoData)};
  Json map = body;
  if (map.is_string()) {
    auto parsed = json::parse(json::qstr(map).toUtf8());
    if (!parsed) return Failure<CError>{fundError(core::ErrorType::parser, kFundUnreadable)};
    map = std::move(*parsed);
  }
  if (!map.is_object()) return Failure<CError>{fundError(core::ErrorType::parser, kFundUnreadable)};
  const auto code = map.find("code");
  if (code != map.end() && code->is_string() && code->get<std::string>() == "0") {
    const auto result = map.find("result");
    const Json value = result == map.end() || result->is_null() ? Json::object() : *result;
    try {
      return Success<Json>{request.onSuccess(value)};
    } catch (...) {
      return Failure<CError>{fundError(core::ErrorType::parser, kFundUnreadable)};
    }
  }
  CError biz;
  biz.type = core::ErrorType::biz;
  biz.code = fundTextOf(map, "code");
  biz.msg = fundTextOf(map, "msg");
  biz.errType = fundTextOf(map, "errType");
  return Failure<CError>{biz};
}

QCoro::Task<app_core::Result<Json, CError>> FundRequestClient::request(FundRequest request) const {
  if (window::inMainWindow()) {
    std::shared_ptr<app_core::request::Request> client = core::RequestManager::brokerRequest();
    app_core::request::CallOptions call;
    call.method = request.method;
    call.body = request.data;
    QCoro::Task<app_core::request::HttpResult> sent = client->request(request.path, std::move(call));
    const auto result = co_await std::move(sent);
    if (!result) co_return Failure<CError>{fundError(core::ErrorType::unknown, kFundNoData)};
    co_return evaluate(result->statusCode, result->data ? *result->data : Json(), request);
  }
  QCoro::Task<core::RelayResult> relayed = core::RequestInMain::request(request.path, _baseUrl, std::nullopt, request.data, std::nullopt,
                                                                        false, request.method, std::nullopt);
  const auto result = co_await std::move(relayed);
  if (!result) co_return Failure<CError>{fundError(core::ErrorType::unknown, kFundNoData)};
  co_return evaluate(result->statusCode, result->data ? *result->data : Json(), request);
}

}  // namespace qorvi::quote
