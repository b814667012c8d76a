#include "utils/file_names.h"

namespace qorvi::utils {

QString safeBaseName(const QString& name, int maxLength) {
  QString base = name;
  base.replace(u'\\', u'/');
  base = base.section(u'/', -1);
  base.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Format; });
  while (base.contains(QStringLiteral(".."))) base.replace(QStringLiteral(".."), QStringLiteral("."));
  while (base.startsWith(u'.')) base.remove(0, 1);
  base = base.trimmed();
  if (base.size() > maxLength) base.truncate(maxLength);
  if (!base.isEmpty() && base.back().isHighSurrogate()) base.chop(1);
  return base;
}

}  // namespace qorvi::utils
