// The scripts the terminal runs in its pages: app state written onto the
// page's root element, custom events the pages listen for, the themed
// scrollbars and the focus manager. Every text placed into a script goes in
// as a JavaScript string literal, so a value arrives as data and never runs.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace qorvi::webview {

struct HtmlAttr {
  QString key;
  QString value;
};

class WebScriptUtil final {
public:
  // `script` in a zero-delay page timer inside a try block; a throw goes to
  // the page console as "createAsyncJavaScriptError-<tag>：<error>". Starts
  // with ";" so it can follow any other script text.
  [[nodiscard]] static QString createAsyncJavaScript(const QString& script, const QString& tag);
  // Dispatches a page event `name` whose detail is {status: 1, message}.
  [[nodiscard]] static QString createCustomEvent(const QString& name, const QString& message);
  // Sets each attribute on document.documentElement in order; attributes
  // with an empty key or value are left out.
  [[nodiscard]] static QString setHtmlAttributes(const std::vector<HtmlAttr>& attributes);
  // The themed scrollbar rules in the style element "qorv_scrollbar".
  [[nodiscard]] static QString scrollbarStyle(bool dark);
  // Tells the terminal when a text field takes ("GET") or leaves ("RELEASE")
  // the keyboard focus; installs itself once per page document.
  [[nodiscard]] static QString focusManagerScript();
  // The in-page debugging console: "" in production or while the developer
  // switch is off; otherwise a script loading `address` checked against
  // `integrity` (a subresource-integrity digest).
  [[nodiscard]] static QString generateVconsoleScript(bool production, bool devToolsOn, const QString& address,
                                                      const QString& integrity);

  // `text` as a JavaScript string literal (a JSON string).
  [[nodiscard]] static QString literal(const QString& text);
};

}  // namespace qorvi::webview
