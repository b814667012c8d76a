#include "storage/key.h"

#include <cstring>

namespace qorvi::storage {

std::strong_ordering operator<=>(const Key& a, const Key& b) {
  if (a.isInt() != b.isInt()) {
    return a.isInt() ? std::strong_ordering::less : std::strong_ordering::greater;
  }
  if (a.isInt()) {
    return a.toInt() <=> b.toInt();
  }
  // Byte order of UTF-8, the order the database sorts text keys in.
  const QByteArray x = std::get<1>(a._v).toUtf8();
  const QByteArray y = std::get<1>(b._v).toUtf8();
  const int c = std::memcmp(x.constData(), y.constData(), size_t(std::min(x.size(), y.size())));
  if (c != 0) {
    return c < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
  }
  return x.size() <=> y.size();
}

}  // namespace qorvi::storage
