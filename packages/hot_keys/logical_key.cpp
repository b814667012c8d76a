#include "hot_keys/logical_key.h"

#include <QKeyEvent>

namespace qorvi::hot_keys {

namespace {

bool isKeypadKey(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    return true;
  }
  switch (key) {
    case Qt::Key_Asterisk:
    case Qt::Key_Plus:
    case Qt::Key_Minus:
    case Qt::Key_Slash:
    case Qt::Key_Period:
    case Qt::Key_Comma:
    case Qt::Key_Enter:
    case Qt::Key_Equal:
    case Qt::Key_ParenLeft:
    case Qt::Key_ParenRight:
      return true;
    default:
      // With Num Lock off the keypad types navigation keys; they are the
      // keys of the same name.
      return false;
  }
}

// The key under a shifted symbol on the US layout. Symbols that are keys of
// their own ("+", "*", "#", the double quote) stay themselves: a binding on
// them must match the key that types them.
int unshifted(int key) {
  switch (key) {
    case Qt::Key_Exclam: return Qt::Key_1;
    case Qt::Key_At: return Qt::Key_2;
    case Qt::Key_Dollar: return Qt::Key_4;
    case Qt::Key_Percent: return Qt::Key_5;
    case Qt::Key_AsciiCircum: return Qt::Key_6;
    case Qt::Key_Ampersand: return Qt::Key_7;
    case Qt::Key_ParenLeft: return Qt::Key_9;
    case Qt::Key_ParenRight: return Qt::Key_0;
    case Qt::Key_Underscore: return Qt::Key_Minus;
    case Qt::Key_BraceLeft: return Qt::Key_BracketLeft;
    case Qt::Key_BraceRight: return Qt::Key_BracketRight;
    case Qt::Key_Bar: return Qt::Key_Backslash;
    case Qt::Key_Colon: return Qt::Key_Semicolon;
    case Qt::Key_AsciiTilde: return Qt::Key_QuoteLeft;
    case Qt::Key_Less: return Qt::Key_Comma;
    case Qt::Key_Greater: return Qt::Key_Period;
    case Qt::Key_Question: return Qt::Key_Slash;
    default: return key;
  }
}

}  // namespace

LogicalKey logicalKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  if (qtKey <= 0 || qtKey == Qt::Key_unknown) {
    return kNoLogicalKey;
  }
  int key = qtKey;
  if (key == Qt::Key_Backtab) {
    return Qt::Key_Tab;
  }
  if (modifiers.testFlag(Qt::KeypadModifier) && isKeypadKey(key)) {
    return kKeypad | static_cast<LogicalKey>(key);
  }
  if (modifiers.testFlag(Qt::ShiftModifier)) {
    key = unshifted(key);
  }
  return static_cast<LogicalKey>(key);
}

LogicalKey logicalKeyOf(const QKeyEvent& event) { return logicalKeyOf(event.key(), event.modifiers()); }

}  // namespace qorvi::hot_keys
