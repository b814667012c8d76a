#include "app/module/utils/base/html_page.h"

namespace qorvi::webview {

QString toRGBAString(const QColor& color) {
  const QColor rgb = color.toRgb();
  return QStringLiteral("rgb(%1,%2,%3,%4)")
      .arg(rgb.red())
      .arg(rgb.green())
      .arg(rgb.blue())
      .arg(QString::number(rgb.alphaF(), 'f', 2));
}

namespace {

QString pageHead(bool scriptFree) {
  // A script-free page forbids scripts outright and fades in by CSS alone.
  const QString policy = scriptFree ? QStringLiteral(
                                          "<meta http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'; "
                                          "object-src 'none'\">\n")
                                    : QString();
  const QString fadeIn = scriptFree ? QStringLiteral(
                                          "  animation: page-fade-in 0.3s ease-in forwards;\n"
                                          "}\n"
                                          "@keyframes page-fade-in {\n"
                                          "  from { opacity: 0; }\n"
                                          "  to { opacity: 1; }\n")
                                    : QString();
  return QStringLiteral(
             "<!DOCTYPE html>\n"
             "<html>\n"
             "<head>\n"
             "<meta charset=\"UTF-8\">\n"
             "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\">\n"
             "<meta name=\"apple-mobile-web-app-status-bar-style\" content=\"black-translucent\">\n"
             "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0, maximum-scale=1, "
             "shrink-to-fit=no, user-scalable=no\">\n"
             "%1"
             "<style>\n"
             "html {\n"
             "  font-size: 15px;\n"
             "  line-height: 1.5;\n"
             "  text-rendering: optimizeLegibility;\n"
             "  -webkit-font-smoothing: antialiased;\n"
             "  -moz-osx-font-smoothing: grayscale;\n"
             "  transition: color 0.5s, background-color 0.5s;\n"
             "  font-family: PingFangSC-Regular, PingFang SC, SourceHanSansCN-Regular, SourceHanSansCN, Arial, "
             "Helvetica, sans-serif;\n"
             "}\n"
             "body {\n"
             "  background: transparent;\n"
             "  opacity: 0;\n"
             "  transition: opacity 0.3s ease-in;\n"
             "  min-height: 100vh;\n"
             "%2"
             "}\n"
             "img {\n"
             "  max-width: 100%;\n"
             "  vertical-align: middle;\n"
             "}\n"
             "</style>\n"
             "</head>\n"
             "<body>\n"
             "<main>\n")
      .arg(policy, fadeIn);
}

}  // namespace

QString htmlPageWrapper(const QString& content) {
  static const QString kHead = pageHead(false);
  static const QString kTail = QStringLiteral(
      "\n</main>\n"
      "<script>\n"
      "window.addEventListener('load', function () { document.body.style.opacity = 1; });\n"
      "</script>\n"
      "</body>\n"
      "</html>\n");
  return kHead + content + kTail;
}

QString scriptFreeHtmlPage(const QString& content) {
  static const QString kHead = pageHead(true);
  return kHead + content + QStringLiteral("\n</main>\n</body>\n</html>\n");
}

QString injectDocumentHtml(const QString& content, const DocumentColors& colors) {
  const QString body = toRGBAString(colors.bodyText);
  const QString title = toRGBAString(colors.title);
  const QString background = toRGBAString(colors.pageBackground);
  const auto heading = [&title](const QString& selector, int size, int top, int bottom) {
    return QStringLiteral("%1 { font-size: %2px; color: %3; font-weight: bolder; margin: %4px 0 %5px 0; }\n")
        .arg(selector)
        .arg(size)
        .arg(title)
        .arg(top)
        .arg(bottom);
  };
  QString style = QStringLiteral("<style>\n");
  style += QStringLiteral("html, body { color: %1; font-size: 16px; background-color: %2; }\n").arg(body, background);
  style += heading(QStringLiteral("h1"), 18, 12, 6);
  style += heading(QStringLiteral("h2"), 17, 10, 5);
  style += heading(QStringLiteral("h3, h4, h5"), 16, 8, 4);
  style += QStringLiteral("p { margin: 4px 0 4px 0; }\n");
  style += QStringLiteral("</style>\n");
  return QStringLiteral("<div>%1</div>\n<div style=\"height: 50px;\"></div>\n").arg(content) + style;
}

}  // namespace qorvi::webview
