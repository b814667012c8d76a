#include "app_core/utils/string_utils.h"

namespace qorvi::app_core {

QString toSBC(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E) {
      c = QChar(static_cast<char16_t>(u - 0xFEE0));
    } else if (u == 0x3000) {
      c = QChar(u' ');
    } else if (u == 0x2500) {
      c = QChar(u'-');
    }
  }
  return out;
}

}  // namespace qorvi::app_core
