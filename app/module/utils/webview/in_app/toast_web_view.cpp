#include "app/module/utils/webview/in_app/toast_web_view.h"

#include "app/config/settings.h"
#include "app/core/cache/global_cache.h"
#include "app/core/controller/app_controller.h"
#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/veil_style.h"
#include "app_theme/web_toast_style.h"
#include "async/delay.h"
#include "async/spawn.h"
#include "navigator/navigator.h"
#include "safe_convert/element_converters.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

namespace qorvi::webview {

namespace {

constexpr int kMaskMs = 200;
constexpr double kMaskOpacity = 0.6;
// The close button: 40 from the top, 10 from the right, a 22-px glyph in a
// 10-px padding.
constexpr int kCloseTop = 40;
constexpr int kCloseRight = 10;
constexpr int kCloseGlyphSize = 22;
constexpr int kClosePadding = 10;
constexpr char32_t kCloseGlyph = 0xE6E9;
constexpr int kErrorToastDelayMs = 500;
constexpr int kErrorToastMs = 2000;
// Keys a page may write through "updateGlobalCache": the activity pop-ups'
// "shown already" marks, nothing the application itself keeps there.
const QString kActivityKeyPrefix = QStringLiteral("activity_");

Json statusReply(const QString& message) {
  Json reply = Json::object();
  reply["status"] = 1;
  reply["message"] = message.toStdString();
  return reply;
}

const Json* argumentAt(const Json& arguments, std::size_t index) {
  if (!arguments.is_array() || index >= arguments.size()) return nullptr;
  return &arguments.at(index);
}

QString textOf(const Json* value) {
  if (value == nullptr) return {};
  return safe_convert::stringNullableConvert(*value).value_or(QString());
}

navigator::Navigator* navigatorFor(QWidget* context) {
  if (navigator::Navigator* own = navigator::Navigator::of(context)) return own;
  controller::AppController* app = controller::AppController::instance();
  return app != nullptr ? app->navigatorKey().currentState() : nullptr;
}

}  // namespace

ToastWebView::ToastWebView(QString webUrl, QWidget* parent)
    : QWidget(parent), _webUrl(std::move(webUrl)), _animationController(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("ToastWebView"));
  setAttribute(Qt::WA_TranslucentBackground);
  _animationController->setDuration(kMaskMs);
  _animationController->setStartValue(0.0);
  _animationController->setEndValue(1.0);
  // The ease-out curve: cubic (0, 0, 0.58, 1).
  QEasingCurve easeOut(QEasingCurve::BezierSpline);
  easeOut.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
  _animationController->setEasingCurve(easeOut);
  connect(_animationController, &QVariantAnimation::valueChanged, this, [this] { update(); });

  const QPointer<ToastWebView> self(this);
  InAppWebViewSettings settings;
  settings.url = _webUrl;
  InAppWebViewEvents events;
  events.onWebViewCreated = [self](std::shared_ptr<InAppWebViewController> controller) {
    if (self) self->onWebViewCreated(controller);
  };
  events.onLoadStop = [self](const QString&) {
    if (self) self->update();
  };
  events.onLoadError = [self](const QString&, int code, QString message) {
    if (self) async::spawn(self->onLoadError(code, std::move(message)));
  };
  _webView = new InAppWebView(std::move(settings), std::move(events), this);

  ui::GeneralIconButton::Options close;
  close.iconSize = kCloseGlyphSize;
  close.padding = QMargins(kClosePadding, kClosePadding, kClosePadding, kClosePadding);
  close.icon.glyph = kCloseGlyph;
  close.color = ui::ThemedColor::fixed(theme::webToastStyle().closeGlyph);
  close.onPressed = [self] {
    if (self) self->closeRoute();
  };
  _closeButton = new ui::GeneralIconButton(std::move(close), this);
  _closeButton->setObjectName(QStringLiteral("toastCloseButton"));
}

bool ToastWebView::isAllowedToastUrl(const QString& webUrl) {
  return !webUrl.isEmpty() && webUrl.startsWith(config::Settings::generalWebUrl() + QStringLiteral("/ghost"));
}

QCoro::Task<void> ToastWebView::createHtmlToast(QWidget* context, QString webUrl) {
  if (webUrl.isEmpty()) co_return;
  if (!isAllowedToastUrl(webUrl)) {
    app_core::QORVLog::log(QStringLiteral("非法弹窗地址：") + webUrl);
    co_return;
  }
  navigator::Navigator* navigator = navigatorFor(context);
  if (navigator == nullptr) co_return;
  navigator::DialogOptions options;
  options.barrierColor = QColor(Qt::transparent);
  navigator::RoutePtr route = navigator::Route::dialog(
      navigator::RouteSettings{QStringLiteral("ToastWebView"), {}},
      [webUrl](QWidget* parent, const navigator::RouteSettings&) { return new ToastWebView(webUrl, parent); },
      options);
  co_await navigator->push(std::move(route));
}

QColor ToastWebView::maskColor() const {
  const double t = _animationController->currentValue().toDouble();
  QColor mask = theme::veilStyle().ink;
  mask.setAlphaF(static_cast<float>(kMaskOpacity * (1.0 - t)));
  return mask;
}

