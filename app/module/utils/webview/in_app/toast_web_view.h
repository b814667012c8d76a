// The web toast: a broker activity or notice page laid over the current
// screen on a dimmed, transparent layer, with a close button. Only pages under
// the general web address's "/ghost" are shown. The mask stays dark (60 %
// black) until the page asks to hide it; on this system the page is the in-app
// web view's notice, so the toast stays dark until the user closes it.
#pragma once

#include "app/module/utils/webview/in_app/in_app_web_view.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace qorvi::webview {

class ToastWebView final : public QWidget {
  Q_OBJECT

public:
  explicit ToastWebView(QString webUrl, QWidget* parent = nullptr);

  // Shows `webUrl` as a web toast over the context's navigator when it lies
  // under the general web address + "/ghost"; completes when the toast's
  // route closes. Any other address is only logged ("非法弹窗地址：" + URL).
  static QCoro::Task<void> createHtmlToast(QWidget* context, QString webUrl);
  // Whether createHtmlToast shows the address.
  [[nodiscard]] static bool isAllowedToastUrl(const QString& webUrl);

  [[nodiscard]] const QString& webUrl() const { return _webUrl; }
  [[nodiscard]] QColor maskColor() const;
  [[nodiscard]] QWidget* closeButton() const { return _closeButton; }
  [[nodiscard]] InAppWebView* webView() const { return _webView; }
  [[nodiscard]] QVariantAnimation* animationController() const { return _animationController; }

  // The page's handlers (registered by name once the web view exists).
  // "close_web_view": closes the toast's route.
  QCoro::Task<Json> closeWebView(Json arguments);
  // "hide_mask": fades the dim layer out.
  QCoro::Task<Json> hideMask(Json arguments);
  // "updateGlobalCache": [{"type", "key", "value"}] into the global cache;
  // only the activity keys ("activity_" + id) may be written from a page.
  QCoro::Task<Json> updateGlobalCache(Json arguments);
  // "open_webview": [url, ..., title] replaces the toast with the web page route.
  QCoro::Task<Json> openWebview(Json arguments);

  // A failed load: the error toast, then the toast closes itself.
  QCoro::Task<void> onLoadError(int code, QString message);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void onWebViewCreated(const std::shared_ptr<InAppWebViewController>& controller);
  // Pops the toast's route (removes it when it is not on top).
  void closeRoute();
  void placeCloseButton();

  QString _webUrl;
  QVariantAnimation* _animationController;
  InAppWebView* _webView;
  QWidget* _closeButton;
};

}  // namespace qorvi::webview
