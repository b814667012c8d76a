// Lets a screen that embeds a broker page push a message into it: the page
// receives the event "onAppWebViewPostMessage" whose detail holds the entries.
// The embedding DesktopWebView hands its controller over once the browser
// exists and takes it back when it goes; the sender never owns the browser.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

namespace qorvi::webview {

class CefWebViewController;

class WebViewMessageSender final {
public:
  using Entries = QList<QPair<QString, std::optional<QString>>>;

  [[nodiscard]] std::shared_ptr<CefWebViewController> controller() const { return _controller.lock(); }
  void setController(const std::shared_ptr<CefWebViewController>& controller) { _controller = controller; }

  // The event script for `entries`, in order (a missing value is ""). Keys
  // and values go in as string literals, so any text arrives verbatim.
  [[nodiscard]] static QString script(const Entries& entries);
  // Runs the script in the held page without waiting; nothing without one.
  void postMessage(const Entries& entries) const;

private:
  std::weak_ptr<CefWebViewController> _controller;
};

}  // namespace qorvi::webview
