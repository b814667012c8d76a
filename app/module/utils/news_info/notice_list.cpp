#include "app/module/utils/news_info/notice_list.h"

#include "app/config/settings.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/news_info/info_row.h"
#include "app/module/utils/news_info/info_window.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/http_manager.h"

#include <stdexcept>

namespace qorvi::module::news_info {

NoticeItem NoticeItem::fromJson(const Json& json, const QString& symbol) {
  if (!json.is_object()) throw std::invalid_argument("notice entry is not an object");
  NoticeItem item;
  const Json& id = infoMember(json, "noticeId");
  item.noticeId = id.is_null() ? QStringLiteral("null") : id.is_string() ? json::qstr(id) : QString::fromStdString(id.dump());
  item.title = infoRequiredText(json, "title");
  item.typeName = infoRequiredText(json, "typeName");
  item.time = infoRequiredText(json, "time");
  item.symbol = symbol;
  return item;
}

NoticeList::NoticeList(QString symbol, Options options) : InfoList(std::move(symbol), 1), _options(options) {
  makeFrame({.tab = AssetDetailTab::notice,
             .captureIndex = kInfoCaptureIndex,
             .captureController = options.captureController,
             .showDivider = false},
            {.content = [](const NoticeItem& item, int) -> InfoRow::Content {
               return {item.title, {item.time}, std::nullopt};
             },
             .onTap = [this](const NoticeItem& item, int) { open(item); }},
            InfoRow::kHeight);
}

QCoro::Task<bool> NoticeList::loadData() {
  if (!_options.wrapperKey) co_return false;
  co_return co_await reload();
}

QString NoticeList::path(const QString& symbol) {
  return core::SymbolUtils::market(symbol) == core::MarketType::hk ? QStringLiteral("/v3/notice/list")
                                                                    : QStringLiteral("/v1/notice/list");
}

Json NoticeList::body(const QString& symbol, int pageNum) {
  return Json{{"pageNum", pageNum}, {"pageSize", kInfoPageSize}, {"symbol", symbol.toStdString()}};
}

std::optional<InfoPage<NoticeItem>> NoticeList::read(const Json& data, const QString& symbol) {
  if (data.is_null()) return std::nullopt;
  if (!data.is_object()) throw std::invalid_argument("notice answer is not an object");
  const Json& more = infoMember(data, "hasNextPage");
  if (!more.is_boolean()) throw std::invalid_argument("hasNextPage is missing");
  InfoPage<NoticeItem> page;
  const Json& list = infoMember(data, "list");
  if (!list.is_null() && !list.is_array()) throw std::invalid_argument("list is not a list");
  if (list.is_array()) {
    for (const Json& entry : list) page.rows.push_back(NoticeItem::fromJson(entry, symbol));
  }
  const bool hasNext = more.get<bool>();
  page.status = hasNext ? PagingStatus::moreAvailable : PagingStatus::noMore;
  const Json& next = infoMember(data, "nextPage");
  if (hasNext && !next.is_number_integer()) throw std::invalid_argument("nextPage is not an integer");
  page.page = hasNext ? next.get<int>() : 1;
  return page;
}

QCoro::Task<std::optional<InfoPage<NoticeItem>>> NoticeList::request(int pageNo) {
  // The list may close while the page is asked: nothing of it is read afterwards.
  const QString symbol = _symbol;
  quote::QuoteRequest<Json> request(path(symbol), body(symbol, pageNo));
  QCoro::Task<quote::QuoteResult<Json>> sent =
      quote::HttpManager::shared().request(std::move(request), core::SymbolUtils::market(symbol));
  const quote::QuoteResult<Json> answer = co_await std::move(sent);
  if (answer.isFailure()) throw std::runtime_error("notice request failed");
  co_return read(answer.success(), symbol);
}

void NoticeList::open(const NoticeItem& item) const {
  const std::optional<QString> url =
      noticeUrl(config::Settings::generalWebUrl(), item.noticeId, item.title, item.typeName, item.time, item.symbol);
  if (!url) return;
  const quote::QuoteModelPtr quote = quote::CacheManager::shared().getQuoteModel(_symbol);
  const QString name = quote ? quotes::QuoteModelExt::getDisplayName(*quote, nullptr, false) : _symbol;
  openInfoWindow(*url, infoWindowTitle(name, _symbol, item.title), true);
}

}  // namespace qorvi::module::news_info
