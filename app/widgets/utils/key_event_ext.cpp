#include "app/widgets/utils/key_event_ext.h"

#include "hot_keys/hardware_keyboard.h"
#include "hot_keys/logical_key.h"

#include <QKeyEvent>

namespace qorvi::ui {

namespace {

bool isDownOf(const QKeyEvent& event, hot_keys::LogicalKey key) {
  return KeyEventExt::kindOf(event) == KeyEventKind::down && hot_keys::logicalKeyOf(event) == key;
}

bool isHeldOf(const QKeyEvent& event, hot_keys::LogicalKey key) {
  return KeyEventExt::kindOf(event) != KeyEventKind::up && hot_keys::logicalKeyOf(event) == key;
}

}  // namespace

KeyEventKind KeyEventExt::kindOf(const QKeyEvent& event) {
  if (event.isAutoRepeat()) return KeyEventKind::repeat;
  return event.type() == QEvent::KeyRelease ? KeyEventKind::up : KeyEventKind::down;
}

bool KeyEventExt::isEsc(const QKeyEvent& event) { return isDownOf(event, Qt::Key_Escape); }

bool KeyEventExt::isEnter(const QKeyEvent& event) {
  if (kindOf(event) != KeyEventKind::down) return false;
  const hot_keys::LogicalKey key = hot_keys::logicalKeyOf(event);
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == (hot_keys::kKeypad | Qt::Key_Enter);
}

bool KeyEventExt::isTab(const QKeyEvent& event) { return isDownOf(event, Qt::Key_Tab); }

bool KeyEventExt::isDelete(const QKeyEvent& event) { return isDownOf(event, Qt::Key_Delete); }

bool KeyEventExt::isArrowUp(const QKeyEvent& event) { return isHeldOf(event, Qt::Key_Up); }

bool KeyEventExt::isArrowDown(const QKeyEvent& event) { return isHeldOf(event, Qt::Key_Down); }

bool KeyEventExt::isArrowLeft(const QKeyEvent& event) { return isHeldOf(event, Qt::Key_Left); }

bool KeyEventExt::isArrowRight(const QKeyEvent& event) { return isHeldOf(event, Qt::Key_Right); }

bool KeyEventExt::isArrowTBLR(const QKeyEvent& event) {
  return isArrowUp(event) || isArrowDown(event) || isArrowLeft(event) || isArrowRight(event);
}

bool KeyEventExt::isModifierPressed(const QKeyEvent& event) {
  return isModifierPressed(event, hot_keys::HardwareKeyboard::instance());
}

bool KeyEventExt::isModifierPressed(const QKeyEvent& event, const hot_keys::HardwareKeyboard& keyboard) {
  if (kindOf(event) == KeyEventKind::up) return false;
  for (const int key : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta}) {
    if (keyboard.isLogicalKeyPressed(static_cast<hot_keys::LogicalKey>(key))) return true;
  }
  return false;
}

}  // namespace qorvi::ui
