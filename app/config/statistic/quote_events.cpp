#include "app/config/statistic/quote_events.h"

#include "app/config/route_paths.h"
#include "app/config/statistic/event_description.h"

#include <iterator>

namespace qorvi::config::statistic {

using namespace Qt::StringLiterals;

namespace {

const std::vector<EventRow>& quoteEventsTable() {
  static const std::vector<EventRow> rows = {
      {"clickQuoteLevel", EventKind::fixed, u"main"_qs, u"点击权益"_qs, u"clickQuoteLevel"_qs},
      {"clickShowStockDetail", EventKind::fixed, u"main/quote"_qs, u"点击展开收起详情按钮"_qs, u"clickShowStockDetail"_qs},
      {"clickRefreshButton", EventKind::parametrised, u"main/quote"_qs, u"点击刷新按钮"_qs, u"clickRefreshButton"_qs},
      {"clickQuoteTab", EventKind::parametrised, u"main/quote"_qs, u"行情一级tab切换"_qs, u"clickQuoteTab"_qs},
      {"clickQuoteUSTab", EventKind::parametrised, u"main/quote"_qs, u"美股行情tab切换"_qs, u"clickQuoteUSTab"_qs},
      {"clickQuoteHKTab", EventKind::parametrised, u"main/quote"_qs, u"港股行情tab切换"_qs, u"clickQuoteHKTab"_qs},
      {"clickQuoteHSTab", EventKind::parametrised, u"main/quote"_qs, u"沪深行情tab切换"_qs, u"clickQuoteHSTab"_qs},
      {"clickHKIpoType", EventKind::parametrised, u"main/quote"_qs, u"点击新股中心分类"_qs, u"clickHKIpoType"_qs},
      {"clickShowAll", EventKind::parametrised, u"main/quote"_qs, u"点击查看全部"_qs, u"clickShowAll"_qs},
  };
  return rows;
}

const EventRow& quoteEventsRow(const char* member) { return findRow(quoteEventsTable(), member); }

}  // namespace

std::span<const EventRow> QuoteEvents::rows() { return quoteEventsTable(); }

const ClickEventMessage& QuoteEvents::clickQuoteLevel() {
  static const ClickEventMessage event = quoteEventsRow("clickQuoteLevel").event();
  return event;
}

const ClickEventMessage& QuoteEvents::clickShowStockDetail() {
  static const ClickEventMessage event = quoteEventsRow("clickShowStockDetail").event();
  return event;
}

ClickEventMessage QuoteEvents::clickRefreshButton(const QString& area) {
  return quoteEventsRow("clickRefreshButton").event(area);
}

ClickEventMessage QuoteEvents::clickQuoteTab(const QString& valueName) {
  return quoteEventsRow("clickQuoteTab").event(valueName);
}

ClickEventMessage QuoteEvents::clickQuoteUSTab(const QString& valueName) {
  return quoteEventsRow("clickQuoteUSTab").event(valueName);
}

ClickEventMessage QuoteEvents::clickQuoteHKTab(const QString& valueName) {
  return quoteEventsRow("clickQuoteHKTab").event(valueName);
}

ClickEventMessage QuoteEvents::clickQuoteHSTab(const QString& valueName) {
  return quoteEventsRow("clickQuoteHSTab").event(valueName);
}

ClickEventMessage QuoteEvents::clickHKIpoType(const QString& text) {
  return quoteEventsRow("clickHKIpoType").event(text);
}

ClickEventMessage QuoteEvents::clickShowAll(const QString& text) {
  return quoteEventsRow("clickShowAll").event(text);
}

}  // namespace qorvi::config::statistic
