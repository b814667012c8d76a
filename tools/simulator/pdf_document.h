// A one-page A4 PDF around a content stream in Helvetica (/F1), small enough
// to build per request: the statements and the developer page's test document.
#pragma once

#include <QByteArray>

namespace qorvi::sim {

[[nodiscard]] QByteArray onePagePdf(const QByteArray& content);

}  // namespace qorvi::sim
