#include "launcher/plugins/webview_cef_plugin.h"

#include "launcher/plugins/cef_initial.h"
#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/webview_bridge_transport.h"
#include "launcher/plugins/webview_certificates.h"
#include "plugin_host/method_channel.h"
#include "plugin_host/plugin_registry.h"

#include <QAuthenticator>
#include <QBuffer>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QNetworkProxy>
#include <QPointer>
#include <QSet>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <map>
#include <optional>

namespace qorvi::launcher {

namespace {

constexpr char kInjectedScheme[] = "qorvi-inject";
// App's method for a page's bridge call (packages/webview's kBridgeCallMethod).
constexpr char kBridgeCallMethod[] = "onBridgeCall";

struct Bindings {
  // Ids bound in this process, and ids already released (never bound again:
  // ids are not reused in a run).
  QSet<qint64> bound;
  QSet<qint64> released;
};

Bindings& bindings() {
  static Bindings b;
  return b;
}

void installChannel(host::PluginRegistrar* registrar, qint64 windowId);

}  // namespace

// ---- Browsers -------------------------------------------------------------

namespace {

using host::json;

// Ids are process-wide and never reused, whatever engine asked.
qint64 nextBrowserId() {
  static qint64 last = 0;
  return ++last;
}

// The App side names the view hosting an in-screen browser this way
// (packages/webview/cef_web_view.h).
QString hostNameFor(qint64 id) { return QStringLiteral("qorvi_webview_host_%1").arg(id); }

QString injectedUrlFor(qint64 id) { return QStringLiteral("%1://browser-%2/").arg(QLatin1String(kInjectedScheme)).arg(id); }

bool isWebUrl(const QUrl& url) {
  return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
         !url.host().isEmpty();
}

class BrowserPage final : public QWebEnginePage {
public:
  BrowserPage(QWebEngineProfile* profile, qint64 id, bool stayOnDocument, QObject* parent)
      : QWebEnginePage(profile, parent), _id(id), _stayOnDocument(stayOnDocument) {}

  // Set when App decides where this page's clicked links go.
  std::function<void(const QUrl&)> onLink;

protected:
  // Top-level documents only over the web or the browser's own injected
  // document; file:, data:, javascript:, qrc: and the like are refused.
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    // A page that asked to stay on its injected document never leaves it.
    if (_stayOnDocument && isMainFrame) {
      if (url == QUrl(injectedUrlFor(_id))) return true;
      if (onLink && type == NavigationTypeLinkClicked) onLink(url);
      return false;
    }
    if (isWebUrl(url)) return true;
    if (url == QUrl(injectedUrlFor(_id))) return true;
    if (!isMainFrame && url.scheme() == QLatin1String("about")) return true;
    return false;
  }

private:
  qint64 _id;
  bool _stayOnDocument;
};

// A browser's native window; a user's close ends the browser like "dispose".
class BrowserWindow final : public QWidget {
public:
  std::function<void()> onClosed;

protected:
  void closeEvent(QCloseEvent* event) override {
    QWidget::closeEvent(event);
    if (onClosed) onClosed();
  }
};

// The page-side bridge. The isolated world holds the channel and reports the
// document's own address with a token of its own; the main world gets only
// `pc_bridge`, which talks to it through DOM events carrying JSON text.
const char kIsolatedBootstrap[] = R"JS(
(function () {
  if (window.__qorviBridgeBootstrap) return;
  window.__qorviBridgeBootstrap = true;
  var token = (self.crypto && crypto.randomUUID) ? crypto.randomUUID() : String(Math.random()).slice(2);
  var bridge = null, pending = [];
  function deliver(callbackId, answerJson) {
    document.dispatchEvent(new CustomEvent('qorvi-bridge-answer',
        {detail: JSON.stringify({callbackId: callbackId, answer: answerJson})}));
  }
  function send(d) { bridge.call(token, location.href, d.method, d.callbackId, d.params); }
  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.qorviBridge;
    bridge.answered.connect(function (forToken, callbackId, answerJson) {
      if (forToken === token) deliver(callbackId, answerJson);
    });
    pending.forEach(send);
    pending = [];
  });
  document.addEventListener('qorvi-bridge-call', function (e) {
    var d;
    try { d = JSON.parse(e.detail); } catch (x) { return; }
    if (!d || typeof d.method !== 'string' || !d.method) return;
    d = {method: d.method, callbackId: String(d.callbackId),
         params: (typeof d.params === 'string') ? d.params : null};
    if (bridge) send(d); else pending.push(d);
  });
})();
)JS";

