#include "app/module/utils/news/html_content_process.h"

#include <QRegularExpression>

namespace qorvi::module::news {

QString htmlContentProcess(const QString& html, bool hasTable) {
  static const QRegularExpression kOpening(QStringLiteral("<(p|div|section).*?>"));
  static const QRegularExpression kClosing(QStringLiteral("</(p|div|section).*?>"));
  static const QRegularExpression kBreaks(QStringLiteral("(<br.*?>)+"));
  static const QRegularExpression kBreakBeforeTable(QStringLiteral("<br[^>]*>(?=<table)"));

  QString text = html;
  text.remove(kOpening);
  text.replace(kClosing, QStringLiteral("<br>"));

  // A run of breaks becomes one; a run that ends the text goes.
  QString collapsed;
  collapsed.reserve(text.size());
  qsizetype from = 0;
  for (auto it = kBreaks.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    collapsed += QStringView(text).mid(from, m.capturedStart() - from);
    if (m.capturedEnd() != text.size()) collapsed += QStringLiteral("<br>");
    from = m.capturedEnd();
  }
  collapsed += QStringView(text).mid(from);
  text = std::move(collapsed);

  if (hasTable) {
    text.replace(kBreakBeforeTable, QStringLiteral("</p>"));
    text.replace(QStringLiteral("</table>"), QStringLiteral("</table><p>"));
  }
  return QStringLiteral("<p>") + text + QStringLiteral("</p>");
}

}  // namespace qorvi::module::news
