// Shows one in-screen browser inside a screen. The native side draws its
// browser widget into this view (it finds the view by cefWebViewHostName of
// the browser's id, see launcher/plugins/webview_cef_plugin.h); the view tells
// it the geometry with "setSize" after the first frame and whenever its size
// changes, never on a move alone.
//
// Pointer, wheel and keyboard input go straight to the browser widget, which
// is a real child of this view, so the view forwards none of it. It still
// sends "loseFocus" when keyboard focus leaves it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

namespace qorvi::webview {

class CefWebViewController;

// The object name of the view hosting browser `textureId`.
[[nodiscard]] QString cefWebViewHostName(qint64 textureId);

class CefWebView final : public QWidget {
  Q_OBJECT

public:
  explicit CefWebView(std::shared_ptr<CefWebViewController> controller, QWidget* parent = nullptr);
  ~CefWebView() override;

  [[nodiscard]] const std::shared_ptr<CefWebViewController>& controller() const { return _controller; }
  // Shows another controller; the previous one keeps its view state.
  void setController(std::shared_ptr<CefWebViewController> controller);

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void attach();
  void reportSurfaceSize();
  void focusChanged(QWidget* old, QWidget* now);

  std::shared_ptr<CefWebViewController> _controller;
  QMetaObject::Connection _readyConnection;
  bool _framed = false;
  bool _reportWaitsForCreation = false;
};

}  // namespace qorvi::webview