void ToastWebView::onWebViewCreated(const std::shared_ptr<InAppWebViewController>& controller) {
  const QPointer<ToastWebView> self(this);
  const auto bind = [self](QCoro::Task<Json> (ToastWebView::*method)(Json)) -> InAppJavaScriptHandler {
    return [self, method](Json arguments) -> QCoro::Task<Json> {
      if (!self) co_return Json();
      co_return co_await (self.data()->*method)(std::move(arguments));
    };
  };
  controller->addJavaScriptHandler(QStringLiteral("close_web_view"), bind(&ToastWebView::closeWebView));
  controller->addJavaScriptHandler(QStringLiteral("hide_mask"), bind(&ToastWebView::hideMask));
  controller->addJavaScriptHandler(QStringLiteral("updateGlobalCache"), bind(&ToastWebView::updateGlobalCache));
  controller->addJavaScriptHandler(QStringLiteral("open_webview"), bind(&ToastWebView::openWebview));
}

void ToastWebView::closeRoute() {
  navigator::Route* route = navigator::Route::of(this);
  if (route == nullptr || route->navigator() == nullptr) return;
  navigator::Navigator* navigator = route->navigator();
  if (route->isCurrent()) {
    navigator->pop();
  } else {
    navigator->removeRoute(route->shared_from_this());
  }
}

QCoro::Task<Json> ToastWebView::closeWebView(Json) {
  try {
    closeRoute();
  } catch (const std::exception&) {
    app_core::QORVLog::debug(QStringLiteral("参数解析错误"));
  }
  co_return statusReply(QStringLiteral("弹窗成功"));
}

QCoro::Task<Json> ToastWebView::hideMask(Json) {
  _animationController->setDirection(QAbstractAnimation::Forward);
  _animationController->start();
  co_return statusReply(QStringLiteral("隐藏成功"));
}

QCoro::Task<Json> ToastWebView::updateGlobalCache(Json arguments) {
  const Json* first = argumentAt(arguments, 0);
  if (first == nullptr || !first->is_object()) co_return Json();
  const Json* typeValue = first->contains("type") ? &first->at("type") : nullptr;
  const QString type = typeValue != nullptr && !typeValue->is_null() ? textOf(typeValue) : QStringLiteral("string");
  const QString key = first->contains("key") ? textOf(&first->at("key")) : QString();
  if (key.isEmpty()) co_return Json();
  if (!key.startsWith(kActivityKeyPrefix)) {
    app_core::QORVLog::debug(QStringLiteral("updateGlobalCache: key refused: ") + key);
    co_return Json();
  }
  const Json value = first->contains("value") ? first->at("value") : Json();
  cache::GlobalCache& cache = cache::GlobalCache::instance();
  if (type == QStringLiteral("bool")) {
    async::spawn(cache.setBool(key, safe_convert::boolNullableConvert(value).value_or(false)));
  } else if (type == QStringLiteral("int")) {
    if (const auto n = safe_convert::intNullableConvert(value)) async::spawn(cache.setInt(key, *n));
  } else if (type == QStringLiteral("double")) {
    if (const auto d = safe_convert::doubleNullableConvert(value)) async::spawn(cache.setDouble(key, *d));
  } else if (type == QStringLiteral("string")) {
    if (const auto s = safe_convert::stringNullableConvert(value)) async::spawn(cache.setString(key, *s));
  }
  co_return Json();
}

QCoro::Task<Json> ToastWebView::openWebview(Json arguments) {
  const Json reply = statusReply(QStringLiteral("Success"));
  if (!arguments.is_array() || arguments.empty()) co_return reply;
  QVariantMap routeArguments;
  routeArguments.insert(QStringLiteral("webTitle"), textOf(&arguments.back()));
  routeArguments.insert(QStringLiteral("webUrl"), textOf(&arguments.front()));
  bool showShare = false;
  if (arguments.size() > 2 && arguments.at(1).is_object() && arguments.at(1).contains("showShare")) {
    showShare = safe_convert::boolNullableConvert(arguments.at(1).at("showShare")).value_or(false);
  }
  routeArguments.insert(QStringLiteral("showShare"), showShare);
  routeArguments.insert(QStringLiteral("showExtent"), false);
  routeArguments.insert(QStringLiteral("usePageTitle"), true);

  controller::AppController* app = controller::AppController::instance();
  navigator::Route* route = navigator::Route::of(this);
  if (app == nullptr || route == nullptr || route->navigator() == nullptr) co_return reply;
  navigator::Navigator* navigator = route->navigator();
  navigator::RoutePtr page =
      app->generator()(navigator::RouteSettings{QStringLiteral("main2/web_view"), std::move(routeArguments)});
  if (!page) co_return reply;
  navigator::RoutePtr toast = route->shared_from_this();
  if (route->isCurrent()) {
    async::spawn(navigator->pushReplacement(std::move(page)));
  } else {
    async::spawn(navigator->push(std::move(page)));
    navigator->removeRoute(toast);
  }
  co_return reply;
}

QCoro::Task<void> ToastWebView::onLoadError(int code, QString message) {
  const QPointer<ToastWebView> self(this);
  ui::QORVLoading::dismiss();
  co_await async::delay(std::chrono::milliseconds(kErrorToastDelayMs));
  ui::IconToastOptions options;
  options.duration = std::chrono::milliseconds(kErrorToastMs);
  ui::QORVLoading::showInfo(QStringLiteral("WebView Error with Code: %1, %2").arg(code).arg(message), options);
  co_await async::delay(std::chrono::milliseconds(kErrorToastMs));
  if (self) self->closeRoute();
}

QSize ToastWebView::sizeHint() const { return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}; }

void ToastWebView::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), maskColor()); }

void ToastWebView::resizeEvent(QResizeEvent*) {
  _webView->setGeometry(rect());
  placeCloseButton();
}

void ToastWebView::placeCloseButton() {
  const QSize size = _closeButton->sizeHint();
  _closeButton->setGeometry(width() - kCloseRight - size.width(), kCloseTop, size.width(), size.height());
  _closeButton->raise();
}

}  // namespace qorvi::webview