const char kMainWorldStub[] = R"JS(
(function () {
  if (window.pc_bridge) return;
  var callbacks = {};
  document.addEventListener('qorvi-bridge-answer', function (e) {
    var d, answer = null;
    try { d = JSON.parse(e.detail); } catch (x) { return; }
    try { answer = JSON.parse(d.answer); } catch (x) { answer = null; }
    var fn = callbacks[d.callbackId];
    if (typeof fn === 'function') fn(answer);
  });
  window.pc_bridge = {
    registerCallback: function (id, fn) { callbacks[String(id)] = fn; },
    releaseCallback: function (id) { delete callbacks[String(id)]; },
    sendMessage: function (method, callbackId, params) {
      document.dispatchEvent(new CustomEvent('qorvi-bridge-call', {detail: JSON.stringify({
        method: String(method), callbackId: String(callbackId),
        params: (params === undefined || params === null) ? null : String(params)})}));
    }
  };
})();
)JS";

QString webChannelSource() {
  static const QString source = [] {
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }();
  return source;
}

// Whether the reported address is the page's current top document. The
// fragment is left out: single-page apps change it without a new document.
bool sameDocumentAddress(const QString& reported, const QUrl& current) {
  const QUrl r(reported, QUrl::StrictMode);
  if (!r.isValid() || !current.isValid()) return false;
  return r.adjusted(QUrl::RemoveFragment) == current.adjusted(QUrl::RemoveFragment);
}

struct Browser {
  qint64 id = 0;
  // Counts the page's documents: an answer for an older one is dropped.
  quint64 document = 0;
  QPointer<QWebEngineView> view;
  QPointer<BrowserWindow> window;
  QString injectHtml;
  // What "init"/"createWindow" asked for: a page made again on a fresh
  // profile is set up the same way.
  json creation;
  // The https origin whose own camera request passes, after the app granted
  // the camera to that page ("allowCamera"); empty: none.
  QString cameraOrigin;
  // The page's last web load failed: `injectHtml` holds its error view.
  bool showsLoadError = false;
  bool gone = false;
};

// What a page shows in place of a web load that failed (an unreachable
// server, a refused certificate, an error status with its raw body): the
// page's error view in the texts App gave ("setLoadErrorTexts"), never the
// server's error body.
struct LoadErrorTexts {
  QString title = QStringLiteral("页面加载异常");
  QString codeLabel = QStringLiteral("错误码");
  QString hint = QStringLiteral("请稍后重试");
};

QString loadErrorPage(const LoadErrorTexts& texts, int code, const QString& description) {
  return QStringLiteral(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title><style>"
             "html,body{height:100%;margin:0}body{display:flex;align-items:center;justify-content:center;"
             "font-family:sans-serif;font-size:14px;color:#888;background:#fff;text-align:center}"
             "@media (prefers-color-scheme:dark){body{background:#16161a;color:#8c8c96}}"
             "h1{font-size:16px;font-weight:normal;color:inherit;margin:0 0 10px}p{margin:4px 0}</style></head>"
             "<body><div><h1>%1</h1><p id=\"code\">%2：%3</p><p>%4</p></div></body></html>")
      .arg(texts.title.toHtmlEscaped(), texts.codeLabel.toHtmlEscaped(), QString::number(code),
           (description.isEmpty() ? texts.hint : description).toHtmlEscaped());
}

// scheme://host:port of a web address; empty for anything else.
QString originOf(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return {};
  return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':') +
         QString::number(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
}

}  // namespace

class WebviewCefEngine final : public QObject {
public:
  WebviewCefEngine(host::PluginRegistrar* registrar, qint64 windowId)
      : _windowId(windowId), _view(registrar->view()) {
    _channel = std::make_shared<host::MethodChannel>(registrar->messenger(), QStringLiteral("webview_cef"));
    _channel->setMethodCallHandler([this, guard = QPointer<WebviewCefEngine>(this)](const host::MethodCall& call,
                                                                               const host::MethodResult& result) {
      if (guard) {
        handle(call, result);
      } else {
        result.notImplemented();
      }
    });
  }

