#include "webview/cef_web_view.h"

#include "async/spawn.h"
#include "webview/cef_web_view_controller.h"

#include <QApplication>
#include <QDebug>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>

namespace qorvi::webview {

QString cefWebViewHostName(qint64 textureId) { return QStringLiteral("qorvi_webview_host_%1").arg(textureId); }

CefWebView::CefWebView(std::shared_ptr<CefWebViewController> controller, QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  connect(qApp, &QApplication::focusChanged, this, &CefWebView::focusChanged);
  setController(std::move(controller));
}

CefWebView::~CefWebView() {
  if (_controller && _controller->viewState == this) _controller->viewState = nullptr;
}

void CefWebView::setController(std::shared_ptr<CefWebViewController> controller) {
  if (_controller == controller) return;
  QObject::disconnect(_readyConnection);
  _controller = std::move(controller);
  if (!_controller) return;
  _controller->viewState = this;
  // Readiness arriving later names the browser and reports the surface then.
  _readyConnection = _controller->listen(this, [this] {
    attach();
    if (_framed && _reportWaitsForCreation) reportSurfaceSize();
  });
  attach();
  if (_framed) reportSurfaceSize();
}

void CefWebView::attach() {
  if (_controller && _controller->value()) setObjectName(cefWebViewHostName(_controller->textureId()));
}

void CefWebView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_framed) return;
  // After the first frame, when the layout has given the view its geometry.
  QTimer::singleShot(0, this, [this] {
    if (_framed) return;
    _framed = true;
    reportSurfaceSize();
  });
}

void CefWebView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_framed && event->size() != event->oldSize()) reportSurfaceSize();
}

void CefWebView::reportSurfaceSize() {
  std::shared_ptr<CefWebViewController> controller = _controller;
  _reportWaitsForCreation = controller && !controller->ready().isValid();
  if (!controller || _reportWaitsForCreation) return;  // the ready flag's change reports again
  async::spawn([view = QPointer<CefWebView>(this), controller]() -> QCoro::Task<> {
    try {
      co_await controller->ready();
    } catch (const std::exception&) {
      co_return;  // no browser, nothing to place
    }
    if (!view || view->_controller != controller) co_return;
    QWidget* window = view->window();
    const QPoint topLeft = view->mapTo(window, QPoint(0, 0));
    co_await controller->setSize(view->devicePixelRatioF(), view->width(), view->height(), topLeft.x(), topLeft.y(),
                                 window->width(), window->height());
  });
}

void CefWebView::focusChanged(QWidget* old, QWidget* now) {
  const bool hadFocus = old != nullptr && (old == this || isAncestorOf(old));
  const bool hasFocus = now != nullptr && (now == this || isAncestorOf(now));
  if (hadFocus && !hasFocus && _controller && _controller->value()) async::spawn(_controller->loseFocus());
}

}  // namespace qorvi::webview
