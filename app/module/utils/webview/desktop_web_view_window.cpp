#include "app/module/utils/webview/desktop_web_view_window.h"

#include "app/module/utils/webview/bridge/bridge_report.h"
#include "app/module/utils/webview/bridge/web_view_agent.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "async/delay.h"
#include "async/spawn.h"
#include "webview/cef_web_view_controller.h"
#include "webview/web_view_log.h"

#include <QApplication>
#include <QDebug>
#include <QScreen>
#include <algorithm>

namespace qorvi::webview {

namespace {
void cefLog(const QString& text) { qCDebug(lcWebView).noquote() << QStringLiteral("CEFLOG>>>>>") + text; }
}  // namespace

std::optional<QPoint> centredOnOpener(QSizeF size, const QWidget* root) {
  const QWidget* opener = QApplication::activeWindow();
  if (opener == nullptr && root != nullptr) opener = root->window();
  if (opener == nullptr || !opener->isVisible()) return std::nullopt;
  const QSize own(int(size.width()), int(size.height()));
  QPoint corner = opener->frameGeometry().center() - QPoint(own.width() / 2, own.height() / 2);
  // Kept on the opener's screen, its top-left inside when it is too large.
  if (const QScreen* screen = opener->screen()) {
    const QRect area = screen->availableGeometry();
    corner.setX(std::clamp(corner.x(), area.left(), std::max(area.left(), area.right() + 1 - own.width())));
    corner.setY(std::clamp(corner.y(), area.top(), std::max(area.top(), area.bottom() + 1 - own.height())));
  }
  return corner;
}

std::shared_ptr<DesktopWebViewWindow> DesktopWebViewWindow::create(QSizeF size, QString url, QString windowTag,
                                                                   Options options) {
  return std::shared_ptr<DesktopWebViewWindow>(
      new DesktopWebViewWindow(size, std::move(url), std::move(windowTag), std::move(options)));
}

DesktopWebViewWindow::DesktopWebViewWindow(QSizeF size, QString url, QString windowTag, Options options)
    : _url(std::move(url)), _windowTag(std::move(windowTag)), _size(size), _options(std::move(options)) {}

DesktopWebViewWindow::~DesktopWebViewWindow() = default;

QWidget* DesktopWebViewWindow::bContext() const { return webViewRootContext().data(); }

QCoro::Task<void> DesktopWebViewWindow::open() {
  std::shared_ptr<DesktopWebViewWindow> self = shared_from_this();
  CefWebViewOptions options;
  options.beforeLoadingScripts = vconsoleScript();
  options.customUserAgent = getCustomUserAgent();
  // The controller's callbacks keep the window alive until it is gone.
  options.onInitial = [self] { self->onInitial(); };
  options.onLoadEnd = [self] { self->onLoadEnd(); };
  options.onDispose = [self] { self->handleDispose(); };
  std::shared_ptr<CefWebViewController> controller = CefWebViewController::create(_url, std::move(options));
  _controller = controller;
  applyJsHandlers(controller);
  cefLog(QStringLiteral("window.open tag=%1 title=%2 size=%3x%4 url=%5")
             .arg(redactedUrl(_windowTag), _options.title.value_or(QString()))
             .arg(_size.width())
             .arg(_size.height())
             .arg(redactedUrl(_url)));
  CefWindowOptions window;
  window.size = _size;
  window.title = _options.title;
  window.windowTag = _windowTag;
  window.canChangeTitle = _options.canChangeTitle.value_or(true);
  window.canMaximize = _options.canMaximize.value_or(true);
  window.canResize = _options.canResize.value_or(true);
  window.position = centredOnOpener(_size, bContext());
  try {
    QCoro::Task<void> creating = controller->createWindow(std::move(window));
    co_await std::move(creating);
  } catch (const std::exception& e) {
    cefLog(QStringLiteral("window.open failed tag=%1 error=%2").arg(redactedUrl(_windowTag), QString::fromUtf8(e.what())));
    // Never registered: nothing else will drop the controller, whose
    // callbacks hold this window.
    if (_controller == controller) _controller.reset();
    throw;
  }
  if (!_isWindowDisposed) {
    _isOpened = true;
    ++CefLeakProbe::windows;
    CefLeakProbe::log(QStringLiteral("window.open success tag=") + redactedUrl(_windowTag));
  }
}

QCoro::Task<void> DesktopWebViewWindow::close() {
  std::shared_ptr<DesktopWebViewWindow> self = shared_from_this();
  CefLeakProbe::log(QStringLiteral("window.close called tag=") + redactedUrl(_windowTag));
  std::shared_ptr<CefWebViewController> controller = _controller;
  if (!controller) {
    // Already gone (the native side reported it): nothing to close.
    CefLeakProbe::log(QStringLiteral("window.close without a window tag=") + redactedUrl(_windowTag));
    co_return;
  }
  QCoro::Task<void> closing = controller->closeWindow();
  co_await std::move(closing);
  if (_isWindowDisposed) co_return;
  // Only a diagnostic: it holds the window weakly and changes nothing.
  std::weak_ptr<DesktopWebViewWindow> weak = self;
  const QString tag = _windowTag;
  async::spawn([weak, tag]() -> QCoro::Task<void> {
    QCoro::Task<void> waiting = async::delay(std::chrono::milliseconds(kNativeCloseWaitMs));
    co_await std::move(waiting);
    const std::shared_ptr<DesktopWebViewWindow> window = weak.lock();
    if (window && !window->_isWindowDisposed) {
      CefLeakProbe::log(QStringLiteral("window.close timeout waiting native tag=") + redactedUrl(tag));
    }
  });
}

void DesktopWebViewWindow::handleDispose() {
  if (_isWindowDisposed) return;
  _isWindowDisposed = true;
  if (_isOpened) {
    _isOpened = false;
    --CefLeakProbe::windows;
  }
  CefLeakProbe::log(QStringLiteral("window.onDispose from=native tag=") + redactedUrl(_windowTag));
  onDispose();
  // Keeps this window alive to the end of the call: the controller's
  // callbacks may hold the last reference.
  std::shared_ptr<DesktopWebViewWindow> self = shared_from_this();
  _controller.reset();
  if (_options.onClose) _options.onClose();
}

QCoro::Task<void> IndependentWebViewWindow::show(QString url) {
  DesktopWebViewWindow::Options options;
  options.canChangeTitle = true;
  options.canResize = false;
  std::shared_ptr<DesktopWebViewWindow> window =
      DesktopWebViewWindow::create(QSizeF(375, 700), url, url, std::move(options));
  QCoro::Task<void> opening = window->open();
  co_await std::move(opening);
}

}  // namespace qorvi::webview
