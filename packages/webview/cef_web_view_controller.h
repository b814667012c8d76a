// One embedded browser, in a screen or in a native window of its own, driven
// over the engine's channel "webview_cef" (the wire format is documented in
// launcher/plugins/webview_cef_plugin.h). The controller notifies its
// listeners when the browser comes to exist (the ready flag).
//
// Every controller is held by a shared_ptr: the engine's registry keeps a
// created browser's controller until the native side reports it gone.
#pragma once

#include "async/completer.h"
#include "json/json.h"
#include "state/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace qorvi::host {
struct MethodCall;
class MethodResult;
}  // namespace qorvi::host

namespace qorvi::webview {

class CefWebViewController;

inline constexpr char kWebViewChannel[] = "webview_cef";
// The scheme an injected document is served from, at injectedDocumentUrl()
// of its browser's id. A call reported from that address comes from the
// controller's own injected document.
inline constexpr char kInjectedScheme[] = "qorvi-inject";
// "qorvi-inject://browser-<id>/".
[[nodiscard]] QString injectedDocumentUrl(qint64 textureId);
// A bridge call's "params" text above this is refused like an ill-formed one.
inline constexpr qsizetype kMaxBridgeParamsBytes = qsizetype(64) * 1024 * 1024;
// The native side's one method for a page's bridge call, {textureId, url,
// method, params}: a page's method name never reaches the channel's own
// callbacks ("onDispose", "onStartLoad", …), and a page that names one gets
// "no permission".
inline constexpr char kBridgeCallMethod[] = "onBridgeCall";

// A bridge handler: the build context, the calling controller and the decoded
// argument list; its result becomes the page's answer.
using JavaScriptHandler = std::function<QCoro::Task<Json>(
    QWidget* context, std::shared_ptr<CefWebViewController> controller, Json params)>;

// A creation the native side refused or could not answer.
class CefCreationError final : public std::runtime_error {
public:
  CefCreationError(QString code, QString message, Json details = nullptr);
  QString code;
  QString message;
  Json details;
};

// A message the native side answered with an error.
class CefChannelError final : public std::runtime_error {
public:
  CefChannelError(const QString& method, const QString& code, const QString& message);
};

struct CefWebViewOptions {
  QString beforeLoadingScripts;
  // Injected-HTML controllers only; a URL controller always sends "".
  QString afterLoadingScripts;
  QString customUserAgent;
  // Injected-HTML controllers only: the main frame never leaves the injected
  // document (links and scripts cannot navigate it away).
  bool stayOnInjectedDocument = false;
  // The page runs no script and gets no bridge (a page of outside text).
  bool scriptsOff = false;
  // When set, the page's clicked links (and new windows) open nothing in the
  // browser and come here, absolute, for the application's link rules.
  std::function<void(QString url)> onLinkClicked;
  std::function<void()> onDispose;
  std::function<void()> onInitial;
  std::function<void()> onLoadEnd;
  std::function<void()> onLoadStart;
};

struct CefWindowOptions {
  QSizeF size;
  std::optional<QString> title;
  QString windowTag;
  bool canChangeTitle = true;
  bool canMaximize = true;
  bool canResize = true;
  // Where the window's top-left corner goes on the desktop; none leaves it to
  // the window manager.
  std::optional<QPoint> position;
};

class CefWebViewController final : public state::ChangeNotifier,
                                   public std::enable_shared_from_this<CefWebViewController> {
  Q_OBJECT

public:
  struct InjectHtmlTag {};

  // A URL controller.
  explicit CefWebViewController(QString initialUrl, CefWebViewOptions options = {});
  // An injected-HTML controller: its own document may use the bridge without
  // the domain check.
  CefWebViewController(InjectHtmlTag, QString injectHtml, CefWebViewOptions options = {});
  ~CefWebViewController() override;

  [[nodiscard]] static std::shared_ptr<CefWebViewController> create(QString initialUrl,
                                                                    CefWebViewOptions options = {});
  [[nodiscard]] static std::shared_ptr<CefWebViewController> inject(QString injectHtml,
                                                                    CefWebViewOptions options = {});

  // Fields.
  [[nodiscard]] const std::optional<QString>& injectHtml() const { return _injectHtml; }
  [[nodiscard]] const std::optional<QString>& initialUrl() const { return _initialUrl; }
  [[nodiscard]] const QString& beforeLoadingScripts() const { return _options.beforeLoadingScripts; }
  [[nodiscard]] const QString& afterLoadingScripts() const { return _options.afterLoadingScripts; }
  [[nodiscard]] const QString& customUserAgent() const { return _options.customUserAgent; }
  [[nodiscard]] bool isInjected() const { return _injectHtml.has_value(); }
  [[nodiscard]] bool isWindow() const { return _isWindow; }
  [[nodiscard]] const QString& windowTag() const { return _windowTag; }
  [[nodiscard]] int cursorType() const { return _cursorType; }
  [[nodiscard]] qint64 textureId() const { return _textureId; }
  // Set once dispose has begun; every operation but dispose is then a no-op.
  // (The notifier itself is disposed only after the native side accepted.)
  [[nodiscard]] bool isDisposed() const { return _isDisposed; }
  [[nodiscard]] bool disposeNotified() const { return _disposeNotified; }
  [[nodiscard]] const std::map<QString, JavaScriptHandler>& scriptHandlers() const { return _scriptHandlers; }

  // The ready flag: true once the browser exists.
  [[nodiscard]] bool value() const { return _ready; }

  // The browser view showing this controller, set by CefWebView while shown.
  QPointer<QWidget> viewState;

  // Creation. Each returns when the browser exists and fails with the
  // creation error; either way readiness is settled, never left pending.
  QCoro::Task<void> initialize();
  QCoro::Task<void> createWindow(CefWindowOptions options);
  // Readiness of the last creation request; invalid before any.
  [[nodiscard]] async::SharedFuture<void> ready() const { return _creating ? _creating->future() : async::SharedFuture<void>(); }

  QCoro::Task<void> executeJavaScript(QString code);
  QCoro::Task<void> loadUrl(QString url);
  QCoro::Task<void> loseFocus();
  // Raises a window browser (shown again when minimised).
  QCoro::Task<void> showWindow();

  // Geometry and pointer messages of the browser view.
  QCoro::Task<void> setSize(double devicePixelRatio, double width, double height, double left, double top,
                            double windowWidth, double windowHeight);
  QCoro::Task<void> cursorEnter(int x, int y);
  QCoro::Task<void> cursorExit(int x, int y);
  QCoro::Task<void> cursorMove(int x, int y, QString button);
  QCoro::Task<void> cursorDragging(int x, int y, QString button);
  QCoro::Task<void> cursorClickDown(int x, int y, QString button);
  QCoro::Task<void> cursorClickUp(int x, int y, QString button);
  QCoro::Task<void> setScrollDelta(int x, int y, int dx, int dy);

  // Replaces an earlier handler of the same name.
  void addJavaScripHandler(const QString& name, JavaScriptHandler handler);

  // Shows the cursor kind `type` (0..19; anything else, or none, is 0).
  QCoro::Task<void> cursorChange(std::optional<qint64> type);

  // The native side reports the browser gone: unregisters, runs onDispose once.
  void onDisposed();
  // The native side reports a page starting (true) or done loading.
  void notifyLoad(bool start);
  // The native side reports a clicked link of the page.
  void notifyLinkClicked(const QString& url);
  // Closes the browser once; waits for creation first and fails at once with
  // the creation error when creation failed (nothing is sent then).
  QCoro::Task<void> dispose();
  QCoro::Task<void> closeWindow();

private:
  QCoro::Task<void> requestCreation(QString method, Json arguments, bool asWindow, QString tag);
  QCoro::Task<void> send(QString method, Json arguments, bool quiet);
  [[nodiscard]] Json creationArguments() const;

  std::optional<QString> _injectHtml;
  std::optional<QString> _initialUrl;
  CefWebViewOptions _options;
  std::map<QString, JavaScriptHandler> _scriptHandlers;
  bool _isWindow = false;
  QString _windowTag;
  int _cursorType = -1;
  std::shared_ptr<async::Completer<void>> _creating;
  qint64 _textureId = 0;
  bool _isDisposed = false;
  bool _disposeNotified = false;
  bool _ready = false;
};

// Package-wide handlers, consulted before a controller's own. The terminal
// registers none; it is the place for handlers every browser shares.
class FunctionRegisterCenter final {
public:
  static void registerHandler(const QString& name, JavaScriptHandler handler);
  [[nodiscard]] static const JavaScriptHandler* find(const QString& name);
  static void resetForTest();
};

// The root screen of this engine's window; bridge handlers of browsers not
// shown in a view get it. Stored by the window's root screens on every build.
[[nodiscard]] QPointer<QWidget>& webViewRootContext();

// Where a page's own download goes: asked only for a download that a
// white-listed https page started, with the page's suggested name reduced to
// a base name; the file chosen, or nothing (the download is cancelled). No
// asker set: every page download is cancelled. The browser fetches the file
// itself, with the page's own cookies and none of the terminal's headers.
using DownloadSaveAsker = std::function<QCoro::Task<std::optional<QString>>(QString suggestedName, QUrl url)>;
void setDownloadSaveAsker(DownloadSaveAsker asker);
// "a/b\\..\\.c.pdf" → "c.pdf": no folders, no climb, no leading dots or
// control characters, at most 120 characters; "" when nothing is left.
[[nodiscard]] QString downloadBaseName(const QString& suggested);

// This engine's registry of created browsers, in creation order.
[[nodiscard]] QList<std::shared_ptr<CefWebViewController>> registeredWebViewControllers();
[[nodiscard]] std::shared_ptr<CefWebViewController> registeredWebViewController(qint64 textureId);

// Closes every registered window browser with this tag (never in-screen
// browsers) and waits for all of them.
QCoro::Task<void> closeWebViewWindowByTag(QString tag);
// The same for every registered window browser.
QCoro::Task<void> closeAllWebViewWindows();

// Sends `method` on this engine's "webview_cef" channel (set up on first use,
// which also installs the native-call handler). Not waited for; a failure is
// only logged. For messages outside a controller, such as "setProxy".
void sendWebViewChannelMessage(const QString& method, Json arguments);

// Tests only: forgets the channel and the registry.
void resetWebViewEngineForTest();

}  // namespace qorvi::webview
