// The HTML around the document and plain HTML pages: the page wrapper (UTF-8
// HTML5 head, root and body styles, a body that fades in once loaded), the
// document content with its theme style sheet, and theme colours in the CSS
// form those pages use.
#pragma once

#include <QColor>
#include <QString>

namespace qorvi::webview {

// "rgb(r,g,b,a)": whole channels 0–255 and the opacity with two decimals.
[[nodiscard]] QString toRGBAString(const QColor& color);

// The HTML5 page around `content` (placed in the page's main element).
[[nodiscard]] QString htmlPageWrapper(const QString& content);
// The same page for untrusted HTML: scripts forbidden (and none of its own),
// the fade-in done by CSS.
[[nodiscard]] QString scriptFreeHtmlPage(const QString& content);

struct DocumentColors {
  QColor bodyText;
  QColor title;
  QColor pageBackground;
};

// A document's content in a block, a 50-px spacer and the style sheet of the
// document page in the given colours.
[[nodiscard]] QString injectDocumentHtml(const QString& content, const DocumentColors& colors);

}  // namespace qorvi::webview
