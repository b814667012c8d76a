#include "app/config/statistic/hotkey_event.h"

#include "app/config/route_paths.h"
#include "app/config/statistic/event_description.h"

#include <iterator>

namespace qorvi::config::statistic {

using namespace Qt::StringLiterals;

namespace {

const std::vector<EventRow>& hotkeyEventTable() {
  static const std::vector<EventRow> rows = {
      {"resetHotkey", EventKind::fixed, u"setting/hotkey"_qs, u"恢复默认快捷键"_qs, u"hotkey_reset"_qs},
      {"hotkeyIntroduce", EventKind::fixed, u"setting/hotkey"_qs, u"查看快捷键说明"_qs, u"hotkey_introduce"_qs},
      {"setHotKey", EventKind::parametrised, u"setting/hotkey"_qs, u"设置快捷键"_qs, u"hotkey_setting"_qs},
      {"selectTabQuote", EventKind::fixed, u"setting/hotkey"_qs, u"快捷键-> 手动选中 [行情] TAB"_qs, u"hotkey_tab_quote"_qs},
      {"selectTabTrade", EventKind::fixed, u"setting/hotkey"_qs, u"快捷键-> 手动选中 [交易] TAB"_qs, u"hotkey_tab_trade"_qs},
      {"selectTabCommon", EventKind::fixed, u"setting/hotkey"_qs, u"快捷键-> 手动选中 [常用] TAB"_qs, u"hotkey_tab_common"_qs},
      {"settingSelect", EventKind::fixed, u"setting"_qs, u"点击快捷键，默认选中 [常用] TAB"_qs, u"settingSelectHotKey"_qs},
  };
  return rows;
}

const EventRow& hotkeyEventRow(const char* member) { return findRow(hotkeyEventTable(), member); }

}  // namespace

std::span<const EventRow> HotkeyEvent::rows() { return hotkeyEventTable(); }

const ClickEventMessage& HotkeyEvent::resetHotkey() {
  static const ClickEventMessage event = hotkeyEventRow("resetHotkey").event();
  return event;
}

const ClickEventMessage& HotkeyEvent::hotkeyIntroduce() {
  static const ClickEventMessage event = hotkeyEventRow("hotkeyIntroduce").event();
  return event;
}

ClickEventMessage HotkeyEvent::setHotKey(const QString& hotkeyType, const QString& keyCode, const QStringList& modifiers) {
  return hotkeyEventRow("setHotKey").event(desc::mapText({{u"hotkeyType"_qs, hotkeyType}, {u"keyCode"_qs, keyCode}, {u"modifiers"_qs, desc::listText(modifiers)}}));
}

const ClickEventMessage& HotkeyEvent::selectTabQuote() {
  static const ClickEventMessage event = hotkeyEventRow("selectTabQuote").event();
  return event;
}

const ClickEventMessage& HotkeyEvent::selectTabTrade() {
  static const ClickEventMessage event = hotkeyEventRow("selectTabTrade").event();
  return event;
}

const ClickEventMessage& HotkeyEvent::selectTabCommon() {
  static const ClickEventMessage event = hotkeyEventRow("selectTabCommon").event();
  return event;
}

const ClickEventMessage& HotkeyEvent::settingSelect() {
  static const ClickEventMessage event = hotkeyEventRow("settingSelect").event();
  return event;
}

const ClickEventMessage* HotkeyEvent::hotKeyTabAt(int position) {
  switch (position) {
    case 0: return &selectTabCommon();
    case 1: return &selectTabTrade();
    case 2: return &selectTabQuote();
    default: return nullptr;
  }
}

}  // namespace qorvi::config::statistic
