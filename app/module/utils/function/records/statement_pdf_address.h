// Where a statement's PDF is fetched: the server's "pdfUrl" is a path under
// the application's API base. The text it names must stay on the base's own
// scheme, host and port: a value such as "@other.host/x.pdf", "//other.host/x"
// or a full address of another host would send the viewer, and whatever it
// adds to its requests, elsewhere. None: not to be opened.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace qorvi::module::function {

[[nodiscard]] std::optional<QUrl> statementPdfAddress(const QString& apiBase, const QString& pdfUrl);

// A document path the server may name for a signed download: "/" first, and
// no "//", "\\", "@", ".." or scheme anywhere, also once percent-decoded; and
// the address it makes under `apiBase` keeps the base's origin. None: not to
// be fetched.
[[nodiscard]] std::optional<QUrl> signedDocumentAddress(const QString& apiBase, const QString& pdfUrl);

}  // namespace qorvi::module::function
