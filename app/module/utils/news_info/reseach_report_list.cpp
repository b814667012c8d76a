#include "app/module/utils/news_info/reseach_report_list.h"

#include "app/config/settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/news_info/info_row.h"
#include "app/module/utils/news_info/info_window.h"
#include "app/quote/cache/cache_manager.h"
#include "clock/clock.h"
#include "response_cache/cache_strategy.h"

#include <stdexcept>

namespace qorvi::module::news_info {

namespace {

QString textOr(const Json& object, const char* key) {
  const Json& v = infoMember(object, key);
  return v.is_string() ? json::qstr(v) : QString();
}

}  // namespace

ReportItem ReportItem::fromJson(const Json& json, const QString& symbol) {
  if (!json.is_object()) throw std::invalid_argument("report entry is not an object");
  ReportItem item;
  item.title = textOr(json, "title");
  item.source = textOr(json, "source");
  const Json& date = infoMember(json, "reportDate");
  const qint64 ms = date.is_number() ? date.get<qint64>() : 0;
  item.date = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
  item.symbol = symbol;
  return item;
}

ResearchReportList::ResearchReportList(QString symbol) : InfoList(std::move(symbol), std::nullopt) {
  makeFrame({.tab = AssetDetailTab::report, .showDivider = true},
            {.content = [](const ReportItem& item, int) -> InfoRow::Content {
               return {item.title, {item.date}, std::nullopt};
             },
             .onTap = [this](const ReportItem& item, int) { open(item); }},
            InfoRow::kHeight);
}

Json ResearchReportList::body(const QString& symbol, QDate today, int pageNo) {
  return Json{{"symbol", symbol.toStdString()},
              {"startDate", QStringLiteral("%1-1-1").arg(today.year()).toStdString()},
              {"endDate", QStringLiteral("%1-%2-%3").arg(today.year()).arg(today.month()).arg(today.day()).toStdString()},
              {"pageNo", pageNo},
              {"pageSize", kInfoPageSize}};
}

std::optional<InfoPage<ReportItem>> ResearchReportList::read(const Json& data, const QString& symbol, int pageNo) {
  if (data.is_null()) return std::nullopt;
  if (!data.is_object()) throw std::invalid_argument("report answer is not an object");
  InfoPage<ReportItem> page;
  const Json& list = infoMember(data, "data");
  if (!list.is_null() && !list.is_array()) throw std::invalid_argument("data is not a list");
  if (list.is_array()) {
    for (const Json& entry : list) page.rows.push_back(ReportItem::fromJson(entry, symbol));
  }
  const Json& total = infoMember(data, "totalPages");
  const double pages = total.is_number() ? total.get<double>() : 0;
  page.status = pageNo < pages ? PagingStatus::moreAvailable : PagingStatus::noMore;
  page.page = pageNo;
  return page;
}

QCoro::Task<std::optional<InfoPage<ReportItem>>> ResearchReportList::request(int pageNo) {
  core::BrokerPostOptions options;
  const QDate today = clock::defaultClock().nowUtc().toLocalTime().date();
  options.data = body(_symbol, today, pageNo);
  options.autoErrorToast = false;
  options.cacheStrategy = response_cache::CacheStrategy::cacheFirst();
  core::BrokerRequest::Formatter<Json> formatter = [](const Json& result) {
    return result.is_object() ? infoMember(result, "data") : Json();
  };
  QCoro::Task<core::Result<Json, core::CError>> sent =
      core::BrokerRequest::post<Json>(kReportDataPath, std::move(options), std::move(formatter));
  const core::Result<Json, core::CError> result = co_await std::move(sent);
  if (result.isFailure()) throw std::runtime_error("report request failed");
  co_return read(result.success(), _symbol, pageNo);
}

void ResearchReportList::open(const ReportItem& item) const {
  const quote::QuoteModelPtr quote = quote::CacheManager::shared().getQuoteModel(_symbol);
  const QString name = quote ? quote::QuoteModelCValue::displayName(*quote) : _symbol;
  openInfoWindow(reportUrl(config::Settings::generalWebUrl(), item.date, item.symbol),
                 infoWindowTitle(name, _symbol, item.title), false);
}

}  // namespace qorvi::module::news_info
