#include "app/module/_main/pages/trade/statement_pdf_address.h"

namespace qorvi::module::main2::trade {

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

}  // namespace qorvi::module::main2::trade
