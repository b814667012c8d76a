// Actions of the main window's title bar and side bar.
// Every member names its page, element and key; see event_table.h for the kinds.
#pragma once

#include "app/config/statistic/event_table.h"

#include <QStringList>
#include <optional>

namespace qorvi::config::statistic {

class MainEvent final {
public:
  MainEvent() = delete;

  static ClickEventMessage clickSideBarTab(const QString& barKey);
  static ClickEventMessage clickTitleBarSkin(const QString& themeName);
  static const ClickEventMessage& clickTitleBarAvatar();
  static const ClickEventMessage& clickTitleBarPermission();
  static const ClickEventMessage& clickTitleBarActivity();

  // Every member, in table order.
  static std::span<const EventRow> rows();
};

}  // namespace qorvi::config::statistic
