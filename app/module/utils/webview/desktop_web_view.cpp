#include "app/module/utils/webview/desktop_web_view.h"

#include "app/module/utils/webview/bridge/web_view_agent.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/module/utils/webview/web_view_message_sender.h"
#include "app/widgets/status/skeleton.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "async/delay.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "error_guard/error_guard.h"
#include "webview/cef_web_view.h"
#include "webview/cef_web_view_controller.h"

#include <QPainter>
#include <QResizeEvent>

namespace qorvi::webview {

namespace {
constexpr int kGroupHeight = 100;
constexpr int kSkeletonInset = 40;
}  // namespace

WebViewLoadingPlaceholder::WebViewLoadingPlaceholder(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("webViewLoading"));
  theme::AppTheme::repaintOnChange(this);
}

void WebViewLoadingPlaceholder::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().background);
}

void WebViewLoadingPlaceholder::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int groups = std::max(0, height() / kGroupHeight);
  const int width = std::max(0, this->width() - kSkeletonInset);
  if (groups != _groups || width != _width) {
    _groups = groups;
    _width = width;
    delete _skeleton.data();
    _skeleton = new ui::Skeleton(groups, false, width, this);
    _skeleton->show();
  }
  const QSize size = _skeleton->sizeHint();
  _skeleton->setGeometry(QRect(QPoint((this->width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

DesktopWebView::DesktopWebView(std::optional<QString> url, OnCreated onCreated,
                               std::shared_ptr<WebViewMessageSender> messageSender, QWidget* parent)
    : QWidget(parent), _url(std::move(url)), _onCreated(std::move(onCreated)), _messageSender(std::move(messageSender)) {
  setObjectName(QStringLiteral("DesktopWebView"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  rebuild();
  initial();
}

DesktopWebView::~DesktopWebView() {
  onDispose();
  if (_messageSender && _messageSender->controller() == _controller) _messageSender->setController(nullptr);
  if (std::shared_ptr<CefWebViewController> controller = std::exchange(_controller, nullptr)) {
    // Not waited for; it waits for a creation still under way.
    async::spawn([controller]() -> QCoro::Task<void> {
      try {
        QCoro::Task<void> disposing = controller->dispose();
        co_await std::move(disposing);
      } catch (const std::exception& e) {
        app_core::QORVLog::debug(QStringLiteral("web view browser not disposed: ") + QString::fromUtf8(e.what()));
      }
    });
  }
}

QWidget* DesktopWebView::placeholder() const { return _placeholder.data(); }

void DesktopWebView::initial() {
  if (!_url) return;
  _loadState = 0;
  const QPointer<DesktopWebView> self(this);
  CefWebViewOptions options;
  options.beforeLoadingScripts = vconsoleScript();
  options.customUserAgent = getCustomUserAgent();
  options.onInitial = [self] {
    if (self) self->onInitial();
  };
  options.onLoadStart = [] {};
  options.onLoadEnd = [self] {
    if (self) self->handleLoadEnd();
  };
  options.onDispose = [self] {
    if (self) self->onDispose();
  };
  std::shared_ptr<CefWebViewController> controller = CefWebViewController::create(*_url, std::move(options));
  _controller = controller;
  applyJsHandlers(controller);
  async::spawn([self, controller]() -> QCoro::Task<void> {
    try {
      QCoro::Task<void> creating = controller->initialize();
      co_await std::move(creating);
    } catch (...) {
      // Stays on the placeholder; the failure is an uncaught error of the app.
      ErrorGuard::instance().reportCurrent();
      co_return;
    }
    if (self && self->_controller == controller) {
      self->_loadState = 1;
      if (self->_onCreated) self->_onCreated(controller);
      self->rebuild();
      if (self->_messageSender) self->_messageSender->setController(controller);
      co_return;
    }
    // The view went (or moved on) while the browser was being made.
    QCoro::Task<void> disposing = controller->dispose();
    co_await std::move(disposing);
  });
}

void DesktopWebView::setUrl(std::optional<QString> url) {
  const std::optional<QString> old = std::exchange(_url, std::move(url));
  if (_loadState < 0) {
    initial();
    return;
  }
  if (_url && _url != old) loadUrl(*_url);
}

void DesktopWebView::loadUrl(QString url) {
  const bool creating = _loadState == 0;
  const QPointer<DesktopWebView> self(this);
  async::spawn([self, creating, url = std::move(url)]() -> QCoro::Task<void> {
    if (creating) {
      QCoro::Task<void> waiting = async::delay(std::chrono::milliseconds(kCreatingUrlWaitMs));
      co_await std::move(waiting);
    }
    if (!self || !self->_controller) co_return;
    std::shared_ptr<CefWebViewController> controller = self->_controller;
    if (creating) {
      self->_showLoading = true;
      self->rebuild();
    }
    try {
      QCoro::Task<void> loading = controller->loadUrl(url);
      co_await std::move(loading);
    } catch (const std::exception& e) {
      app_core::QORVLog::warning(QStringLiteral("web view load refused: ") + QString::fromUtf8(e.what()));
    }
  });
}

void DesktopWebView::handleLoadEnd() {
  onLoadEnd();
  if (_loadState <= 0) return;
  const QPointer<DesktopWebView> self(this);
  async::spawn([self]() -> QCoro::Task<void> {
    QCoro::Task<void> holding = async::delay(std::chrono::milliseconds(kPlaceholderHoldMs));
    co_await std::move(holding);
    if (!self) co_return;
    self->_showLoading = false;
    self->rebuild();
  });
}

void DesktopWebView::rebuild() {
  const bool showPage = _loadState == 1 && _controller;
  if (showPage && !_view) {
    _view = new CefWebView(_controller, this);
    _view->setGeometry(rect());
    _view->show();
  }
  const bool covered = !showPage || _showLoading;
  if (covered && !_placeholder) {
    _placeholder = new WebViewLoadingPlaceholder(this);
    _placeholder->setGeometry(rect());
    _placeholder->show();
  } else if (!covered && _placeholder) {
    delete _placeholder.data();
  }
  if (_placeholder) _placeholder->raise();
}

void DesktopWebView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_view) _view->setGeometry(rect());
  if (_placeholder) _placeholder->setGeometry(rect());
}

}  // namespace qorvi::webview
