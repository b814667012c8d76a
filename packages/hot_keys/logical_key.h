// The key a key event means, independent of the modifiers that changed the
// character it types: shift+1 is the digit-1 key, shift+Tab the Tab key, and
// the keypad's keys are told apart from the main block's.
#pragma once

#include <QtGlobal>
#include <Qt>

class QKeyEvent;

namespace qorvi::hot_keys {

// A toolkit key (Qt::Key), with kKeypad set for keys of the numeric keypad.
using LogicalKey = quint32;

inline constexpr LogicalKey kNoLogicalKey = 0;
inline constexpr LogicalKey kKeypad = 0x20000000;  // the value of Qt::KeypadModifier

// The modifier flags that count as pressed modifiers when matching: lock
// states (Caps Lock, Num Lock) and the keypad flag are not among them.
inline constexpr Qt::KeyboardModifiers kPressedModifierMask =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::GroupSwitchModifier;

// The logical key of a toolkit key with the modifiers reported with it.
// Shifted symbols of the US layout go back to their key (the layout the
// terminal's users type on: shift+1 is digit 1), except the symbols that are
// keys of their own ("+", "*", "#", the double quote); letters are already
// case-free in Qt.
[[nodiscard]] LogicalKey logicalKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
[[nodiscard]] LogicalKey logicalKeyOf(const QKeyEvent& event);

// The pressed modifier flags of an event (see kPressedModifierMask).
[[nodiscard]] inline Qt::KeyboardModifiers pressedModifiers(Qt::KeyboardModifiers modifiers) {
  return modifiers & kPressedModifierMask;
}

}  // namespace qorvi::hot_keys
