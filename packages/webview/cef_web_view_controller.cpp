#include "webview/cef_web_view_controller.h"

#include "async/spawn.h"
#include "async/when_all.h"
#include "desktop_cursor/desktop_cursor.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/method_channel.h"
#include "utils/file_names.h"
#include "webview/bridge_answer.h"
#include "webview/web_view_domain_white_list_manager.h"
#include "webview/web_view_log.h"

#include <QDebug>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace qorvi::webview {

namespace {

using Registry = std::vector<std::pair<qint64, std::shared_ptr<CefWebViewController>>>;

struct Engine {
  std::unique_ptr<host::MethodChannel> channel;
  Registry controllers;
  std::map<QString, JavaScriptHandler> sharedHandlers;
  DownloadSaveAsker downloadAsker;
};

Engine& engine() {
  static Engine e;
  return e;
}

void handleNativeCall(const host::MethodCall& call, const host::MethodResult& result);

host::MethodChannel& channel() {
  Engine& e = engine();
  if (!e.channel) {
    host::BinaryMessenger* messenger = host::defaultMessenger();
    if (messenger == nullptr) throw std::logic_error("webview used before the engine's messenger exists");
    e.channel = std::make_unique<host::MethodChannel>(*messenger, QString::fromLatin1(kWebViewChannel));
    e.channel->setMethodCallHandler(handleNativeCall);
  }
  return *e.channel;
}

void registerController(qint64 id, std::shared_ptr<CefWebViewController> controller) {
  Registry& r = engine().controllers;
  for (auto& entry : r) {
    if (entry.first == id) {
      entry.second = std::move(controller);
      return;
    }
  }
  r.emplace_back(id, std::move(controller));
}

void unregisterController(qint64 id) {
  Registry& r = engine().controllers;
  std::erase_if(r, [id](const auto& entry) { return entry.first == id; });
}

// The kinds of the native side's cursor numbers, in number order.
const std::array<const char*, 20> kCursorKinds = {
    "basic",      "precise",         "click",          "text",         "wait",
    "help",       "resizeRight",     "resizeUp",       "resizeUpRight", "resizeUpLeft",
    "resizeDown", "resizeDownRight", "resizeDownLeft", "resizeRight",  "resizeUpDown",
    "resizeLeftRight", "resizeUpRightDownLeft", "resizeUpLeftDownRight", "resizeColumn", "resizeRow"};

// Initial URLs of broker pages may carry session tokens: the log keeps the
// address without query, fragment or user information.
QString loggableUrl(const std::optional<QString>& url) {
  if (!url) return QStringLiteral("null");
  return QUrl(*url).toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

// A window tag may be the page's address (an independent window's is).
QString loggableTag(const QString& tag) {
  return tag.startsWith(QLatin1String("http"), Qt::CaseInsensitive) ? loggableUrl(tag) : tag;
}

std::optional<qint64> integerOf(const Json& args, const char* key) {
  if (!args.is_object()) return std::nullopt;
  const auto it = args.find(key);
  if (it == args.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<qint64>();
}

// Whether the call may use the bridge. An injected-HTML controller's own
// document (served from its internal address) is exempt; once the browser
// shows anything else, the call is checked like any page's.
bool mayCall(const CefWebViewController& controller, const std::optional<QString>& url) {
  if (controller.isInjected()) {
    if (!url || url->isEmpty()) return true;
    const QUrl u(*url, QUrl::StrictMode);
    const QUrl own(injectedDocumentUrl(controller.textureId()));
    if (u.isValid() && u.scheme() == own.scheme() && u.host() == own.host() && u.userInfo().isEmpty()) return true;
  }
  return url.has_value() && WebViewDomainWhiteListManager::match(*url);
}

QCoro::Task<void> dispatch(std::shared_ptr<CefWebViewController> controller, QString method, Json args,
                           host::MethodResult result) {
  std::optional<QString> url;
  if (const auto it = args.find("url"); it != args.end() && it->is_string()) url = json::qstr(*it);
  if (!mayCall(*controller, url)) {
    result.success(bridgeRefusal(QString::fromLatin1(kNoPermission)));
    co_return;
  }
  JavaScriptHandler handler;
  if (const JavaScriptHandler* shared = FunctionRegisterCenter::find(method)) {
    handler = *shared;
  } else if (const auto it = controller->scriptHandlers().find(method); it != controller->scriptHandlers().end()) {
    handler = it->second;
  }
  if (!handler) {
    result.success(bridgeRefusal(QString::fromLatin1(kNotImplemented)));
    co_return;
  }
  QWidget* context = controller->viewState ? controller->viewState.data() : webViewRootContext().data();
  if (context == nullptr) {
    result.success(bridgeRefusal(QString::fromLatin1(kNoRootContext)));
    co_return;
  }
  Json params = Json::array();
  if (const auto it = args.find("params"); it != args.end()) {
    if (!it->is_string()) {
      result.error(QStringLiteral("bad_params"), QStringLiteral("params must be a JSON array text"));
      co_return;
    }
    const std::string& text = it->get_ref<const std::string&>();
    if (qsizetype(text.size()) > kMaxBridgeParamsBytes) {
      result.error(QStringLiteral("bad_params"), QStringLiteral("params too large"));
      co_return;
    }
    std::optional<Json> decoded = json::parse(text);
    if (!decoded || !decoded->is_array()) {
      result.error(QStringLiteral("bad_params"), QStringLiteral("params must be a JSON array text"));
      co_return;
    }
    params = std::move(*decoded);
  }
  Json answer;
  try {
    answer = bridgeAnswerOf(co_await handler(context, controller, std::move(params)));
  } catch (const std::exception& e) {
    answer = bridgeRefusal(QString::fromUtf8(e.what()));
  } catch (...) {
    answer = bridgeRefusal(QStringLiteral("unknown error"));
  }
  result.success(std::move(answer));
}

// The channel's own callbacks, and the bridge call's carrier: names a page
// may never call.
bool isEngineCallback(const QString& method) {
  static const std::array<QLatin1StringView, 7> kCallbacks = {
      QLatin1StringView("onDispose"),     QLatin1StringView("onStartLoad"),     QLatin1StringView("onEndLoad"),
      QLatin1StringView("onLinkClicked"), QLatin1StringView("cursorChange"),    QLatin1StringView(kBridgeCallMethod),
      QLatin1StringView("onDownloadRequested")};
  return std::any_of(kCallbacks.begin(), kCallbacks.end(),
                     [&](QLatin1StringView name) { return method.compare(name, Qt::CaseInsensitive) == 0; });
}

// A page's own download: only a white-listed https page's, into the file the
// user chooses; anything else is cancelled without asking.
QCoro::Task<void> answerDownload(std::shared_ptr<CefWebViewController> controller, Json args,
                                 host::MethodResult result) {
  const auto text = [&args](const char* key) {
    const auto it = args.find(key);
    return it != args.end() && it->is_string() ? json::qstr(*it) : QString();
  };
  const QString page = text("pageUrl");
  const QUrl pageUrl(page, QUrl::StrictMode);
  const QUrl url(text("url"), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  const QString name = downloadBaseName(text("suggestedFileName"));
  const DownloadSaveAsker asker = engine().downloadAsker;
  const bool allowed = !controller->isDisposed() && pageUrl.scheme() == QLatin1String("https") &&
                       WebViewDomainWhiteListManager::match(page) &&
                       (scheme == QLatin1String("https") || scheme == QLatin1String("blob") ||
                        scheme == QLatin1String("data")) &&
                       !name.isEmpty() && asker;
  if (!allowed) {
    result.success(nullptr);
    co_return;
  }
  std::optional<QString> path;
  try {
    QCoro::Task<std::optional<QString>> asking = asker(name, url);
    path = co_await std::move(asking);
  } catch (const std::exception& e) {
    qWarning().noquote() << "webview download: no file chosen:" << e.what();
  }
  result.success(path && !path->isEmpty() ? Json(path->toStdString()) : Json(nullptr));
}

void handleNativeCall(const host::MethodCall& call, const host::MethodResult& result) {
  const std::optional<qint64> id = integerOf(call.arguments, "textureId");
  std::shared_ptr<CefWebViewController> controller = id ? registeredWebViewController(*id) : nullptr;
  if (!controller) {
    result.success(bridgeRefusal(QString::fromLatin1(kInvalidTextureId)));
    return;
  }
  const QString& method = call.method;
  if (method == QLatin1String(kBridgeCallMethod)) {
    const auto named = call.arguments.find("method");
    const QString bridgeMethod =
        named != call.arguments.end() && named->is_string() ? json::qstr(*named) : QString();
    if (bridgeMethod.isEmpty() || isEngineCallback(bridgeMethod)) {
      result.success(bridgeRefusal(QString::fromLatin1(kNoPermission)));
      return;
    }
    async::spawn(dispatch(std::move(controller), bridgeMethod, call.arguments, result));
    return;
  }
  if (method == QLatin1String("onDispose")) {
    controller->onDisposed();
    result.success(nullptr);
  } else if (method == QLatin1String("onStartLoad") || method == QLatin1String("onEndLoad")) {
    controller->notifyLoad(method == QLatin1String("onStartLoad"));
    result.success(nullptr);
  } else if (method == QLatin1String("onLinkClicked")) {
    if (call.arguments.is_object()) {
      const auto url = call.arguments.find("url");
      if (url != call.arguments.end() && url->is_string()) {
        controller->notifyLinkClicked(QString::fromStdString(url->get<std::string>()));
      }
    }
    result.success(nullptr);
  } else if (method == QLatin1String("cursorChange")) {
    const std::optional<qint64> type = integerOf(call.arguments, "type");
    qCDebug(lcWebView).noquote() << QStringLiteral(">>>>>>>>>>>>>>>>>>>>>>>>>cursorChange:") +
                              (type ? QString::number(*type) : QStringLiteral("null"));
    async::spawn(controller->cursorChange(type));
    result.success(nullptr);
  } else if (method == QLatin1String("onDownloadRequested")) {
    async::spawn(answerDownload(std::move(controller), call.arguments, result));
  } else {
    result.notImplemented();
  }
}

}  // namespace

QString injectedDocumentUrl(qint64 textureId) {
  return QStringLiteral("%1://browser-%2/").arg(QLatin1String(kInjectedScheme)).arg(textureId);
}

CefCreationError::CefCreationError(QString c, QString m, Json d)
    : std::runtime_error(("browser creation failed: " + c + " " + m).toStdString()),
      code(std::move(c)),
      message(std::move(m)),
      details(std::move(d)) {}

CefChannelError::CefChannelError(const QString& method, const QString& code, const QString& message)
    : std::runtime_error(("webview_cef " + method + " failed: " + code + " " + message).toStdString()) {}

CefWebViewController::CefWebViewController(QString initialUrl, CefWebViewOptions options)
    : _initialUrl(std::move(initialUrl)), _options(std::move(options)) {
  _options.afterLoadingScripts.clear();
}

CefWebViewController::CefWebViewController(InjectHtmlTag, QString injectHtml, CefWebViewOptions options)
    : _injectHtml(std::move(injectHtml)), _options(std::move(options)) {}

CefWebViewController::~CefWebViewController() = default;

std::shared_ptr<CefWebViewController> CefWebViewController::create(QString initialUrl, CefWebViewOptions options) {
  return std::make_shared<CefWebViewController>(std::move(initialUrl), std::move(options));
}

std::shared_ptr<CefWebViewController> CefWebViewController::inject(QString injectHtml, CefWebViewOptions options) {
  return std::make_shared<CefWebViewController>(InjectHtmlTag{}, std::move(injectHtml), std::move(options));
}

void CefWebViewController::notifyLoad(bool start) {
  const std::function<void()> callback = start ? _options.onLoadStart : _options.onLoadEnd;
  if (callback) callback();
}

void CefWebViewController::notifyLinkClicked(const QString& url) {
  if (_isDisposed) return;
  if (_options.onLinkClicked) _options.onLinkClicked(url);
}

Json CefWebViewController::creationArguments() const {
  Json args = Json::object();
  args["initialUrl"] = _initialUrl ? json::str(*_initialUrl) : Json(nullptr);
  args["injectHtml"] = _injectHtml ? json::str(*_injectHtml) : Json(nullptr);
  args["beforeLoadingScripts"] = json::str(_options.beforeLoadingScripts);
  args["afterLoadingScripts"] = json::str(_options.afterLoadingScripts);
  if (_injectHtml && _options.stayOnInjectedDocument) args["stayOnDocument"] = true;
  if (_options.scriptsOff) args["scriptsOff"] = true;
  if (_options.onLinkClicked) args["reportLinks"] = true;
  return args;
}

QCoro::Task<void> CefWebViewController::initialize() {
  if (_isDisposed) co_return;
  Json args = creationArguments();
  args["headers"] = Json::object();
  args["customUserAgent"] = json::str(_options.customUserAgent);
  const QString method = QStringLiteral("init");
  co_await requestCreation(method, std::move(args), false, QString());
}

QCoro::Task<void> CefWebViewController::createWindow(CefWindowOptions options) {
  if (_isDisposed) co_return;
  const int width = int(std::trunc(options.size.width()));
  const int height = int(std::trunc(options.size.height()));
  qCDebug(lcWebView).noquote() << QStringLiteral("CEFLOG>>>>>createWindow tag: %1, title: %2, size: %3x%4, url: %5")
                            .arg(loggableTag(options.windowTag), options.title.value_or(QStringLiteral("null")))
                            .arg(width)
                            .arg(height)
                            .arg(loggableUrl(_initialUrl));
  Json args = creationArguments();
  args["windowTag"] = json::str(options.windowTag);
  args["title"] = options.title ? json::str(*options.title) : Json(nullptr);
  args["width"] = width;
  args["height"] = height;
  args["canResize"] = options.canResize;
  args["canMaximize"] = options.canMaximize;
  args["canMinimize"] = true;
  args["headers"] = Json::object();
  args["canChangeTitle"] = options.canChangeTitle;
  args["customUserAgent"] = json::str(_options.customUserAgent);
  if (options.position) {
    args["x"] = options.position->x();
    args["y"] = options.position->y();
  }
  const QString method = QStringLiteral("createWindow");
  co_await requestCreation(method, std::move(args), true, options.windowTag);
}

QCoro::Task<void> CefWebViewController::requestCreation(QString method, Json arguments, bool asWindow, QString tag) {
  auto creating = std::make_shared<async::Completer<void>>();
  _creating = creating;
  const async::SharedFuture<void> readiness = creating->future();
  // Keeps this controller alive across the wait when the caller drops it.
  std::shared_ptr<CefWebViewController> self = weak_from_this().lock();
  try {
    const host::MethodReply reply = co_await channel().invoke(method, std::move(arguments));
    if (reply.kind == host::MethodReply::Kind::Error) {
      throw CefCreationError(reply.code, reply.message, reply.details);
    }
    if (reply.kind == host::MethodReply::Kind::NotImplemented) {
      throw CefCreationError(QStringLiteral("not_implemented"), method + QStringLiteral(" is not implemented"));
    }
    if (!reply.value.is_null() && !reply.value.is_number_integer()) {
      throw CefCreationError(QStringLiteral("bad_answer"), method + QStringLiteral(" answered no browser id"));
    }
    _textureId = reply.value.is_null() ? 0 : reply.value.get<qint64>();
  } catch (const CefCreationError& e) {
    qWarning().noquote() << QStringLiteral("CEFLOG>>>>>%1 failed, tag: %2, code: %3, message: %4, details: %5")
                                .arg(method, loggableTag(tag), e.code, e.message, json::toQString(e.details));
    creating->completeError(std::current_exception());
  } catch (const std::exception& e) {
    qWarning().noquote() << QStringLiteral("CEFLOG>>>>>%1 failed, tag: %2, error: %3")
                                .arg(method, loggableTag(tag), QString::fromUtf8(e.what()));
    creating->completeError(std::current_exception());
  }
  if (!creating->isCompleted()) {
    if (asWindow) {
      _isWindow = true;
      _windowTag = tag;
    }
    if (self) registerController(_textureId, self);
    _ready = true;
    notifyListeners();
    creating->complete();
    if (_options.onInitial) _options.onInitial();
    if (asWindow) {
      qCDebug(lcWebView).noquote()
          << QStringLiteral("CEFLOG>>>>>window created, tag: %1, id: %2").arg(loggableTag(tag)).arg(_textureId);
    }
  }
  co_await readiness;
}

QCoro::Task<void> CefWebViewController::send(QString method, Json arguments, bool quiet) {
  if (_isDisposed) co_return;
  const host::MethodReply reply = co_await channel().invoke(method, std::move(arguments));
  if (reply.isSuccess() || quiet) co_return;
  throw CefChannelError(method, reply.kind == host::MethodReply::Kind::Error ? reply.code : QStringLiteral("not_implemented"),
                        reply.message);
}

QCoro::Task<void> CefWebViewController::executeJavaScript(QString code) {
  return send(QStringLiteral("executeJavaScript"), Json::array({_textureId, code.toStdString()}), false);
}

QCoro::Task<void> CefWebViewController::loadUrl(QString url) {
  return send(QStringLiteral("loadUrl"), Json::array({_textureId, url.toStdString()}), false);
}

QCoro::Task<void> CefWebViewController::showWindow() {
  return send(QStringLiteral("showWindow"), Json::array({_textureId}), false);
}

QCoro::Task<void> CefWebViewController::loseFocus() {
  return send(QStringLiteral("loseFocus"), Json::array({_textureId}), false);
}

// The view's geometry and pointer messages are many and may precede the
// browser; a refusal of one is not worth a report.
QCoro::Task<void> CefWebViewController::setSize(double devicePixelRatio, double width, double height, double left,
                                                double top, double windowWidth, double windowHeight) {
  return send(QStringLiteral("setSize"),
              Json::array({_textureId, devicePixelRatio, width, height, left, top, windowWidth, windowHeight}), true);
}

QCoro::Task<void> CefWebViewController::cursorEnter(int x, int y) {
  return send(QStringLiteral("cursorEnter"), Json::array({_textureId, x, y}), true);
}

QCoro::Task<void> CefWebViewController::cursorExit(int x, int y) {
  return send(QStringLiteral("cursorExit"), Json::array({_textureId, x, y}), true);
}

QCoro::Task<void> CefWebViewController::cursorMove(int x, int y, QString button) {
  return send(QStringLiteral("cursorMove"), Json::array({_textureId, x, y, button.toStdString()}), true);
}

QCoro::Task<void> CefWebViewController::cursorDragging(int x, int y, QString button) {
  return send(QStringLiteral("cursorDragging"), Json::array({_textureId, x, y, button.toStdString()}), true);
}

QCoro::Task<void> CefWebViewController::cursorClickDown(int x, int y, QString button) {
  return send(QStringLiteral("cursorClickDown"), Json::array({_textureId, x, y, button.toStdString()}), true);
}

QCoro::Task<void> CefWebViewController::cursorClickUp(int x, int y, QString button) {
  return send(QStringLiteral("cursorClickUp"), Json::array({_textureId, x, y, button.toStdString()}), true);
}

QCoro::Task<void> CefWebViewController::setScrollDelta(int x, int y, int dx, int dy) {
  return send(QStringLiteral("setScrollDelta"), Json::array({_textureId, x, y, dx, dy}), true);
}

void CefWebViewController::addJavaScripHandler(const QString& name, JavaScriptHandler handler) {
  _scriptHandlers[name] = std::move(handler);
}

QCoro::Task<void> CefWebViewController::cursorChange(std::optional<qint64> type) {
  const int kind = (type && *type >= 0 && *type < qint64(kCursorKinds.size())) ? int(*type) : 0;
  if (kind == _cursorType) co_return;
  _cursorType = kind;
  const desktop_cursor::DesktopCursorSession session =
      desktop_cursor::DesktopCursor(QString::fromLatin1(kCursorKinds[size_t(kind)])).createSession(0);
  const desktop_cursor::ActivateResult done = co_await session.activate();
  if (!done.ok()) {
    qWarning().noquote() << "webview cursor" << kCursorKinds[size_t(kind)] << "not shown:" << done.error->message;
  }
}

void CefWebViewController::onDisposed() {
  // Held across the callback: the registry may have had the last reference.
  std::shared_ptr<CefWebViewController> self = weak_from_this().lock();
  unregisterController(_textureId);
  if (_disposeNotified) return;
  _disposeNotified = true;
  if (_options.onDispose) _options.onDispose();
}

QCoro::Task<void> CefWebViewController::dispose() {
  std::shared_ptr<CefWebViewController> self = weak_from_this().lock();
  if (_creating) co_await _creating->future();  // a failed creation fails here, nothing sent
  if (_isDisposed) co_return;
  if (!_creating) {
    // Never asked for a browser: there is nothing to close.
    _isDisposed = true;
    ChangeNotifier::dispose();
    co_return;
  }
  _isDisposed = true;
  const QString method = QStringLiteral("dispose");
  Json args = Json::array({_textureId});
  const host::MethodReply reply = co_await channel().invoke(method, std::move(args));
  ChangeNotifier::dispose();
  if (!reply.isSuccess()) {
    throw CefChannelError(method,
                          reply.kind == host::MethodReply::Kind::Error ? reply.code : QStringLiteral("not_implemented"),
                          reply.message);
  }
}

QCoro::Task<void> CefWebViewController::closeWindow() {
  const qint64 id = _textureId;
  std::shared_ptr<CefWebViewController> found = registeredWebViewController(id);
  if (found && found->isWindow()) co_await found->dispose();
}

void FunctionRegisterCenter::registerHandler(const QString& name, JavaScriptHandler handler) {
  engine().sharedHandlers[name] = std::move(handler);
}

const JavaScriptHandler* FunctionRegisterCenter::find(const QString& name) {
  const auto& handlers = engine().sharedHandlers;
  const auto it = handlers.find(name);
  return it == handlers.end() ? nullptr : &it->second;
}

void FunctionRegisterCenter::resetForTest() { engine().sharedHandlers.clear(); }

QPointer<QWidget>& webViewRootContext() {
  static QPointer<QWidget> context;
  return context;
}

void setDownloadSaveAsker(DownloadSaveAsker asker) { engine().downloadAsker = std::move(asker); }

QString downloadBaseName(const QString& suggested) { return utils::safeBaseName(suggested); }

QList<std::shared_ptr<CefWebViewController>> registeredWebViewControllers() {
  QList<std::shared_ptr<CefWebViewController>> out;
  for (const auto& entry : engine().controllers) out.push_back(entry.second);
  return out;
}

std::shared_ptr<CefWebViewController> registeredWebViewController(qint64 textureId) {
  for (const auto& entry : engine().controllers) {
    if (entry.first == textureId) return entry.second;
  }
  return nullptr;
}

namespace {

QCoro::Task<void> closeQuietly(std::shared_ptr<CefWebViewController> controller) {
  try {
    co_await controller->dispose();
  } catch (const std::exception& e) {
    qWarning().noquote() << "webview window" << controller->windowTag() << "did not close:" << e.what();
  }
}

QCoro::Task<void> closeWindows(std::function<bool(const CefWebViewController&)> which) {
  // A snapshot: closes change the registry underneath.
  std::vector<QCoro::Task<void>> closes;
  for (const auto& controller : registeredWebViewControllers()) {
    if (controller->isWindow() && which(*controller)) closes.push_back(closeQuietly(controller));
  }
  co_await async::whenAll(std::move(closes));
}

}  // namespace

QCoro::Task<void> closeWebViewWindowByTag(QString tag) {
  return closeWindows([tag](const CefWebViewController& c) { return c.windowTag() == tag; });
}

QCoro::Task<void> closeAllWebViewWindows() {
  return closeWindows([](const CefWebViewController&) { return true; });
}

void sendWebViewChannelMessage(const QString& method, Json arguments) {
  channel().invokeMethod(method, std::move(arguments), [method](host::MethodReply reply) {
    if (!reply.isSuccess()) qWarning().noquote() << "webview_cef" << method << "was not accepted:" << reply.code;
  });
}

void resetWebViewEngineForTest() {
  Engine& e = engine();
  if (e.channel) e.channel->setMethodCallHandler({});
  e.channel.reset();
  e.controllers.clear();
  e.sharedHandlers.clear();
  e.downloadAsker = nullptr;
  webViewRootContext() = nullptr;
}

}  // namespace qorvi::webview