  ~WebviewCefEngine() override {
    for (auto& [id, b] : _browsers) {
      b.gone = true;
      delete b.window.data();
      delete b.view.data();
    }
  }

  [[nodiscard]] std::shared_ptr<host::MethodChannel> channel() const { return _channel; }
  // Made with the first browser: a profile starts the browser runtime, which
  // costs a window's start about a third of a second it may never need.
  QWebEngineProfile* profile() {
    if (_profile) return _profile;
    CefInitial::startRuntime();
    // Off the record: nothing of a broker page's session reaches the disk.
    _profile = new QWebEngineProfile(this);
    _schemes = new Schemes();
    _schemes->setParent(_profile);
    _schemes->engine = this;
    _profile->installUrlSchemeHandler(kInjectedScheme, _schemes);
    if (!_userAgent.isEmpty()) _profile->setHttpUserAgent(_userAgent);
    connect(_profile, &QWebEngineProfile::downloadRequested, this,
            [this](QWebEngineDownloadRequest* download) { onDownloadRequested(download); });
    return _profile;
  }

  [[nodiscard]] std::optional<QString> injectedHtml(qint64 id) const {
    const auto it = _browsers.find(id);
    if (it == _browsers.end() || it->second.injectHtml.isNull()) return std::nullopt;
    return it->second.injectHtml;
  }

  // Scheme handler of the injected documents: one document per browser.
  struct Schemes final : QWebEngineUrlSchemeHandler {
    WebviewCefEngine* engine = nullptr;
    void requestStarted(QWebEngineUrlRequestJob* job) override {
      const QString host = job->requestUrl().host();
      std::optional<QString> html;
      if (host.startsWith(QLatin1String("browser-"))) {
        bool ok = false;
        const qint64 id = host.mid(8).toLongLong(&ok);
        if (ok) html = engine->injectedHtml(id);
      }
      if (!html || job->requestUrl().path() != QLatin1String("/")) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
      }
      auto* buffer = new QBuffer(job);
      buffer->setData(html->toUtf8());
      buffer->open(QIODevice::ReadOnly);
      job->reply("text/html", buffer);
    }
  };

