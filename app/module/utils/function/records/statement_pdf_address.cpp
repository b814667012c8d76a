#include "app/module/utils/function/records/statement_pdf_address.h"

namespace qorvi::module::function {

std::optional<QUrl> statementPdfAddress(const QString& apiBase, const QString& pdfUrl) {
  const QUrl base(apiBase, QUrl::StrictMode);
  if (!base.isValid() || base.host().isEmpty() || pdfUrl.trimmed().isEmpty()) return std::nullopt;
  // The server means the base followed by its path; the path is resolved as
  // a reference from the base, so dot segments cannot climb out of it either.
  const QUrl joined(apiBase + pdfUrl, QUrl::StrictMode);
  if (!joined.isValid() || joined.isRelative()) return std::nullopt;
  const QUrl url = base.resolved(joined).adjusted(QUrl::NormalizePathSegments);
  const int defaultPort = base.scheme() == u"http" ? 80 : 443;
  if (url.scheme() != base.scheme() || url.host() != base.host() || url.port(defaultPort) != base.port(defaultPort) ||
      !url.userInfo().isEmpty()) {
    return std::nullopt;
  }
  return url;
}

std::optional<QUrl> signedDocumentAddress(const QString& apiBase, const QString& pdfUrl) {
  const QString decoded = QUrl::fromPercentEncoding(pdfUrl.toUtf8());
  for (const QString& text : {pdfUrl, decoded}) {
    if (!text.startsWith(u'/') || text.contains(QStringLiteral("//")) || text.contains(u'\\') || text.contains(u'@') ||
        text.contains(QStringLiteral("..")) || text.contains(u':') || text.contains(u'#')) {
      return std::nullopt;
    }
    for (const QChar ch : text) {
      if (ch.unicode() < 0x21 || ch.unicode() == 0x7f) return std::nullopt;
    }
  }
  return statementPdfAddress(apiBase, pdfUrl);
}

}  // namespace qorvi::module::function
