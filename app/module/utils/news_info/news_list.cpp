#include "app/module/utils/news_info/news_list.h"

#include "app/config/settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/news_info/info_row.h"
#include "app/module/utils/news_info/info_window.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/quote/cache/cache_manager.h"

#include <stdexcept>

namespace qorvi::module::news_info {

NewsItem NewsItem::fromJson(const Json& json) {
  if (!json.is_object()) throw std::invalid_argument("news entry is not an object");
  NewsItem item;
  item.id = infoIdText(infoMember(json, "id"));
  item.title = infoRequiredText(json, "title");
  item.source = infoRequiredText(json, "source");
  const Json& pub = infoMember(json, "pubTime");
  if (!pub.is_number_integer()) throw std::invalid_argument("pubTime is not an integer");
  item.pubTime = pub.get<qint64>();
  return item;
}

NewsList::NewsList(QString symbol, Options options) : InfoList(std::move(symbol), std::nullopt), _options(options) {
  makeFrame({.tab = AssetDetailTab::news,
             .captureIndex = kInfoCaptureIndex,
             .captureController = options.captureController,
             .showDivider = false},
            {.content = [](const NewsItem& item, int) -> InfoRow::Content {
               return {item.title, {item.source}, item.pubTime};
             },
             .onTap = [this](const NewsItem& item, int) { open(item); }},
            InfoRow::kHeight);
}

QCoro::Task<bool> NewsList::loadData() {
  if (!_options.wrapperKey) co_return false;
  co_return co_await reload();
}

QString NewsList::assetId() const {
  const quote::QuoteModelPtr quote = quote::CacheManager::shared().getQuoteModel(_symbol);
  if (quote && quote->staticInfo && quote->staticInfo->stockOwner && !quote->staticInfo->stockOwner->isEmpty()) {
    return *quote->staticInfo->stockOwner;
  }
  return _symbol;
}

Json NewsList::body(const QString& assetId, int pageNo) {
  Json types = Json::array();
  for (int i = 0; i <= 13; ++i) types.push_back(i);
  return Json{{"pageSize", kInfoPageSize},
              {"pageNo", pageNo},
              {"assetIdList", Json::array({assetId.toStdString()})},
              {"typeList", types}};
}

std::optional<InfoPage<NewsItem>> NewsList::read(const Json& result, int pageNo) {
  if (result.is_null()) return std::nullopt;
  if (!result.is_object()) throw std::invalid_argument("news result is not an object");
  const Json& total = infoMember(result, "totalPage");
  if (!total.is_number()) throw std::invalid_argument("totalPage is not a number");
  InfoPage<NewsItem> page;
  const Json& list = infoMember(result, "infoList");
  if (!list.is_null() && !list.is_array()) throw std::invalid_argument("infoList is not a list");
  if (list.is_array()) {
    for (const Json& entry : list) page.rows.push_back(NewsItem::fromJson(entry));
  }
  page.status = pageNo >= total.get<double>() ? PagingStatus::noMore : PagingStatus::moreAvailable;
  page.page = pageNo;
  return page;
}

QCoro::Task<std::optional<InfoPage<NewsItem>>> NewsList::request(int pageNo) {
  core::BrokerPostOptions options;
  options.data = body(assetId(), pageNo);
  QCoro::Task<core::Result<Json, core::CError>> sent = core::BrokerRequest::post<Json>(kNewsPagePath, std::move(options));
  const core::Result<Json, core::CError> result = co_await std::move(sent);
  if (result.isFailure()) throw std::runtime_error("news request failed");
  co_return read(result.success(), pageNo);
}

void NewsList::open(const NewsItem& item) const {
  const std::optional<QString> url = newsUrl(config::Settings::generalWebUrl(), item.id);
  if (!url) return;
  const quote::QuoteModelPtr quote = quote::CacheManager::shared().getQuoteModel(_symbol);
  const QString name = quote ? quotes::QuoteModelExt::getDisplayName(*quote, nullptr, false) : _symbol;
  openInfoWindow(*url, infoWindowTitle(name, _symbol, item.title), true);
}

}  // namespace qorvi::module::news_info
