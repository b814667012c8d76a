// Named tests on a key event for the desktop pages' key handlers. Escape,
// Enter, Tab and Delete answer only when the key goes down, never while it is
// held; the arrows answer while held too, so holding one keeps moving a
// selection.
#pragma once

class QKeyEvent;

namespace qorvi::hot_keys {
class HardwareKeyboard;
}

namespace qorvi::ui {

enum class KeyEventKind { down, repeat, up };

class KeyEventExt final {
public:
  KeyEventExt() = delete;

  // A release that the platform reports as part of auto-repeat is the key
  // still being held.
  [[nodiscard]] static KeyEventKind kindOf(const QKeyEvent& event);

  [[nodiscard]] static bool isEsc(const QKeyEvent& event);
  // Enter of the main block or of the numeric keypad.
  [[nodiscard]] static bool isEnter(const QKeyEvent& event);
  [[nodiscard]] static bool isTab(const QKeyEvent& event);
  // The forward-delete key; Backspace is not Delete.
  [[nodiscard]] static bool isDelete(const QKeyEvent& event);
  [[nodiscard]] static bool isArrowUp(const QKeyEvent& event);
  [[nodiscard]] static bool isArrowDown(const QKeyEvent& event);
  [[nodiscard]] static bool isArrowLeft(const QKeyEvent& event);
  [[nodiscard]] static bool isArrowRight(const QKeyEvent& event);
  [[nodiscard]] static bool isArrowTBLR(const QKeyEvent& event);
  // Not a key-up, and the keyboard holds Control, Shift, Alt or Meta now
  // (the keys held, not the event's modifier flags).
  [[nodiscard]] static bool isModifierPressed(const QKeyEvent& event);
  [[nodiscard]] static bool isModifierPressed(const QKeyEvent& event, const hot_keys::HardwareKeyboard& keyboard);
};

}  // namespace qorvi::ui
