#include "app/module/utils/webview/in_app/web_view_page.h"

#include "clock/clock.h"
#include "app/core/controller/app_controller.h"
#include "app/module/utils/base/jump_to_target.h"
#include "app/module/utils/webview/bridge/web_view_agent.h"
#include "app/module/utils/webview/in_app/html_page_bar.h"
#include "app/module/utils/webview/in_app/web_page_error.h"
#include "app/module/utils/webview/in_app/web_view_page_handlers.h"
#include "app/module/utils/webview/life_cycle/web_script_util.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/indicator/loading_indicator.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/share/common_share.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "async/delay.h"
#include "async/spawn.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

namespace qorvi::webview {

namespace {

constexpr int kBarHeight = 44;
constexpr int kBackWidth = 40;
constexpr int kBarButtonWidth = 24;
constexpr int kTitlePixelSize = 18;
constexpr int kShareRightBeforeMore = 6;
constexpr int kShareRightAlone = 16;
constexpr int kMoreRight = 16;
constexpr int kStripHeight = 32;
constexpr int kStripTargetWidth = 60;
constexpr int kStripTargetHeight = 26;
constexpr int kStripGlyphSize = 16;
constexpr int kProgressAreaHeight = 200;
constexpr int kSpinnerRadius = 12;
constexpr int kMenuWidth = 100;
constexpr double kMenuHeight = 68.5;
constexpr int kMenuItemHeight = 34;
constexpr int kMenuTextSize = 12;
constexpr int kOpaqueDelayMs = 100;
constexpr double kStartOpacity = 0.05;

// The title bar: back on the left, the title centred, share and "…" on the
// right, a half-pixel divider along the bottom.
class TitleBar final : public QWidget {
public:
  TitleBar(WebViewPage* page, QWidget* parent) : QWidget(parent), _page(page) {
    setObjectName(QStringLiteral("WebViewPageTitleBar"));
    setFixedHeight(kBarHeight);
    ui::GeneralIconButton::Options back;
    back.iconSize = 22;
    back.padding = QMargins((kBackWidth - 22) / 2, 0, (kBackWidth - 22) / 2, 0);
    back.icon.glyph = theme::glyph::back;
    back.color = ui::ThemedColor::member(&theme::CustomColor::primaryText);
    const QPointer<WebViewPage> self(page);
    back.onPressed = [self] {
      if (self) popRouteOf(self.data());
    };
    _back = new ui::GeneralIconButton(std::move(back), this);
    _back->setObjectName(QStringLiteral("webViewPageBack"));
    if (page->options().shareEnabled) {
      _share = new QWidget(this);
      _share->setObjectName(QStringLiteral("webViewPageShare"));
      _share->setCursor(Qt::PointingHandCursor);
      _share->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (page->options().moreMenuEnabled) {
      _more = new QWidget(this);
      _more->setObjectName(QStringLiteral("webViewPageMore"));
      _more->setCursor(Qt::PointingHandCursor);
      _more->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
  }

  [[nodiscard]] QWidget* share() const { return _share; }
  [[nodiscard]] QWidget* more() const { return _more; }

protected:
  void resizeEvent(QResizeEvent*) override {
    _back->setGeometry(0, 0, kBackWidth, height());
    int right = width();
    if (_more != nullptr) {
      right -= kMoreRight + kBarButtonWidth;
      _more->setGeometry(right, 0, kBarButtonWidth, height());
    }
    if (_share != nullptr) {
      right -= (_more != nullptr ? kShareRightBeforeMore : kShareRightAlone) + kBarButtonWidth;
      _share->setGeometry(right, 0, kBarButtonWidth, height());
    }
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    if (_share != nullptr && _share->geometry().contains(at)) _page->share();
    if (_more != nullptr && _more->geometry().contains(at)) _page->showMoreMenu();
  }

  void paintEvent(QPaintEvent*) override {
    const theme::CustomColor& color = theme::AppTheme::of(this).color();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), color.background);
    p.fillRect(QRectF(0, height() - 0.5, width(), 0.5), color.primaryDivider);
    QFont font = p.font();
    font.setPixelSize(kTitlePixelSize);
    p.setFont(font);
    p.setPen(color.primaryText);
    const int side = std::max(kBackWidth, width() - (_share ? _share->x() : _more ? _more->x() : width()));
    const QRect titleBox = rect().adjusted(side, 0, -side, 0);
    p.drawText(titleBox, Qt::AlignCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(_page->title(), Qt::ElideRight, std::max(0, titleBox.width())));
    if (_share != nullptr) paintShare(p, QRectF(_share->geometry()), color.primaryText);
    if (_more != nullptr) {
      p.drawText(_more->geometry(), Qt::AlignCenter, QStringLiteral("…"));
    }
  }

private:
  // An arrow leaving a tray.
  static void paintShare(QPainter& p, const QRectF& box, const QColor& color) {
    const QPointF c = box.center();
    p.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath tray;
    tray.moveTo(c + QPointF(-4, -2));
    tray.lineTo(c + QPointF(-7, -2));
    tray.lineTo(c + QPointF(-7, 8));
    tray.lineTo(c + QPointF(7, 8));
    tray.lineTo(c + QPointF(7, -2));
    tray.lineTo(c + QPointF(4, -2));
    p.drawPath(tray);
    p.drawLine(c + QPointF(0, 3), c + QPointF(0, -9));
    p.drawLine(c + QPointF(-3, -6), c + QPointF(0, -9));
    p.drawLine(c + QPointF(3, -6), c + QPointF(0, -9));
  }

