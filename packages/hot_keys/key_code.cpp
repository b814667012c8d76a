#include "hot_keys/key_code.h"

#include <QHash>
#include <QKeySequence>
#include <array>

namespace qorvi::hot_keys {

namespace {

struct KeyInfo {
  const char16_t* name;
  LogicalKey key;
  const char16_t* label;  // null: no fixed label
};

// One row per KeyCode, in declaration order.
constexpr KeyInfo kKeys[] = {
    {u"hyper", Qt::Key_Hyper_L, nullptr},
    {u"superKey", Qt::Key_Super_L, nullptr},
    {u"fnLock", 0, nullptr},
    {u"suspend", Qt::Key_Suspend, nullptr},
    {u"resume", 0, nullptr},
    {u"sleep", Qt::Key_Sleep, nullptr},
    {u"wakeUp", Qt::Key_WakeUp, nullptr},
    {u"keyA", Qt::Key_A, u"A"},
    {u"keyB", Qt::Key_B, u"B"},
    {u"keyC", Qt::Key_C, u"C"},
    {u"keyD", Qt::Key_D, u"D"},
    {u"keyE", Qt::Key_E, u"E"},
    {u"keyF", Qt::Key_F, u"F"},
    {u"keyG", Qt::Key_G, u"G"},
    {u"keyH", Qt::Key_H, u"H"},
    {u"keyI", Qt::Key_I, u"I"},
    {u"keyJ", Qt::Key_J, u"J"},
    {u"keyK", Qt::Key_K, u"K"},
    {u"keyL", Qt::Key_L, u"L"},
    {u"keyM", Qt::Key_M, u"M"},
    {u"keyN", Qt::Key_N, u"N"},
    {u"keyO", Qt::Key_O, u"O"},
    {u"keyP", Qt::Key_P, u"P"},
    {u"keyQ", Qt::Key_Q, u"Q"},
    {u"keyR", Qt::Key_R, u"R"},
    {u"keyS", Qt::Key_S, u"S"},
    {u"keyT", Qt::Key_T, u"T"},
    {u"keyU", Qt::Key_U, u"U"},
    {u"keyV", Qt::Key_V, u"V"},
    {u"keyW", Qt::Key_W, u"W"},
    {u"keyX", Qt::Key_X, u"X"},
    {u"keyY", Qt::Key_Y, u"Y"},
    {u"keyZ", Qt::Key_Z, u"Z"},
    {u"digit1", Qt::Key_1, u"1"},
    {u"digit2", Qt::Key_2, u"2"},
    {u"digit3", Qt::Key_3, u"3"},
    {u"digit4", Qt::Key_4, u"4"},
    {u"digit5", Qt::Key_5, u"5"},
    {u"digit6", Qt::Key_6, u"6"},
    {u"digit7", Qt::Key_7, u"7"},
    {u"digit8", Qt::Key_8, u"8"},
    {u"digit9", Qt::Key_9, u"9"},
    {u"digit0", Qt::Key_0, u"0"},
    {u"enter", Qt::Key_Return, u"Enter"},
    {u"escape", Qt::Key_Escape, u"Esc"},
    {u"backspace", Qt::Key_Backspace, u"Backspace"},
    {u"tab", Qt::Key_Tab, u"Tab"},
    {u"space", Qt::Key_Space, u"Space"},
    {u"add", Qt::Key_Plus, u"+"},
    {u"minus", Qt::Key_Minus, u"-"},
    {u"numberSign", Qt::Key_NumberSign, u"#"},
    {u"multiply", Qt::Key_Asterisk, u"*"},
    {u"equal", Qt::Key_Equal, u"="},
    {u"bracketLeft", Qt::Key_BracketLeft, u"["},
    {u"bracketRight", Qt::Key_BracketRight, u"]"},
    {u"backslash", Qt::Key_Backslash, u"\\"},
    {u"semicolon", Qt::Key_Semicolon, u";"},
    {u"quote", Qt::Key_QuoteDbl, u"\""},
    {u"backquote", Qt::Key_QuoteLeft, u"`"},
    {u"comma", Qt::Key_Comma, u","},
    {u"period", Qt::Key_Period, u"."},
    {u"slash", Qt::Key_Slash, u"/"},
    {u"capsLock", Qt::Key_CapsLock, u"CapsLock"},
    {u"f1", Qt::Key_F1, u"F1"},
    {u"f2", Qt::Key_F2, u"F2"},
    {u"f3", Qt::Key_F3, u"F3"},
    {u"f4", Qt::Key_F4, u"F4"},
    {u"f5", Qt::Key_F5, u"F5"},
    {u"f6", Qt::Key_F6, u"F6"},
    {u"f7", Qt::Key_F7, u"F7"},
    {u"f8", Qt::Key_F8, u"F8"},
    {u"f9", Qt::Key_F9, u"F9"},
    {u"f10", Qt::Key_F10, u"F10"},
    {u"f11", Qt::Key_F11, u"F11"},
    {u"f12", Qt::Key_F12, u"F12"},
    {u"printScreen", Qt::Key_Print, nullptr},
    {u"scrollLock", Qt::Key_ScrollLock, nullptr},
    {u"pause", Qt::Key_Pause, nullptr},
    {u"insert", Qt::Key_Insert, nullptr},
    {u"home", Qt::Key_Home, u"Home"},
    {u"pageUp", Qt::Key_PageUp, u"PgUp"},
    {u"delete", Qt::Key_Delete, u"Delete"},
    {u"end", Qt::Key_End, u"End"},
    {u"pageDown", Qt::Key_PageDown, u"PgDn"},
    {u"arrowRight", Qt::Key_Right, u"\u2192"},
    {u"arrowLeft", Qt::Key_Left, u"\u2190"},
    {u"arrowDown", Qt::Key_Down, u"\u2193"},
    {u"arrowUp", Qt::Key_Up, u"\u2191"},
    {u"numLock", Qt::Key_NumLock, nullptr},
    {u"numpadDivide", kKeypad | Qt::Key_Slash, nullptr},
    {u"numpadMultiply", kKeypad | Qt::Key_Asterisk, nullptr},
    {u"numpadSubtract", kKeypad | Qt::Key_Minus, nullptr},
    {u"numpadAdd", kKeypad | Qt::Key_Plus, nullptr},
    {u"numpadEnter", kKeypad | Qt::Key_Enter, nullptr},
    {u"numpad1", kKeypad | Qt::Key_1, nullptr},
    {u"numpad2", kKeypad | Qt::Key_2, nullptr},
    {u"numpad3", kKeypad | Qt::Key_3, nullptr},
    {u"numpad4", kKeypad | Qt::Key_4, nullptr},
    {u"numpad5", kKeypad | Qt::Key_5, nullptr},
    {u"numpad6", kKeypad | Qt::Key_6, nullptr},
    {u"numpad7", kKeypad | Qt::Key_7, nullptr},
    {u"numpad8", kKeypad | Qt::Key_8, nullptr},
    {u"numpad9", kKeypad | Qt::Key_9, nullptr},
    {u"numpad0", kKeypad | Qt::Key_0, nullptr},
    {u"numpadDecimal", kKeypad | Qt::Key_Period, nullptr},
    {u"intlBackslash", 0, nullptr},
    {u"contextMenu", Qt::Key_Menu, nullptr},
    {u"power", Qt::Key_PowerOff, nullptr},
    {u"numpadEqual", kKeypad | Qt::Key_Equal, nullptr},
    {u"f13", Qt::Key_F13, nullptr},
    {u"f14", Qt::Key_F14, nullptr},
    {u"f15", Qt::Key_F15, nullptr},
    {u"f16", Qt::Key_F16, nullptr},
    {u"f17", Qt::Key_F17, nullptr},
    {u"f18", Qt::Key_F18, nullptr},
    {u"f19", Qt::Key_F19, nullptr},
    {u"f20", Qt::Key_F20, nullptr},
    {u"f21", Qt::Key_F21, nullptr},
    {u"f22", Qt::Key_F22, nullptr},
    {u"f23", Qt::Key_F23, nullptr},
    {u"f24", Qt::Key_F24, nullptr},
    {u"open", Qt::Key_Open, nullptr},
    {u"help", Qt::Key_Help, nullptr},
    {u"select", Qt::Key_Select, nullptr},
    {u"again", 0, nullptr},
    {u"undo", Qt::Key_Undo, nullptr},
    {u"cut", Qt::Key_Cut, nullptr},
    {u"copy", Qt::Key_Copy, nullptr},
    {u"paste", Qt::Key_Paste, nullptr},
    {u"find", Qt::Key_Find, nullptr},
    {u"audioVolumeMute", Qt::Key_VolumeMute, nullptr},
    {u"audioVolumeUp", Qt::Key_VolumeUp, nullptr},
    {u"audioVolumeDown", Qt::Key_VolumeDown, nullptr},
    {u"numpadComma", kKeypad | Qt::Key_Comma, nullptr},
    {u"intlRo", 0, nullptr},
    {u"kanaMode", Qt::Key_Kana_Lock, nullptr},
    {u"intlYen", Qt::Key_yen, nullptr},
    {u"convert", Qt::Key_Henkan, nullptr},
    {u"nonConvert", Qt::Key_Muhenkan, nullptr},
    {u"lang1", Qt::Key_Hangul, nullptr},
    {u"lang2", Qt::Key_Hangul_Hanja, nullptr},
    {u"lang3", Qt::Key_Katakana, nullptr},
    {u"lang4", Qt::Key_Hiragana, nullptr},
    {u"lang5", Qt::Key_Zenkaku_Hankaku, nullptr},
    {u"abort", 0, nullptr},
    {u"props", 0, nullptr},
    {u"numpadParenLeft", kKeypad | Qt::Key_ParenLeft, nullptr},
    {u"numpadParenRight", kKeypad | Qt::Key_ParenRight, nullptr},
    {u"controlLeft", 0, u"Ctrl"},
    {u"shiftLeft", 0, u"Shift"},
    {u"altLeft", 0, u"Alt"},
    {u"metaLeft", 0, u"Super"},
    {u"controlRight", 0, u"Ctrl"},
    {u"shiftRight", 0, u"Shift"},
    {u"altRight", 0, u"Alt"},
    {u"metaRight", 0, u"Super"},
    {u"info", Qt::Key_Info, nullptr},
    {u"closedCaptionToggle", 0, nullptr},
    {u"brightnessUp", Qt::Key_MonBrightnessUp, nullptr},
    {u"brightnessDown", Qt::Key_MonBrightnessDown, nullptr},
    {u"mediaLast", Qt::Key_MediaLast, nullptr},
    {u"launchPhone", Qt::Key_Phone, nullptr},
    {u"exit", Qt::Key_Exit, nullptr},
    {u"channelUp", Qt::Key_ChannelUp, nullptr},
    {u"channelDown", Qt::Key_ChannelDown, nullptr},
    {u"mediaPlay", Qt::Key_MediaPlay, nullptr},
    {u"mediaPause", Qt::Key_MediaPause, nullptr},
    {u"mediaRecord", Qt::Key_MediaRecord, nullptr},
    {u"mediaFastForward", Qt::Key_AudioForward, nullptr},
    {u"mediaRewind", Qt::Key_AudioRewind, nullptr},
    {u"mediaTrackNext", Qt::Key_MediaNext, nullptr},
    {u"mediaTrackPrevious", Qt::Key_MediaPrevious, nullptr},
    {u"mediaStop", Qt::Key_MediaStop, nullptr},
    {u"eject", Qt::Key_Eject, nullptr},
    {u"mediaPlayPause", Qt::Key_MediaTogglePlayPause, nullptr},
    {u"speechInputToggle", 0, nullptr},
    {u"launchWordProcessor", Qt::Key_Word, nullptr},
    {u"launchSpreadsheet", Qt::Key_Excel, nullptr},
    {u"launchMail", Qt::Key_LaunchMail, nullptr},
    {u"launchContacts", 0, nullptr},
    {u"launchCalendar", Qt::Key_Calendar, nullptr},
    {u"logOff", Qt::Key_LogOff, nullptr},
    {u"launchControlPanel", 0, nullptr},
    {u"spellCheck", Qt::Key_Spell, nullptr},
    {u"launchScreenSaver", Qt::Key_ScreenSaver, nullptr},
    {u"launchAssistant", 0, nullptr},
    {u"newKey", Qt::Key_New, nullptr},
    {u"close", Qt::Key_Close, nullptr},
    {u"save", Qt::Key_Save, nullptr},
    {u"print", Qt::Key_Printer, nullptr},
    {u"browserSearch", Qt::Key_Search, nullptr},
    {u"browserHome", Qt::Key_HomePage, nullptr},
    {u"browserBack", Qt::Key_Back, nullptr},
    {u"browserForward", Qt::Key_Forward, nullptr},
    {u"browserStop", Qt::Key_Stop, nullptr},
    {u"browserRefresh", Qt::Key_Refresh, nullptr},
    {u"browserFavorites", Qt::Key_Favorites, nullptr},
    {u"zoomIn", Qt::Key_ZoomIn, nullptr},
    {u"zoomOut", Qt::Key_ZoomOut, nullptr},
    {u"zoomToggle", 0, nullptr},
    {u"redo", Qt::Key_Redo, nullptr},
    {u"mailReply", Qt::Key_Reply, nullptr},
    {u"mailForward", Qt::Key_MailForward, nullptr},
    {u"mailSend", Qt::Key_Send, nullptr},
    {u"gameButton1", 0, nullptr},
    {u"gameButton2", 0, nullptr},
    {u"gameButton3", 0, nullptr},
    {u"gameButton4", 0, nullptr},
    {u"gameButton5", 0, nullptr},
    {u"gameButton6", 0, nullptr},
    {u"gameButton7", 0, nullptr},
    {u"gameButton8", 0, nullptr},
    {u"gameButton9", 0, nullptr},
    {u"gameButton10", 0, nullptr},
    {u"gameButton11", 0, nullptr},
    {u"gameButton12", 0, nullptr},
    {u"gameButton13", 0, nullptr},
    {u"gameButton14", 0, nullptr},
    {u"gameButton15", 0, nullptr},
    {u"gameButton16", 0, nullptr},
    {u"gameButtonA", 0, nullptr},
    {u"gameButtonB", 0, nullptr},
    {u"gameButtonC", 0, nullptr},
    {u"gameButtonLeft1", 0, nullptr},
    {u"gameButtonLeft2", 0, nullptr},
    {u"gameButtonMode", 0, nullptr},
    {u"gameButtonRight1", 0, nullptr},
    {u"gameButtonRight2", 0, nullptr},
    {u"gameButtonSelect", 0, nullptr},
    {u"gameButtonStart", 0, nullptr},
    {u"gameButtonThumbLeft", 0, nullptr},
    {u"gameButtonThumbRight", 0, nullptr},
    {u"gameButtonX", 0, nullptr},
    {u"gameButtonY", 0, nullptr},
    {u"gameButtonZ", 0, nullptr},
    {u"fn", 0, u"fn"},
    {u"shift", Qt::Key_Shift, u"Shift"},
    {u"meta", Qt::Key_Meta, u"Super"},
    {u"alt", Qt::Key_Alt, u"Alt"},
    {u"control", Qt::Key_Control, u"Ctrl"},
};
static_assert(std::size(kKeys) == kKeyCodeCount);

const KeyInfo& infoOf(KeyCode code) { return kKeys[static_cast<int>(code)]; }

const std::array<KeyCode, kKeyCodeCount>& allValues() {
  static const std::array<KeyCode, kKeyCodeCount> values = [] {
    std::array<KeyCode, kKeyCodeCount> v{};
    for (int i = 0; i < kKeyCodeCount; ++i) {
      v[i] = static_cast<KeyCode>(i);
    }
    return v;
  }();
  return values;
}

const QHash<QString, KeyCode>& byName() {
  static const QHash<QString, KeyCode> map = [] {
    QHash<QString, KeyCode> m;
    m.reserve(kKeyCodeCount);
    for (int i = 0; i < kKeyCodeCount; ++i) {
      m.insert(QString::fromUtf16(kKeys[i].name), static_cast<KeyCode>(i));
    }
    return m;
  }();
  return map;
}

}  // namespace

UnknownKeyCodeError::UnknownKeyCodeError(const QString& name)
    : std::invalid_argument("unknown key code name: " + name.toStdString()), _name(name) {}

std::optional<KeyCode> KeyCodeParser::parse(const std::optional<QString>& name) {
  if (!name) {
    return std::nullopt;
  }
  std::optional<KeyCode> code = tryParse(*name);
  if (!code) {
    throw UnknownKeyCodeError(*name);
  }
  return code;
}

std::optional<KeyCode> KeyCodeParser::tryParse(QStringView name) {
  const auto& map = byName();
  auto it = map.constFind(name.toString());
  return it == map.constEnd() ? std::nullopt : std::optional<KeyCode>(*it);
}

QString KeyCodeParser::name(KeyCode code) { return QString::fromUtf16(infoOf(code).name); }

QString KeyCodeParser::textOf(KeyCode code) { return QStringLiteral("KeyCode.") + name(code); }

QString KeyCodeParser::keyLabel(KeyCode code) {
  const KeyInfo& info = infoOf(code);
  if (info.label != nullptr) {
    return QString::fromUtf16(info.label);
  }
  const LogicalKey key = info.key & ~kKeypad;
  if (key != kNoLogicalKey) {
    QString text = QKeySequence(static_cast<int>(key)).toString(QKeySequence::NativeText);
    if (!text.isEmpty()) {
      return text;
    }
  }
  return name(code);
}

LogicalKey KeyCodeParser::logicalKey(KeyCode code) { return infoOf(code).key; }

std::span<const KeyCode> KeyCodeParser::values() { return allValues(); }

}  // namespace qorvi::hot_keys
