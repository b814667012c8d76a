// The key a symbol is filed under in the quote cache and the observer index:
// its upper-cased text. Pushes nearly always arrive upper-cased already, so
// the common case shares the given string instead of making a new one.
#pragma once

#include <QString>

namespace qorvi::quote {

[[nodiscard]] inline bool isUpperKey(QStringView symbol) {
  for (const QChar c : symbol) {
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || u >= 0x80) return false;
  }
  return true;
}

[[nodiscard]] inline QString symbolKeyOf(const QString& symbol) {
  return isUpperKey(symbol) ? symbol : symbol.toUpper();
}

}  // namespace qorvi::quote