  WebViewPage* _page;
  ui::GeneralIconButton* _back = nullptr;
  QWidget* _share = nullptr;
  QWidget* _more = nullptr;
};

// The strip over the page's top with a close target that leaves the page
// with the result true.
class CloseStrip final : public QWidget {
public:
  explicit CloseStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("webViewPageCloseStrip"));
    setFixedHeight(kStripHeight);
  }
  [[nodiscard]] QRect target() const {
    return {0, (kStripHeight - kStripTargetHeight) / 2, kStripTargetWidth, kStripTargetHeight};
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!target().contains(event->position().toPoint())) return;
    if (controller::AppController* app = controller::AppController::instance()) app->pop(true);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    theme::paintIconGlyph(p, QRectF(target()), theme::glyph::close, kStripGlyphSize,
                          theme::AppTheme::of(this).color().primaryText);
  }
};

// A one-pixel progress line and, under it, a spinner in a 200-high area.
class ProgressIndicator final : public QWidget {
public:
  ProgressIndicator(const WebViewPage* page, QWidget* parent) : QWidget(parent), _page(page) {
    setObjectName(QStringLiteral("webViewPageProgress"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _spinner = new ui::LoadingIndicator(kSpinnerRadius, this);
  }

protected:
  void resizeEvent(QResizeEvent*) override {
    const QSize s = _spinner->sizeHint();
    _spinner->setGeometry((width() - s.width()) / 2, 1 + (kProgressAreaHeight - s.height()) / 2, s.width(), s.height());
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(QRectF(0, 0, width() * _page->progress(), 1), theme::AppTheme::of(this).color().primary);
  }

private:
  const WebViewPage* _page;
  ui::LoadingIndicator* _spinner;
};

// The "more" pop-up: "刷新页面" and "浏览器打开", either closes it.
class MoreMenu final : public QWidget {
public:
  MoreMenu(WebViewPage* page, QWidget* parent) : QWidget(parent, Qt::Popup), _page(page) {
    setObjectName(QStringLiteral("webViewPageMoreMenu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kMenuWidth, static_cast<int>(std::ceil(kMenuHeight)));
  }

  [[nodiscard]] static QStringList entries(const QWidget* context) {
    const l10n::L10n texts = l10n::L10n::of(context);
    return {texts.webView_tool1(), texts.webView_tool2()};
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    const double y = event->position().y();
    const QPointer<WebViewPage> page(_page);
    close();
    if (!page) return;
    if (y < kMenuItemHeight) {
      page->reloadPage();
    } else if (y >= kMenuItemHeight + 0.5) {
      page->openInBrowser();
    }
  }
  void paintEvent(QPaintEvent*) override {
    const theme::CustomColor& color = theme::AppTheme::of(this).color();
    QPainter p(this);
    p.fillRect(rect(), color.background);
    QFont font = p.font();
    font.setPixelSize(kMenuTextSize);
    p.setFont(font);
    p.setPen(color.primaryText);
    const QStringList items = entries(this);
    p.drawText(QRectF(0, 0, width(), kMenuItemHeight), Qt::AlignCenter, items.at(0));
    p.fillRect(QRectF(0, kMenuItemHeight, width(), 0.5), color.primaryDivider);
    p.drawText(QRectF(0, kMenuItemHeight + 0.5, width(), kMenuItemHeight), Qt::AlignCenter, items.at(1));
  }

private:
  QPointer<WebViewPage> _page;
};

}  // namespace

WebViewPage::WebViewPage(WebViewPageOptions options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  setObjectName(QStringLiteral("WebViewPage"));
  theme::AppTheme::repaintOnChange(this);
  if (!_options.title.isEmpty()) _titleBar = new TitleBar(this, this);
  _body = new QWidget(this);

  const QPointer<WebViewPage> self(this);
  InAppWebViewSettings settings;
  settings.url = _options.url;
  settings.applicationNameForUserAgent = QString::fromLatin1(kApplicationName);
  settings.javaScriptCanOpenWindowsAutomatically = true;
  settings.userScripts = userScripts();
  InAppWebViewEvents events;
  events.onWebViewCreated = [self](std::shared_ptr<InAppWebViewController> controller) {
    if (self) self->onWebViewCreated(std::move(controller));
  };
  events.onProgressChanged = [self](int progress) {
    if (self) self->onProgressChanged(progress);
  };
  events.onLoadStop = [self](const QString&) {
    if (self) self->onLoadStop();
  };
  events.onLoadError = [self](const QString&, int code, const QString& message) {
    if (self) self->onLoadError(code, message);
  };
  events.onConsoleMessage = [self](const QString& message) {
    if (self) self->onConsoleMessage(message);
  };
  events.onCreateWindow = [](QString url) { async::spawn(launchURL(std::move(url))); };
  _webView = new InAppWebView(std::move(settings), std::move(events), _body);
  _opacityEffect = new QGraphicsOpacityEffect(_webView);
  _opacityEffect->setOpacity(kStartOpacity);
  _webView->setGraphicsEffect(_opacityEffect);

  if (_options.closeStripEnabled) _closeStrip = new CloseStrip(_body);
  _progressIndicator = new ProgressIndicator(this, _body);
  applyState();
}

QWidget* WebViewPage::shareButton() const {
  return _titleBar != nullptr ? static_cast<TitleBar*>(_titleBar)->share() : nullptr;
}

QWidget* WebViewPage::moreButton() const {
  return _titleBar != nullptr ? static_cast<TitleBar*>(_titleBar)->more() : nullptr;
}

QString WebViewPage::title() const {
  return _loadError ? l10n::L10n::of(this).tradeTab_cannot_load_link() : _options.title;
}

bool WebViewPage::isLogin() { return providers::UserManager::shared().isLogin(); }

QCoro::Task<bool> WebViewPage::login() {
  if (isLogin()) co_return true;
  try {
    co_await controller::AppController::invokePath(providers::UserManager::kUserLoginAction, {});
  } catch (const std::exception& e) {
    app_core::QORVLog::debug(QStringLiteral("login: ") + QString::fromUtf8(e.what()));
  }
  ui::QORVLoading::dismiss();
  co_return isLogin();
}

QCoro::Task<void> WebViewPage::launchURL(QString url) {
  const bool opened = co_await module::launchUrl(QUrl(url));
  if (!opened) {
    throw std::runtime_error(
        (l10n::L10nHelper::l10n().tradeTab_cannot_load_link() + QStringLiteral("：") + url).toStdString());
  }
}

void WebViewPage::share() {
  async::spawn(
      ui::CommonShare::shareUrl(this, _options.url, l10n::L10n::of(this).share_description(), title()));
}

void WebViewPage::showMoreMenu() {
  if (_moreMenu) _moreMenu->close();
  auto* menu = new MoreMenu(this, this);
  QWidget* anchor = moreButton();
  const QPoint at = anchor != nullptr ? anchor->mapToGlobal(QPoint(anchor->width() - kMenuWidth, anchor->height()))
                                      : mapToGlobal(QPoint(width() - kMenuWidth, kBarHeight));
  menu->move(at);
  menu->show();
  _moreMenu = menu;
}

void WebViewPage::reloadPage() {
  if (_controller) async::spawn(_controller->reload());
}

void WebViewPage::openInBrowser() { async::spawn(launchURL(_options.url)); }

void WebViewPage::onWebViewCreated(std::shared_ptr<InAppWebViewController> controller) {
  _controller = std::move(controller);
  for (const auto& [name, handler] : webViewPageHandlers(this)) {
    _controller->addJavaScriptHandler(name, handler);
  }
}

void WebViewPage::onProgressChanged(int progress) {
  _progress = progress / 100.0;
  applyState();
}

void WebViewPage::onLoadStop() {
  const QPointer<WebViewPage> self(this);
  async::spawn([self]() -> QCoro::Task<> {
    co_await async::delay(std::chrono::milliseconds(kOpaqueDelayMs));
    if (!self) co_return;
    self->_opacity = 1.0;
    self->applyState();
  });
}

void WebViewPage::onLoadError(int code, const QString& message) {
  _progress = 1.0;
  _loadError = true;
  _errorCode = QString::number(code);
  _errorMessage = message;
  applyState();
}

void WebViewPage::onConsoleMessage(const QString& message) {
  app_core::QORVLog::debug(QStringLiteral("---------- 来自 WebView 的消息 ----------"));
  app_core::QORVLog::debug(message);
  app_core::QORVLog::debug(QStringLiteral("---------- END ----------"));
}

void WebViewPage::onVisibilityChanged(double visibleFraction) {
  if (visibleFraction != 1.0 || !_controller) return;
  async::spawn(_controller->evaluateJavascript(WebScriptUtil::createCustomEvent(
      QStringLiteral("onInAppWebViewVisibilityChanged"), QStringLiteral("InAppWebView 可见性发生变化"))));
}

QList<InAppUserScript> WebViewPage::userScripts() {
  const QString attributes = WebScriptUtil::setHtmlAttributes({
      {QStringLiteral("data-env"), QStringLiteral("VIZOZE_APP")},
      {QStringLiteral("data-init"), QString::number(clock::defaultClock().msSinceEpoch())},
      {QStringLiteral("data-theme"), getThemeType()},
      {QStringLiteral("lang"), getLangType()},
  });
  return {InAppUserScript{attributes, true}, InAppUserScript{QString(), true}};
}

void WebViewPage::applyState() {
  _opacityEffect->setOpacity(_opacity);
  if (_loadError && _errorView == nullptr) {
    _errorView = new WebPageError(_errorCode, _errorMessage, _body);
    _webView->hide();
    _errorView->show();
  }
  _progressIndicator->setVisible(_progress < 1.0);
  if (_titleBar != nullptr) _titleBar->update();
  layoutBody();
  _progressIndicator->update();
}

void WebViewPage::layoutBody() {
  const int top = _titleBar != nullptr ? kBarHeight : 0;
  if (_titleBar != nullptr) _titleBar->setGeometry(0, 0, width(), kBarHeight);
  _body->setGeometry(0, top, width(), std::max(0, height() - top));
  const int inset = _closeStrip != nullptr ? kStripHeight : 0;
  const QRect content(0, inset, _body->width(), std::max(0, _body->height() - inset));
  _webView->setGeometry(content);
  if (_errorView != nullptr) _errorView->setGeometry(content);
  if (_closeStrip != nullptr) {
    _closeStrip->setGeometry(0, 0, _body->width(), kStripHeight);
    _closeStrip->raise();
  }
  _progressIndicator->setGeometry(0, 0, _body->width(), 1 + kProgressAreaHeight);
  _progressIndicator->raise();
}

void WebViewPage::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), theme::AppTheme::of(this).color().background);
}

void WebViewPage::resizeEvent(QResizeEvent*) { layoutBody(); }

void WebViewPage::showEvent(QShowEvent*) { onVisibilityChanged(1.0); }

}  // namespace qorvi::webview
