#include "app/config/statistic/main_event.h"

#include "app/config/route_paths.h"
#include "app/config/statistic/event_description.h"

#include <iterator>

namespace qorvi::config::statistic {

using namespace Qt::StringLiterals;

namespace {

const std::vector<EventRow>& mainEventTable() {
  static const std::vector<EventRow> rows = {
      {"clickSideBarTab", EventKind::parametrised, u"main/title_bar"_qs, u"点击侧边栏tab"_qs, u"clickSideBarTab"_qs},
      {"clickTitleBarSkin", EventKind::parametrised, u"main/title_bar"_qs, u"点击切换皮肤"_qs, u"clickTitleBarSkin"_qs},
      {"clickTitleBarAvatar", EventKind::fixed, u"main/title_bar"_qs, u"点击头像"_qs, u"clickTitleBarAvatar"_qs},
      {"clickTitleBarPermission", EventKind::fixed, u"main/title_bar"_qs, u"点击权益"_qs, u"clickTitleBarPermission"_qs},
      {"clickTitleBarActivity", EventKind::fixed, u"main/title_bar"_qs, u"点击活动"_qs, u"clickTitleBarActivity"_qs},
  };
  return rows;
}

const EventRow& mainEventRow(const char* member) { return findRow(mainEventTable(), member); }

}  // namespace

std::span<const EventRow> MainEvent::rows() { return mainEventTable(); }

ClickEventMessage MainEvent::clickSideBarTab(const QString& barKey) {
  return mainEventRow("clickSideBarTab").event(barKey);
}

ClickEventMessage MainEvent::clickTitleBarSkin(const QString& themeName) {
  return mainEventRow("clickTitleBarSkin").event(themeName);
}

const ClickEventMessage& MainEvent::clickTitleBarAvatar() {
  static const ClickEventMessage event = mainEventRow("clickTitleBarAvatar").event();
  return event;
}

const ClickEventMessage& MainEvent::clickTitleBarPermission() {
  static const ClickEventMessage event = mainEventRow("clickTitleBarPermission").event();
  return event;
}

const ClickEventMessage& MainEvent::clickTitleBarActivity() {
  static const ClickEventMessage event = mainEventRow("clickTitleBarActivity").event();
  return event;
}

}  // namespace qorvi::config::statistic
