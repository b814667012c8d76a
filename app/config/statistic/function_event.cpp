#include "app/config/statistic/function_event.h"

#include "app/config/route_paths.h"
#include "app/config/statistic/event_description.h"

#include <iterator>

namespace qorvi::config::statistic {

using namespace Qt::StringLiterals;

namespace {

const std::vector<EventRow>& functionEventTable() {
  static const std::vector<EventRow> rows = {
      {"bCanManager", EventKind::fixed, u"main/function"_qs, u"点击港股实名制"_qs, u"clickBCanManager"_qs},
      {"stockSelection", EventKind::fixed, u"main/function"_qs, u"点击选股选息"_qs, u"clickStockSelection"_qs},
      {"clickFunction", EventKind::parametrised, u"main/function"_qs, u"点击功能入口"_qs, u"clickFunction"_qs},
      {"switchIpoTab", EventKind::parametrised, u"ipo_center"_qs, u"新股中心tab切换"_qs, u"switchIpoTab"_qs},
      {"clickIpoRecord", EventKind::fixed, u"ipo_center"_qs, u"点击认购记录"_qs, u"clickIpoRecord"_qs},
      {"statementFilter", EventKind::parametrised, u"my_statement"_qs, u"我的结单筛选"_qs, u"statementFilter"_qs},
  };
  return rows;
}

const EventRow& functionEventRow(const char* member) { return findRow(functionEventTable(), member); }

}  // namespace

std::span<const EventRow> FunctionEvent::rows() { return functionEventTable(); }

const ClickEventMessage& FunctionEvent::bCanManager() {
  static const ClickEventMessage event = functionEventRow("bCanManager").event();
  return event;
}

const ClickEventMessage& FunctionEvent::stockSelection() {
  static const ClickEventMessage event = functionEventRow("stockSelection").event();
  return event;
}

ClickEventMessage FunctionEvent::clickFunction(const QString& title) {
  return functionEventRow("clickFunction").event(title);
}

ClickEventMessage FunctionEvent::switchIpoTab(const QString& title) {
  return functionEventRow("switchIpoTab").event(title);
}

const ClickEventMessage& FunctionEvent::clickIpoRecord() {
  static const ClickEventMessage event = functionEventRow("clickIpoRecord").event();
  return event;
}

ClickEventMessage FunctionEvent::statementFilter(const QString& valueName) {
  return functionEventRow("statementFilter").event(valueName);
}

}  // namespace qorvi::config::statistic