private:
  void handle(const host::MethodCall& call, const host::MethodResult& result) {
    const QString& m = call.method;
    const json& a = call.arguments;
    if (m == QLatin1String("getBinding")) {
      json answer = json::object();
      answer["windowId"] = _windowId;
      answer["jsBridgeVersion"] = CefInitial::jsBridgeVersion().toStdString();
      answer["started"] = CefInitial::started();
      json arguments = json::array();
      for (const QString& arg : CefInitial::arguments()) arguments.push_back(arg.toStdString());
      answer["arguments"] = std::move(arguments);
      result.success(answer);
    } else if (m == QLatin1String("init") || m == QLatin1String("createWindow")) {
      create(a, m == QLatin1String("createWindow"), result);
    } else if (m == QLatin1String("setProxy")) {
      setProxy(a, result);
    } else if (m == QLatin1String("clearBrowsingData")) {
      // No browser yet: nothing to clear.
      if (_profile) freshProfile();
      result.success();
    } else if (m == QLatin1String("setLoadErrorTexts")) {
      const auto text = [&a](const char* key, const QString& fallback) {
        const QString v = args::stringOr(a, key);
        return v.isEmpty() ? fallback : v;
      };
      const LoadErrorTexts defaults;
      _loadErrorTexts = {text("title", defaults.title), text("codeLabel", defaults.codeLabel), text("hint", defaults.hint)};
      result.success();
    } else if (m == QLatin1String("setTrustedCertificates")) {
      _trustedCas.clear();
      for (const QString& pem : args::stringList(json{{"list", a}}, "list")) {
        _trustedCas += QSslCertificate::fromData(pem.toUtf8(), QSsl::Pem);
      }
      result.success();
    } else {
      perBrowser(m, a, result);
    }
  }

  void perBrowser(const QString& m, const json& a, const host::MethodResult& result) {
    if (!a.is_array() || a.empty() || !a[0].is_number_integer()) {
      result.error(QStringLiteral("bad_args"), QStringLiteral("expected [id, ...]"));
      return;
    }
    const qint64 id = a[0].get<qint64>();
    const auto it = _browsers.find(id);
    if (it == _browsers.end() || it->second.gone || !it->second.view) {
      result.error(QStringLiteral("unknown_browser"), QStringLiteral("no browser %1").arg(id));
      return;
    }
    Browser& b = it->second;
    const auto text = [&](size_t i) -> std::optional<QString> {
      if (a.size() <= i || !a[i].is_string()) return std::nullopt;
      return QString::fromStdString(a[i].get<std::string>());
    };
    if (m == QLatin1String("executeJavaScript")) {
      const auto code = text(1);
      if (!code) return result.error(QStringLiteral("bad_args"), QStringLiteral("expected [id, script]"));
      b.view->page()->runJavaScript(*code);
      result.success();
    } else if (m == QLatin1String("loadUrl")) {
      const auto url = text(1);
      const QUrl target(url.value_or(QString()), QUrl::StrictMode);
      if (!isWebUrl(target)) return result.error(QStringLiteral("bad_url"), QStringLiteral("only http and https load"));
      if (b.showsLoadError) {
        b.showsLoadError = false;
        b.injectHtml = QString();
      }
      b.view->load(target);
      result.success();
    } else if (m == QLatin1String("allowCamera")) {
      // Only the page shown now, and only over https.
      const QUrl current = b.view->page()->url();
      b.cameraOrigin = current.scheme() == QLatin1String("https") ? originOf(current) : QString();
      result.success();
    } else if (m == QLatin1String("showWindow")) {
      if (b.window) {
        b.window->showNormal();
        b.window->raise();
        b.window->activateWindow();
      }
      result.success();
    } else if (m == QLatin1String("loseFocus")) {
      b.view->clearFocus();
      result.success();
    } else if (m == QLatin1String("setSize")) {
      attachToHost(b);
      result.success();
    } else if (m == QLatin1String("dispose")) {
      result.success();
      end(id);
    } else if (m.startsWith(QLatin1String("cursor")) || m == QLatin1String("setScrollDelta")) {
      // The browser widget takes real input itself.
      result.success();
    } else {
      result.notImplemented();
    }
  }

  // A browser's page on the engine's profile, with its bridge, scripts,
  // settings and the rules of what it may load, ask and open.
  BrowserPage* makePage(qint64 id, const json& a, QWebEngineView* view) {
    const bool inject = args::string(a, "injectHtml").has_value();
    auto* page = new BrowserPage(profile(), id, inject && args::boolOr(a, "stayOnDocument", false), view);
    view->setPage(page);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // A page of outside text may get neither scripts nor the bridge.
    const bool scriptsOff = args::boolOr(a, "scriptsOff", false);
    if (scriptsOff) {
      settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    } else {
      installBridge(page, id);
      addScript(page, args::stringOr(a, "beforeLoadingScripts"), QWebEngineScript::DocumentCreation, "before");
      addScript(page, args::stringOr(a, "afterLoadingScripts"), QWebEngineScript::DocumentReady, "after");
    }
    const bool reportLinks = args::boolOr(a, "reportLinks", false);
    if (reportLinks) page->onLink = [this, id](const QUrl& url) { notifyLink(id, url); };
    connect(page, &QWebEnginePage::proxyAuthenticationRequired, page,
            [this](const QUrl&, QAuthenticator* authenticator, const QString& proxyHost) {
              answerProxyChallenge(authenticator, proxyHost);
            });
    connect(page, &QWebEnginePage::featurePermissionRequested, page,
            [this, page, id](const QUrl& origin, QWebEnginePage::Feature feature) {
              const auto it = _browsers.find(id);
              const bool camera = feature == QWebEnginePage::MediaVideoCapture && it != _browsers.end() &&
                                  !it->second.cameraOrigin.isEmpty() && originOf(origin) == it->second.cameraOrigin &&
                                  originOf(page->url()) == it->second.cameraOrigin;
              page->setFeaturePermission(origin, feature,
                                         camera ? QWebEnginePage::PermissionGrantedByUser
                                                : QWebEnginePage::PermissionDeniedByUser);
            });
    // Only an unknown authority is forgiven, and only for a chain that leads
    // to one of the deployment's CAs and names the page's host; a wrong host
    // or an expired certificate never loads.
    connect(page, &QWebEnginePage::certificateError, page, [this](const QWebEngineCertificateError& error) {
      QWebEngineCertificateError e(error);
      if (e.type() == QWebEngineCertificateError::CertificateAuthorityInvalid && e.isOverridable() &&
          e.url().scheme() == QLatin1String("https") &&
          chainVerifiesForHost(e.certificateChain(), e.url().host(), _trustedCas)) {
        e.acceptCertificate();
      } else {
        e.rejectCertificate();
      }
    });
    connect(page, &QWebEnginePage::newWindowRequested, page, [this, id, reportLinks](QWebEngineNewWindowRequest& request) {
      // Pages never open browsers of their own; web links go to the system
      // browser, or to App when App decides the page's links.
      const QUrl url = request.requestedUrl();
      if (reportLinks) {
        notifyLink(id, url);
      } else if (isWebUrl(url) && url.userInfo().isEmpty()) {
        QDesktopServices::openUrl(url);
      }
    });
    connect(page, &QWebEnginePage::loadingChanged, this, [this, id](const QWebEngineLoadingInfo& info) {
      // An aborted load (a download, a newer navigation) is no failure.
      if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && isWebUrl(info.url()) && info.errorCode() != -3) {
        showLoadError(id, info.errorCode(), info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain
                                                ? QString()
                                                : info.errorString());
      }
    });
    connect(page, &QWebEnginePage::loadStarted, this, [this, id] {
      if (auto it = _browsers.find(id); it != _browsers.end()) ++it->second.document;
      notify("onStartLoad", id);
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this, id](bool) { notify("onEndLoad", id); });
    return page;
  }

  void create(const json& a, bool asWindow, const host::MethodResult& result) {
    if (!a.is_object()) return result.error(QStringLiteral("bad_args"), QStringLiteral("expected a map"));
    const qint64 id = nextBrowserId();
    Browser& b = _browsers[id];
    b.id = id;
    const std::optional<QString> inject = args::string(a, "injectHtml");
    const std::optional<QString> initialUrl = args::string(a, "initialUrl");
    const QString agent = args::stringOr(a, "customUserAgent");
    // One profile per engine: a later agent applies to every page's next request.
    if (!agent.isEmpty()) {
      _userAgent = agent;
      profile()->setHttpUserAgent(agent);
    }
    b.creation = a;

    auto* view = new QWebEngineView();
    BrowserPage* page = makePage(id, a, view);
    b.view = view;

    if (asWindow) {
      auto* window = new BrowserWindow();
      window->setAttribute(Qt::WA_DeleteOnClose, false);
      auto* layout = new QVBoxLayout(window);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->addWidget(view);
      const QSize size(std::max(1, args::intOr(a, "width", 700)), std::max(1, args::intOr(a, "height", 730)));
      window->resize(size);
      if (!args::boolOr(a, "canResize", true)) window->setFixedSize(size);
      if (!args::boolOr(a, "canMaximize", true)) {
        window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
      }
      window->setWindowTitle(args::stringOr(a, "title"));
      if (args::boolOr(a, "canChangeTitle", true)) {
        connect(page, &QWebEnginePage::titleChanged, window, &QWidget::setWindowTitle);
      }
      // Placed before it shows, so the window manager takes the position.
      const std::optional<int> x = args::integer(a, "x");
      const std::optional<int> y = args::integer(a, "y");
      if (x && y) window->move(*x, *y);
      window->onClosed = [this, id] { end(id); };
      b.window = window;
      window->show();
    }
    if (inject) {
      b.injectHtml = *inject;
      view->load(QUrl(injectedUrlFor(id)));
    } else if (initialUrl && isWebUrl(QUrl(*initialUrl, QUrl::StrictMode))) {
      view->load(QUrl(*initialUrl, QUrl::StrictMode));
    }
    result.success(id);
  }

  void installBridge(QWebEnginePage* page, qint64 id) {
    auto* channel = new QWebChannel(page);
    auto* transport = new WebviewBridgeTransport(
        [this, id](const QString& token, const QString& url, const QString& method, const QString& callbackId,
                   const QVariant& params) { bridgeCall(id, token, url, method, callbackId, params); },
        channel);
    channel->registerObject(QStringLiteral("qorviBridge"), transport);
    page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    _transports[id] = transport;
    addScript(page, webChannelSource() + QString::fromLatin1(kIsolatedBootstrap), QWebEngineScript::DocumentCreation,
              "qorvi-bridge", QWebEngineScript::ApplicationWorld);
    addScript(page, QString::fromLatin1(kMainWorldStub), QWebEngineScript::DocumentCreation, "pc_bridge");
  }

  // A page's bridge call: only from the top document the page shows now, and
  // answered only while that document is still there.
  void bridgeCall(qint64 id, const QString& token, const QString& url, const QString& method,
                  const QString& callbackId, const QVariant& params) {
    const auto it = _browsers.find(id);
    if (it == _browsers.end() || it->second.gone || !it->second.view || method.isEmpty()) return;
    Browser& b = it->second;
    QPointer<WebviewBridgeTransport> transport = _transports[id];
    if (!sameDocumentAddress(url, b.view->page()->url())) {
      if (transport) {
        Q_EMIT transport->answered(token, callbackId, QStringLiteral(R"("{\"status\":1,\"message\":\"no permission\"}")"));
      }
      return;
    }
    // One method for every page call: a page's method name is data, never
    // one of the channel's own callbacks.
    json arguments = {{"textureId", id}, {"url", url.toStdString()}, {"method", method.toStdString()}};
    if (params.typeId() == QMetaType::QString) arguments["params"] = params.toString().toStdString();
    const quint64 document = b.document;
    _channel->invokeMethod(QString::fromLatin1(kBridgeCallMethod), std::move(arguments),
                           [this, guard = QPointer<WebviewCefEngine>(this), id, document, transport, token,
                            callbackId](host::MethodReply reply) {
                             if (!guard || !transport) return;
                             const auto found = _browsers.find(id);
                             if (found == _browsers.end() || found->second.gone || found->second.document != document) {
                               return;  // the asking document is gone
                             }
                             const QString answer = reply.isSuccess()
                                                        ? QString::fromUtf8(host::codec::dump(reply.value))
                                                        : QStringLiteral("null");
                             Q_EMIT transport->answered(token, callbackId, answer);
                           });
  }

  static void addScript(QWebEnginePage* page, const QString& source, QWebEngineScript::InjectionPoint point,
                        const char* name, quint32 world = QWebEngineScript::MainWorld) {
    if (source.isEmpty()) return;
    QWebEngineScript script;
    script.setName(QString::fromLatin1(name));
    script.setSourceCode(source);
    script.setInjectionPoint(point);
    script.setWorldId(world);
    script.setRunsOnSubFrames(false);
    page->scripts().insert(script);
  }

  // An in-screen browser lives in the view App made for it.
  void attachToHost(Browser& b) {
    if (b.window || !b.view || !_view) return;
    auto* host = _view->findChild<QWidget*>(hostNameFor(b.id));
    if (host == nullptr || b.view->parentWidget() == host) return;
    if (host->layout() == nullptr) {
      auto* layout = new QVBoxLayout(host);
      layout->setContentsMargins(0, 0, 0, 0);
    }
    host->layout()->addWidget(b.view);
    b.view->show();
  }

  // Ends a browser once, however asked; App hears "onDispose" exactly once.
  void end(qint64 id) {
    const auto it = _browsers.find(id);
    if (it == _browsers.end() || it->second.gone) return;
    Browser& b = it->second;
    b.gone = true;
    b.injectHtml.clear();
    _transports.erase(id);
    if (b.window) {
      b.window->onClosed = nullptr;
      b.window->hide();
      b.window->deleteLater();
    } else if (b.view) {
      b.view->deleteLater();
    }
    notify("onDispose", id);
  }

  void showLoadError(qint64 id, int code, const QString& description) {
    const auto it = _browsers.find(id);
    if (it == _browsers.end() || it->second.gone || !it->second.view) return;
    Browser& b = it->second;
    b.injectHtml = loadErrorPage(_loadErrorTexts, code, description);
    b.showsLoadError = true;
    b.view->load(QUrl(injectedUrlFor(id)));
  }

  void notify(const char* method, qint64 id) {
    const auto it = _browsers.find(id);
    if (it == _browsers.end()) return;
    if (it->second.gone && QLatin1String(method) != QLatin1String("onDispose")) return;
    _channel->invokeMethod(QString::fromLatin1(method), json{{"textureId", id}}, [](host::MethodReply) {});
  }

  // Sign-out: everything pages kept (cookies, local and session storage,
  // IndexedDB, caches) lives in the off-the-record profile, so it goes with
  // it. Window browsers close; in-screen browsers get a page on the fresh
  // profile and load again. The old profile is deleted after its last page.
  void freshProfile() {
    QWebEngineProfile* old = _profile;
    _profile = nullptr;
    _schemes = nullptr;
    auto pages = std::make_shared<int>(0);
    const auto release = [old, pages] {
      if (--*pages == 0) old->deleteLater();
    };
    std::vector<qint64> windows;
    for (auto& [id, b] : _browsers) {
      if (b.gone || !b.view) continue;
      if (b.window) {
        windows.push_back(id);
        ++*pages;
        connect(b.view->page(), &QObject::destroyed, old, release);
        continue;
      }
      QWebEnginePage* stale = b.view->page();
      const QUrl shown = stale->url();
      _transports.erase(id);
      makePage(id, b.creation, b.view);
      ++*pages;
      connect(stale, &QObject::destroyed, old, release);
      stale->deleteLater();
      if (!b.injectHtml.isNull()) {
        b.view->load(QUrl(injectedUrlFor(id)));
      } else if (isWebUrl(shown)) {
        b.view->load(shown);
      }
    }
    for (const qint64 id : windows) end(id);
    if (*pages == 0) old->deleteLater();
  }

  // A download a page started is held, paused, in a private folder while App
  // decides ("onDownloadRequested" {textureId, url, pageUrl,
  // suggestedFileName} → the file to save it as, or null). Only then does it
  // go on, into its chosen file; otherwise it is cancelled and its bytes go.
  void onDownloadRequested(QWebEngineDownloadRequest* download) {
    qint64 id = 0;
    for (const auto& [bid, b] : _browsers) {
      if (!b.gone && b.view && b.view->page() == download->page()) id = bid;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                           QStringLiteral("/webview-downloads");
    if (id == 0 || download->isSavePageDownload() || !QDir().mkpath(folder)) {
      download->cancel();
      return;
    }
    const QString held = folder + u'/' + QString::number(download->id()) + QStringLiteral(".part");
    QFile::remove(held);
    download->setDownloadDirectory(folder);
    download->setDownloadFileName(QFileInfo(held).fileName());
    download->accept();
    download->pause();
    const json arguments{{"textureId", id},
                         {"url", download->url().toString(QUrl::FullyEncoded).toStdString()},
                         {"pageUrl", _browsers[id].view->page()->url().toString(QUrl::FullyEncoded).toStdString()},
                         {"suggestedFileName", download->suggestedFileName().toStdString()}};
    const QPointer<QWebEngineDownloadRequest> item(download);
    _channel->invokeMethod(QStringLiteral("onDownloadRequested"), arguments, [item, held](host::MethodReply reply) {
      if (!item) {
        QFile::remove(held);
        return;
      }
      if (!reply.isSuccess() || !reply.value.is_string() || reply.value.get<std::string>().empty()) {
        item->cancel();
        QFile::remove(held);
        return;
      }
      const QString target = QString::fromStdString(reply.value.get<std::string>());
      connect(item, &QWebEngineDownloadRequest::isFinishedChanged, item, [item, held, target] {
        if (!item->isFinished()) return;
        // The chosen file is replaced only by a complete download.
        if (item->state() == QWebEngineDownloadRequest::DownloadCompleted) {
          QFile::remove(target);
          if (!QFile::rename(held, target) && QFile::copy(held, target)) QFile::remove(held);
        }
        QFile::remove(held);
      });
      if (item->isFinished()) {
        Q_EMIT item->isFinishedChanged();
      } else {
        item->resume();
      }
    });
  }

  void notifyLink(qint64 id, const QUrl& url) {
    const auto it = _browsers.find(id);
    if (it == _browsers.end() || it->second.gone) return;
    _channel->invokeMethod(QStringLiteral("onLinkClicked"),
                           json{{"textureId", id}, {"url", url.toString(QUrl::FullyEncoded).toStdString()}},
                           [](host::MethodReply) {});
  }

  // The browser follows the application's proxy (QtWebEngine reads
  // QNetworkProxy::applicationProxy()), which App answers through the proxy
  // factory it installs in every window. Setting an application proxy here
  // would make Qt delete that factory under App. So "setProxy" only checks
  // the settings and keeps the credentials for the proxy's challenge.
  void setProxy(const json& a, const host::MethodResult& result) {
    if (!args::boolOr(a, "enable", false)) {
      _proxy.reset();
      return result.success();
    }
    const QString type = args::stringOr(a, "type").toLower();
    QNetworkProxy::ProxyType kind = QNetworkProxy::HttpProxy;
    if (type.startsWith(QLatin1String("socks"))) {
      kind = QNetworkProxy::Socks5Proxy;
    } else if (!type.startsWith(QLatin1String("http"))) {
      return result.error(QStringLiteral("bad_args"), QStringLiteral("unknown proxy type"));
    }
    const QString address = args::stringOr(a, "address");
    bool ok = false;
    const json* portValue = args::find(a, "port");
    int port = 0;
    if (portValue && portValue->is_string()) port = QString::fromStdString(portValue->get<std::string>()).toInt(&ok);
    if (portValue && portValue->is_number_integer()) {
      port = portValue->get<int>();
      ok = true;
    }
    if (address.isEmpty() || !ok || port <= 0 || port > 65535) {
      return result.error(QStringLiteral("bad_args"), QStringLiteral("proxy address or port missing"));
    }
    // The credentials answer the proxy's challenge; never logged.
    _proxy = QNetworkProxy(kind, address, quint16(port), args::stringOr(a, "username"), args::stringOr(a, "password"));
    result.success();
  }

  // A challenge of the configured proxy gets its credentials; any other stays
  // unanswered, which cancels the request.
  void answerProxyChallenge(QAuthenticator* authenticator, const QString& proxyHost) const {
    if (!_proxy || _proxy->user().isEmpty()) return;
    if (proxyHost.compare(_proxy->hostName(), Qt::CaseInsensitive) != 0) return;
    authenticator->setUser(_proxy->user());
    authenticator->setPassword(_proxy->password());
  }

  qint64 _windowId;
  QPointer<QWidget> _view;
  QWebEngineProfile* _profile = nullptr;
  Schemes* _schemes = nullptr;
  // The last agent App gave; a fresh profile takes it too.
  QString _userAgent;
  std::optional<QNetworkProxy> _proxy;
  std::shared_ptr<host::MethodChannel> _channel;
  std::map<qint64, Browser> _browsers;
  std::map<qint64, QPointer<WebviewBridgeTransport>> _transports;
  QList<QSslCertificate> _trustedCas;
  LoadErrorTexts _loadErrorTexts;
};

namespace {

void installChannel(host::PluginRegistrar* registrar, qint64 windowId) {
  auto engine = std::make_shared<WebviewCefEngine>(registrar, windowId);
  registrar->keepAlive(engine->channel());
  registrar->keepAlive(engine);
}

}  // namespace

void WebviewCefPlugin::registerSchemes() {
  static bool done = false;
  if (done) return;
  done = true;
  QWebEngineUrlScheme scheme(kInjectedScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
  QWebEngineUrlScheme::registerScheme(scheme);
}

void WebviewCefPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) { installChannel(registrar, 0); }

void WebviewCefPlugin::registerBySubWindow(host::PluginRegistrar* registrar, qint64 windowId) {
  installChannel(registrar, windowId);
  bindings().bound.insert(windowId);
}

bool WebviewCefPlugin::unregisterBySubWindow(qint64 windowId) {
  Bindings& b = bindings();
  if (b.released.contains(windowId)) {
    return false;
  }
  b.released.insert(windowId);
  b.bound.remove(windowId);
  QDir(storagePathFor(windowId)).removeRecursively();
  return true;
}

QList<qint64> WebviewCefPlugin::boundWindowIds() {
  QList<qint64> ids = bindings().bound.values();
  std::sort(ids.begin(), ids.end());
  return ids;
}

QString WebviewCefPlugin::storagePathFor(qint64 windowId) {
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/webview/window-") +
         QString::number(windowId);
}

}  // namespace qorvi::launcher
