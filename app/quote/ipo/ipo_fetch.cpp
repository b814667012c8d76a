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

// An answer that must be an object.
const Json& object(const Json& data) {
  if (!data.is_object()) throw std::runtime_error("the answer is not an object");
  return data;
}

template <class T>
QCoro::Task<QuoteResult<T>> ipoRequest(const char* path, std::optional<Json> body, std::function<T(const Json&)> read) {
  QuoteRequest<T> request(QString::fromLatin1(path), std::move(body), std::move(read));
  QCoro::Task<QuoteResult<T>> sent = HttpManager::shared().requestIpo(std::move(request));
  co_return co_await std::move(sent);
}

Json codeBody(const QString& code, const QString& name) { return Json{{"code", str(code)}, {"name", str(name)}}; }

}  // namespace

QCoro::Task<core::Result<IPOList, core::CError>> fetchIPOList(std::optional<QString> accountNo,
                                                              std::optional<QString> tradeSession) {
  accountNo = given(std::move(accountNo));
  Json body = Json::object();
  if (accountNo) body["accountNo"] = str(*accountNo);
  body["stockCode"] = nullptr;  // every security's offerings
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

QCoro::Task<QuoteResult<IpoRankList>> fetchIPORank(int pageNum, std::optional<QString> sortField, bool descending,
                                                   int pageSize) {
  Json body = Json::object();
  body["pageNum"] = pageNum;
  body["pageSize"] = pageSize;
  body["sortField"] = str(sortField.value_or(QString()));
  body["sortType"] = descending ? 1 : 0;
  QuoteRequest<IpoRankList> request(QString::fromLatin1(kIpoRankPath), std::move(body),
                                    [](const Json& data) { return IpoRankList::fromJson(object(data)); });
  QCoro::Task<QuoteResult<IpoRankList>> sent = HttpManager::shared().request(std::move(request));
  co_return co_await std::move(sent);
}

QCoro::Task<QuoteResult<std::vector<BeListedItem>>> fetchBeListed() {
  return ipoRequest<std::vector<BeListedItem>>(kBeListedPath, std::nullopt,
                                               [](const Json& data) { return readObjects<BeListedItem>(data); });
}

QCoro::Task<QuoteResult<TableList>> fetchTableList(int pageNum, QString status) {
  Json body = Json::object();
  body["pageNum"] = pageNum;
  body["pageSize"] = kIpoPageSize;
  body["status"] = str(status);
  return ipoRequest<TableList>(kTableListPath, std::move(body),
                               [](const Json& data) { return TableList::fromJson(object(data)); });
}

QCoro::Task<QuoteResult<OfferingDetails>> fetchOfferingDetail(QString code, QString name) {
  return ipoRequest<OfferingDetails>(kOfferingDetailPath, codeBody(code, name),
                                     [](const Json& data) { return OfferingDetails::fromJson(object(data)); });
}

QCoro::Task<QuoteResult<CompanyProfileBean>> fetchCompanyProfile(QString code) {
  return ipoRequest<CompanyProfileBean>(kCompanyProfilePath, codeBody(code, QString()),
                                        [](const Json& data) { return CompanyProfileBean::fromJson(object(data)); });
}

QCoro::Task<QuoteResult<std::optional<QString>>> fetchNoticeUrl(QString code) {
  return ipoRequest<std::optional<QString>>(kNoticePath, codeBody(code, QString()), [](const Json& data) {
    // A lookup, not operator[]: an answer without the key names no path.
    const Json& answer = object(data);
    const auto path = answer.find("downloadPath");
    return path != answer.end() && path->is_string() ? std::optional<QString>(json::qstr(*path)) : std::nullopt;
  });
}

}  // namespace qorvi::quote::ipo
