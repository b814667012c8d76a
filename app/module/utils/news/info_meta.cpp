#include "app/module/utils/news/info_meta.h"

namespace qorvi::module::news {

QString infoLastUpdateText(const QDateTime& local) {
  return local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral("000");
}

std::optional<QDateTime> infoLastUpdateFromText(const QString& text) {
  // Six fraction digits; Qt reads at most three, so the rest must be digits
  // and are dropped.
  static const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
  const int dot = text.indexOf(QLatin1Char('.'));
  QString head = text;
  if (dot >= 0) {
    const QString fraction = text.mid(dot + 1);
    if (fraction.isEmpty() || fraction.size() > 9) return std::nullopt;
    for (QChar c : fraction) {
      if (!c.isDigit()) return std::nullopt;
    }
    head = text.left(dot + 1) + fraction.left(3).leftJustified(3, QLatin1Char('0'));
  } else {
    head = text + QStringLiteral(".000");
  }
  const QDateTime at = QDateTime::fromString(head, format);
  if (!at.isValid()) return std::nullopt;
  return at;
}

}  // namespace qorvi::module::news
