#include "app/quote/ipo/ipo_fetch.h"

#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/safe_convert.h"
#include "app/quote/http/http_manager.h"

#include <stdexcept>

namespace qorvi::quote::ipo {

// The broker client's typed answer needs a JSON conversion even when a
// formatter reads the payload (its raw-body path is never taken here).
void from_json(const Json& json, IPOList& list) { list = IPOList::fromJson(json); }
void from_json(const Json& json, IPODetail& detail) { detail = IPODetail::fromJson(json); }

namespace {

Json str(const QString& text) { return json::str(text); }

std::optional<QString> given(std::optional<QString> text) {
  if (text && text->isEmpty()) return std::nullopt;
  return text;
}

core::BrokerPostOptions tradeOptions(Json body, const std::optional<QString>& tradeSession) {
  core::BrokerPostOptions o;
  o.data = std::move(body);
  if (tradeSession) o.customHeader = Json{{"Trade-Session", str(*tradeSession)}};
  return o;
}

IPOList readIpoList(const Json& result) { return IPOList::fromJson(result); }

// The elements of a list answer, each an object; anything else is unreadable.
template <class T>
std::vector<T> readObjects(const Json& list) {
  if (!list.is_array()) throw std::runtime_error("the answer is not a list");
  std::vector<T> out;
  out.reserve(list.size());
  for (const Json& element : list) {
    if (!element.is_object()) throw std::runtime_error("a list element is not an object");
    out.push_back(T::fromJson(element));
  }
  return out;
}

}  // namespace

QCoro::Task<core::Result<IPOList, core::CError>> fetchIPOList(std::optional<QString> accountNo,
                                                              std::optional<QString> tradeSession) {
  accountNo = given(std::move(accountNo));
  Json body = Json::object();
  if (accountNo) body["accountNo"] = str(*accountNo);
  // The stock code the service also takes is null here, and nulls are not sent.
  QCoro::Task<core::Result<IPOList, core::CError>> sent = core::TradeRequest::post<IPOList>(
      QString::fromLatin1(kIpoListPath), tradeOptions(std::move(body), given(std::move(tradeSession))), readIpoList);
  co_return co_await std::move(sent);
}

QCoro::Task<core::Result<IPOList, core::CError>> getIPOBaseInfo(std::optional<QString> accountNo, QString stockCode,
                                                                std::optional<QString> tradeSession) {
  accountNo = given(std::move(accountNo));
  tradeSession = given(std::move(tradeSession));
  Json body = Json::object();
  body["stockCode"] = str(stockCode);
  if (accountNo) body["accountNo"] = str(*accountNo);
  const char* path = accountNo && tradeSession ? kIpoBaseInfoLoginPath : kIpoBaseInfoPath;
  QCoro::Task<core::Result<IPOList, core::CError>> sent = core::TradeRequest::post<IPOList>(
      QString::fromLatin1(path), tradeOptions(std::move(body), tradeSession), readIpoList);
  co_return co_await std::move(sent);
}

QCoro::Task<core::Result<std::vector<IPODetail>, core::CError>> fetchIPODetailList(QStringList symbols) {
  Json codes = Json::array();
  for (const QString& symbol : symbols) codes.push_back(str(symbol));
  core::BrokerPostOptions options;
  options.data = Json{{"codes", std::move(codes)}};
  QCoro::Task<core::Result<std::vector<IPODetail>, core::CError>> sent =
      core::BrokerRequest::post<std::vector<IPODetail>>(
          QString::fromLatin1(kIpoDetailsPath), std::move(options), [](const Json& result) {
            const Json* output = core::JsonSafeConvert(result).getListOrNull("output");
            return output ? readObjects<IPODetail>(*output) : std::vector<IPODetail>{};
          });
  co_return co_await std::move(sent);
}

QCoro::Task<QuoteResult<std::vector<IpoStockBaseInfo>>> fetchIpoBaseInfo(QStringList symbols) {
  Json list = Json::array();
  for (const QString& symbol : symbols) list.push_back(str(symbol));
  QuoteRequest<std::vector<IpoStockBaseInfo>> request(QString::fromLatin1(kStockBasicInfoPath),
                                                      Json{{"symbols", std::move(list)}},
                                                      [](const Json& data) { return readObjects<IpoStockBaseInfo>(data); });
  QCoro::Task<QuoteResult<std::vector<IpoStockBaseInfo>>> sent = HttpManager::shared().request(std::move(request));
  co_return co_await std::move(sent);
}

}  // namespace qorvi::quote::ipo
