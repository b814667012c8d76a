// The second web-view component: the in-app web view of the older pages (web
// toast, document pages, the in-app web page), with named script handlers,
// user scripts and load callbacks. It is a component apart from the embedded
// browser; on this desktop system it shows no pages: in place of the page it
// draws its one-line notice that the platform is not supported, never reports
// a created web view and never loads anything, so no handler or callback is
// ever reached. The pages still register what they rely on wherever the
// component does show pages. Should it ever show pages, every handler call
// passes the domain white list for the calling page first (callHandler), as
// the bridge's calls do.
#pragma once

#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace qorvi::webview {

// One page call of a named handler: the argument list in, the answer out.
using InAppJavaScriptHandler = std::function<QCoro::Task<Json>(Json arguments)>;

// What a page's scripts reach once the component reports the web view created.
class InAppWebViewController final {
public:
  // A later handler of the same name replaces the earlier one.
  void addJavaScriptHandler(const QString& name, InAppJavaScriptHandler handler);
  [[nodiscard]] const std::map<QString, InAppJavaScriptHandler>& javaScriptHandlers() const { return _handlers; }
  [[nodiscard]] QStringList handlerNames() const;
  // How a page's call reaches a handler: only a page of the domain white list
  // is answered ("no permission" otherwise, the handler never runs); a name
  // without a handler answers "Not Implemented".
  QCoro::Task<Json> callHandler(QString pageUrl, QString name, Json arguments);
  // Nothing is loaded on this system; the calls only complete.
  QCoro::Task<void> reload();
  QCoro::Task<void> evaluateJavascript(QString source);

private:
  std::map<QString, InAppJavaScriptHandler> _handlers;
};

struct InAppUserScript {
  QString source;
  // Run at document start in the page's own script world (else at its end).
  bool atDocumentStart = true;
};

struct InAppWebViewSettings {
  // The first page: an address, or an HTML text (which wins when both are set).
  QString url;
  std::optional<QString> html;
  // Appended to the component's user agent.
  QString applicationNameForUserAgent;
  bool javaScriptCanOpenWindowsAutomatically = false;
  QList<InAppUserScript> userScripts;
};

struct InAppWebViewEvents {
  std::function<void(std::shared_ptr<InAppWebViewController>)> onWebViewCreated;
  // 0 to 100.
  std::function<void(int progress)> onProgressChanged;
  std::function<void(QString url)> onLoadStop;
  std::function<void(QString url, int code, QString message)> onLoadError;
  std::function<void(QString message)> onConsoleMessage;
  std::function<void(QString url)> onCreateWindow;
};

class InAppWebView final : public QWidget {
  Q_OBJECT

public:
  InAppWebView(InAppWebViewSettings settings, InAppWebViewEvents events, QWidget* parent = nullptr);

  // Whether the component shows pages on this system (it does not).
  [[nodiscard]] static bool isSupported() { return false; }
  // The notice drawn in place of the page.
  [[nodiscard]] static QString unsupportedNotice();

  [[nodiscard]] const InAppWebViewSettings& settings() const { return _settings; }
  [[nodiscard]] const InAppWebViewEvents& events() const { return _events; }
  // A new HTML text for the view (nothing is loaded on this system).
  void loadData(QString html);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  InAppWebViewSettings _settings;
  InAppWebViewEvents _events;
};

}  // namespace qorvi::webview
