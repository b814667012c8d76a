// The page of the route "/web_view": a broker page under a bar with a back
// control (the sub-window bar with "返回" in a sub-window, an app bar with only
// the back arrow in the main window). The title is not shown.
#pragma once

#include <QString>
#include <QWidget>

namespace qorvi::webview {

class DesktopWebView;

class DesktopWebviewPage final : public QWidget {
  Q_OBJECT

public:
  DesktopWebviewPage(QString webTitle, QString webUrl, QWidget* parent = nullptr);

  [[nodiscard]] const QString& webTitle() const { return _webTitle; }
  [[nodiscard]] const QString& webUrl() const { return _webUrl; }
  [[nodiscard]] DesktopWebView* webView() const { return _webView; }
  [[nodiscard]] QWidget* appBar() const { return _appBar; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _webTitle;
  QString _webUrl;
  QWidget* _appBar = nullptr;
  DesktopWebView* _webView = nullptr;
};

}  // namespace qorvi::webview
