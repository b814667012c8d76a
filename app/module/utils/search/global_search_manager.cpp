#include "app/module/utils/search/global_search_manager.h"

#include "app/widgets/focus/typed_focus_node.h"
#include "hot_keys/hardware_keyboard.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace qorvi::module {

namespace {

bool modifierHeld(const QKeyEvent& event) {
  constexpr Qt::KeyboardModifiers kHeld = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
  if (event.modifiers() & kHeld) return true;
  const auto& keyboard = hot_keys::HardwareKeyboard::instance();
  for (int key : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_AltGr}) {
    if (keyboard.isLogicalKeyPressed(hot_keys::LogicalKey(key))) return true;
  }
  return false;
}

}  // namespace

GlobalSearchManager& GlobalSearchManager::instance() {
  static GlobalSearchManager manager;
  return manager;
}

bool GlobalSearchManager::isSearchKey(int key, bool keypad) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return true;
  if (key == Qt::Key_Period) return true;
  return !keypad && key >= Qt::Key_A && key <= Qt::Key_Z;
}

bool GlobalSearchManager::isEditableText(const QWidget* widget) {
  if (!widget) return false;
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
         qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
         widget->testAttribute(Qt::WA_InputMethodEnabled);
}

ui::KeyEventResult GlobalSearchManager::handleGlobalKeyEvent(const QKeyEvent& event, const QWidget* focus) {
  using ui::KeyEventResult;
  // Every step but the key table answers "ignored", so the cheap checks go
  // first: most keys never get past the table.
  if (event.type() != QEvent::KeyPress) return KeyEventResult::ignored;
  // A held key's repeats are not typing, except while an earlier key still
  // waits for its delivery: X11 marks a quick second press of the same key
  // (the second "0" of "700") as a repeat, and it would be lost on the
  // control that had the focus.
  if (event.isAutoRepeat() && _pending == 0) return KeyEventResult::ignored;
  if (_webInput) return KeyEventResult::ignored;
  const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
  if (!isSearchKey(event.key(), keypad)) return KeyEventResult::ignored;
  if (focus && !ui::isGlobalSearchEnable(focus)) return KeyEventResult::ignored;
  // A field that takes typed text keeps every keystroke, marked or not.
  if (isEditableText(focus)) return KeyEventResult::ignored;
  if (modifierHeld(event)) return KeyEventResult::ignored;
  GlobalSearchKey taken{event.key(), keypad, event.text()};
  if (taken.text.isEmpty()) {
    taken.text = event.key() == Qt::Key_Period ? QStringLiteral(".") : QString(QChar(event.key())).toLower();
  }
  // Listeners hear it once the key handler has returned.
  ++_pending;
  QTimer::singleShot(0, QCoreApplication::instance(), [this, taken] {
    --_pending;
    _keys.add(taken);
  });
  return KeyEventResult::handled;
}

}  // namespace qorvi::module
