// Actions of the hot-key settings.
// Every member names its page, element and key; see event_table.h for the kinds.
#pragma once

#include "app/config/statistic/event_table.h"

#include <QStringList>
#include <optional>

namespace qorvi::config::statistic {

class HotkeyEvent final {
public:
  HotkeyEvent() = delete;

  static const ClickEventMessage& resetHotkey();
  static const ClickEventMessage& hotkeyIntroduce();
  static ClickEventMessage setHotKey(const QString& hotkeyType, const QString& keyCode, const QStringList& modifiers);
  static const ClickEventMessage& selectTabQuote();
  static const ClickEventMessage& selectTabTrade();
  static const ClickEventMessage& selectTabCommon();
  static const ClickEventMessage& settingSelect();

  // The tab of the hot-key settings by position: 0 common, 1 trade, 2 quote;
  // none for any other position.
  static const ClickEventMessage* hotKeyTabAt(int position);

  // Every member, in table order.
  static std::span<const EventRow> rows();
};

}  // namespace qorvi::config::statistic
