// The company profile text as the server writes it (HTML), reduced to the
// markup a text view may show: paragraphs, line breaks, bold, italic and
// lists, and links to web and mail addresses. Everything else goes: tags
// with their attributes (styles, sources, events), scripts, styles, frames,
// forms and comments; the text between tags stays.
#pragma once

#include <QString>

namespace qorvi::module::quotes {

[[nodiscard]] QString whitelistedProfileHtml(const QString& html);

}  // namespace qorvi::module::quotes
