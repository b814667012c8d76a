#include "app/module/utils/self_select/news_detail_method_group.h"

#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/safe_convert.h"
#include "app/core/utils/symbol_utils.h"
#include "app/core/window/main_window_info.h"
#include "app/quote/http/http_manager.h"

namespace qorvi::module::self_select {

namespace {

Json answerList(const Json& payload, const char* key) {
  Json list = payload.is_object() && payload.contains(key) && payload[key].is_array() ? payload[key] : Json::array();
  return Json{{"result", true}, {"list", std::move(list)}};
}

const Json kFailed{{"result", false}};

}  // namespace

void NewsDetailMethodGroup::registerInMainWindow() {
  window::MainWindowInfo::registerMethodGroup(kGroup, [] { return std::make_shared<NewsDetailMethodGroup>(); });
}

Json NewsDetailMethodGroup::body(const QString& assetId, int pageNo) {
  Json types = Json::array();
  for (int i = 0; i <= 13; ++i) types.push_back(i);
  return Json{{"pageSize", kInfoDetailPageSize},
              {"pageNo", pageNo},
              {"assetIdList", Json::array({assetId.toStdString()})},
              {"typeList", std::move(types)}};
}

QCoro::Task<Json> NewsDetailMethodGroup::onCall(qint64, QString name, Json data) {
  if (name != kNewsList) co_return Json(nullptr);
  core::BrokerPostOptions options;
  options.data = body(core::asString(data, "assetId"), core::asInt(data, "pageNo", 1));
  QCoro::Task<core::Result<Json, core::CError>> sent = core::BrokerRequest::post<Json>(kPath, std::move(options));
  const core::Result<Json, core::CError> result = co_await std::move(sent);
  if (result.isFailure()) co_return kFailed;
  co_return answerList(result.success(), "infoList");
}

void NoticeDetailMethodGroup::registerInMainWindow() {
  window::MainWindowInfo::registerMethodGroup(kGroup, [] { return std::make_shared<NoticeDetailMethodGroup>(); });
}

QString NoticeDetailMethodGroup::path(const QString& symbol) {
  return QStringLiteral("/") +
         (core::SymbolUtils::market(symbol) == core::MarketType::hk ? QStringLiteral("v3") : QStringLiteral("v1")) +
         QStringLiteral("/notice/list");
}

Json NoticeDetailMethodGroup::body(const QString& symbol, int pageNo) {
  return Json{{"pageNum", pageNo}, {"pageSize", kInfoDetailPageSize}, {"symbol", symbol.toStdString()}};
}

QCoro::Task<Json> NoticeDetailMethodGroup::onCall(qint64, QString name, Json data) {
  if (name != kNoticeList) co_return Json(nullptr);
  const QString symbol = core::asString(data, "assetId");
  quote::QuoteRequest<Json> request(path(symbol), body(symbol, core::asInt(data, "pageNo", 1)));
  QCoro::Task<quote::QuoteResult<Json>> sent =
      quote::HttpManager::shared().request(std::move(request), core::SymbolUtils::market(symbol));
  const quote::QuoteResult<Json> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return kFailed;
  co_return answerList(answer.success(), "list");
}

}  // namespace qorvi::module::self_select
