// The plain HTML page of the route "/stealth_webView": a given piece of HTML
// under a bar with its title.
#pragma once

#include <QString>
#include <QWidget>

namespace qorvi::webview {

class HtmlPageBar;
class InAppWebView;

class StealthWebView final : public QWidget {
  Q_OBJECT

public:
  StealthWebView(QString injectHtml, QString webTitle, QWidget* parent = nullptr);

  [[nodiscard]] const QString& injectHtml() const { return _injectHtml; }
  [[nodiscard]] const QString& webTitle() const { return _webTitle; }
  [[nodiscard]] HtmlPageBar* bar() const { return _bar; }
  [[nodiscard]] InAppWebView* webView() const { return _webView; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _injectHtml;
  QString _webTitle;
  HtmlPageBar* _bar;
  InAppWebView* _webView;
};

}  // namespace qorvi::webview
