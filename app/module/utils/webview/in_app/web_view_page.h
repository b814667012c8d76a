// The older full-page web screen: one broker page on the in-app web view with
// an optional title bar (share button, "more" menu), a close strip, a load
// progress bar and, once loading failed, WebPageError. Its pages reach the
// application through the 16 handlers of web_view_page_handlers, registered
// when the web view reports its creation (never on this system, where the
// view shows its notice instead).
#pragma once

#include "app/module/utils/webview/in_app/in_app_web_view.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QGraphicsOpacityEffect;

namespace qorvi::webview {

class WebPageError;

struct WebViewPageOptions {
  // Empty: no title bar (and so no share or more button).
  QString title;
  QString url;
  bool shareEnabled = false;
  bool moreMenuEnabled = false;
  bool closeStripEnabled = false;
};

class WebViewPage final : public QWidget {
  Q_OBJECT

public:
  // Appended to the in-app web view's user agent.
  static constexpr char kApplicationName[] = "VIZOZE_APP/version 1.0.0 61";

  explicit WebViewPage(WebViewPageOptions options, QWidget* parent = nullptr);

  [[nodiscard]] const WebViewPageOptions& options() const { return _options; }
  [[nodiscard]] const QString& url() const { return _options.url; }
  // tradeTab_cannot_load_link after a load error, else the page's title.
  [[nodiscard]] QString title() const;
  [[nodiscard]] double progress() const { return _progress; }
  [[nodiscard]] double webViewOpacity() const { return _opacity; }
  [[nodiscard]] bool loadError() const { return _loadError; }
  [[nodiscard]] const QString& errorCode() const { return _errorCode; }
  [[nodiscard]] const QString& errorMessage() const { return _errorMessage; }
  [[nodiscard]] const std::shared_ptr<InAppWebViewController>& webViewController() const { return _controller; }

  // Parts, null when not shown.
  [[nodiscard]] QWidget* titleBar() const { return _titleBar; }
  [[nodiscard]] QWidget* shareButton() const;
  [[nodiscard]] QWidget* moreButton() const;
  [[nodiscard]] QWidget* closeStrip() const { return _closeStrip; }
  [[nodiscard]] QWidget* progressIndicator() const { return _progressIndicator; }
  [[nodiscard]] InAppWebView* webView() const { return _webView; }
  [[nodiscard]] WebPageError* errorView() const { return _errorView; }
  [[nodiscard]] QWidget* moreMenu() const { return _moreMenu; }

  // A user session exists.
  [[nodiscard]] static bool isLogin();
  // True when signed in; else runs the sign-in action and answers whether a
  // session exists afterwards.
  static QCoro::Task<bool> login();
  // Opens `url` in the system browser; fails with
  // tradeTab_cannot_load_link + "：" + url when the system cannot.
  static QCoro::Task<void> launchURL(QString url);

  // The share dialog for the page address.
  void share();
  // The more menu under its button; its two entries.
  void showMoreMenu();
  void reloadPage();
  void openInBrowser();

  // The web view's reports.
  void onWebViewCreated(std::shared_ptr<InAppWebViewController> controller);
  void onProgressChanged(int progress);
  void onLoadStop();
  void onLoadError(int code, const QString& message);
  void onConsoleMessage(const QString& message);
  // The part of the web view on screen; at exactly 1 the page is told.
  void onVisibilityChanged(double visibleFraction);

  // The scripts run at document start: the root-element attributes, then a
  // script that does nothing.
  [[nodiscard]] static QList<InAppUserScript> userScripts();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void layoutBody();
  void applyState();

  WebViewPageOptions _options;
  double _progress = 0.0;
  bool _loadError = false;
  QString _errorCode;
  QString _errorMessage;
  double _opacity = 0.05;
  std::shared_ptr<InAppWebViewController> _controller;

  QWidget* _titleBar = nullptr;
  QWidget* _body = nullptr;
  InAppWebView* _webView = nullptr;
  QGraphicsOpacityEffect* _opacityEffect = nullptr;
  WebPageError* _errorView = nullptr;
  QWidget* _closeStrip = nullptr;
  QWidget* _progressIndicator = nullptr;
  QPointer<QWidget> _moreMenu;
};

}  // namespace qorvi::webview
