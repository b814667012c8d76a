#include "app/config/statistic/news_event.h"

#include "app/config/route_paths.h"
#include "app/config/statistic/event_description.h"

#include <iterator>

namespace qorvi::config::statistic {

using namespace Qt::StringLiterals;

namespace {

const std::vector<EventRow>& newsEventTable() {
  static const std::vector<EventRow> rows = {
      {"clickNewsFoldStockDetail", EventKind::fixed, u"main/news"_qs, u"资讯股票详情展开"_qs, u"clickNewsFoldStockDetail"_qs},
      {"clickNewsTab", EventKind::parametrised, u"main/news"_qs, u"资讯tab切换"_qs, u"clickNewsTab"_qs},
      {"clickNewsItem", EventKind::parametrised, u"main/news"_qs, u"点击资讯"_qs, u"clickNewsItem"_qs},
  };
  return rows;
}

const EventRow& newsEventRow(const char* member) { return findRow(newsEventTable(), member); }

}  // namespace

std::span<const EventRow> NewsEvent::rows() { return newsEventTable(); }

const ClickEventMessage& NewsEvent::clickNewsFoldStockDetail() {
  static const ClickEventMessage event = newsEventRow("clickNewsFoldStockDetail").event();
  return event;
}

ClickEventMessage NewsEvent::clickNewsTab(const QString& title) {
  return newsEventRow("clickNewsTab").event(title);
}

ClickEventMessage NewsEvent::clickNewsItem(const QString& newsId) {
  return newsEventRow("clickNewsItem").event(newsId);
}

}  // namespace qorvi::config::statistic
