#include "app/core/utils/request/header_interceptor.h"

#include "app/config/deployment_settings.h"
#include "app/config/settings.h"
#include "app/config/trace_ids.h"
#include "app/core/utils/request/trade_post_guard.h"
#include "app/core/utils/string_util.h"
#include "app_theme/theme_type.h"
#include "async/completer.h"
#include "async/race_timeout.h"
#include "clock/clock.h"
#include "native_bridge/device_info_api.h"
#include "security/app_signer.h"
#include "security/secrets.h"
#include "security/security_utils.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <utility>

namespace qorvi::core {

using app_core::request::Delivery;
using app_core::request::Headers;
using app_core::request::HttpError;
using app_core::request::HttpErrorKind;
using app_core::request::Interceptor;
using app_core::request::RequestOptions;
using app_core::request::RequestStep;
using app_core::request::StepReject;

namespace {

// One thread: the step signs one request at a time, in order. The pool is
// destroyed at exit, waiting for a signature under way, before the crypto
// library's own clean-up runs.
QThreadPool& signingPool() {
  static QThreadPool pool;
  static const bool ready = [] {
    pool.setMaxThreadCount(1);
    // A signature under way ends while the application still runs, so its
    // answer is posted into a queue that is still there.
    if (QCoreApplication* app = QCoreApplication::instance()) {
      QObject::connect(app, &QCoreApplication::aboutToQuit, [] { pool.waitForDone(); });
    }
    return true;
  }();
  (void)ready;
  return pool;
}

// A signature's answer as an event: it runs its completion when delivered.
class SignedEvent final : public QEvent {
public:
  static QEvent::Type kind() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  explicit SignedEvent(std::function<void()> finish) : QEvent(kind()), _finish(std::move(finish)) {}
  void run() {
    if (_finish) std::exchange(_finish, {})();
  }

private:
  std::function<void()> _finish;
};

class SigningReturn final : public QObject {
protected:
  bool event(QEvent* e) override {
    if (e->type() != SignedEvent::kind()) return QObject::event(e);
    static_cast<SignedEvent*>(e)->run();
    return true;
  }
};

// Where the signing thread hands its answers back: made on the first asking
// (the UI) thread and never destroyed, so a late answer always has a receiver.
QObject* signingReturn() {
  static QObject* back = new SigningReturn();
  return back;
}

struct Signature {
  std::optional<security::SecurityResult<QString>> value;
  QSemaphore made;  // released once `value` is written
};

// The private-key signature is the step's one heavy computation: it runs on
// the signing thread while the request waits for it in its turn, and the
// answer comes back on the loop of the thread that asked (a request given up
// meanwhile only leaves a result nobody reads). An order instead waits for it
// on the asking thread, briefly: in the loop it would wait behind the frame
// the confirmation's closing paints, and the order goes out first.
QCoro::Task<security::SecurityResult<QString>> signOffTheUiThread(security::HeaderSignature signature,
                                                                   QString privateKey, int waitHereMs) {
  QCoreApplication* app = QCoreApplication::instance();
  QObject* back = signingReturn();
  if (app == nullptr || app->thread() != QThread::currentThread() || back->thread() != QThread::currentThread()) {
    co_return security::AppSigner::sign(signature, privateKey);
  }
  auto result = std::make_shared<Signature>();
  // This frame keeps the completer too: an answer left unrun at exit (its
  // event deleted with the application's queue) then breaks no promise, so
  // nothing resumes while the application object goes.
  const async::Completer<void> done;
  const async::SharedFuture<void> signedNow = done.future();
  // Completed on this thread only: the worker hands the completion on unrun.
  auto finish = [done] { (void)done.complete(); };
  // An order's signature goes ahead of the other step's queued one.
  signingPool().start(
      [signature = std::move(signature), privateKey = std::move(privateKey), result, back,
       finish = std::move(finish)]() mutable {
        result->value.emplace(security::AppSigner::sign(signature, privateKey));
        result->made.release();
        // Ahead of the repaints and other posts queued meanwhile: the signed
        // request goes on the wire first, the frame follows within a millisecond.
        QCoreApplication::postEvent(back, new SignedEvent(std::move(finish)), Qt::HighEventPriority);
      },
      waitHereMs > 0 ? 1 : 0);
  if (waitHereMs <= 0 || !result->made.tryAcquire(1, waitHereMs)) co_await signedNow;
  co_return std::move(*result->value);
}

HeaderStepHost& hostSlot() {
  static HeaderStepHost host;
  return host;
}

const QString kSessionRequired = QStringLiteral("Session为空，请求取消");

// What a caller may not set: the step alone writes sessions, signatures and
// the values they cover.
constexpr const char* kStepOwned[] = {"User-Session",    "X-User-Session",    "Trade-Session",   "X-Trade-Session",
                                      "X-Signature",     "X-Trade-Signature", "X-Secure-Version", "X-Sign",
                                      "X-Sign-Version",  "X-Timestamp"};
constexpr const char* kTradeSessionNames[] = {"Trade-Session", "X-Trade-Session"};

QByteArray utf8(const QString& s) { return s.toUtf8(); }

bool present(const std::optional<QString>& s) { return s && !s->isEmpty(); }

// "+852-91234567" -> "+852-****4567"; a number without "-" keeps all of it.
QString phoneMask(const QString& mobileNo) {
  const qsizetype dash = mobileNo.indexOf(u'-');
  const QString head = dash < 0 ? mobileNo : mobileNo.left(dash);
  return head + QStringLiteral("-****") + StringUtil::endSubstring(mobileNo);
}

QList<QUrl> configuredBrokerUrls() {
  return {QUrl(config::Settings::baseUrl()), QUrl(config::Settings::tradeBaseUrl())};
}

// Whose turn it is in one step. Orders go ahead of the requests still
// waiting (a list load must not hold a trade back); each kind keeps its own
// arrival order. Shared with the posted hand-overs, so a step destroyed
// meanwhile leaves them something to hand on.
struct TurnQueue {
  bool busy = false;
  std::deque<async::Completer<void>> orders;
  std::deque<async::Completer<void>> others;

  // Nothing to wait for when the step is free; else the future of this
  // request's place in its kind's line.
  std::optional<async::SharedFuture<void>> take(bool order) {
    if (!busy) {
      busy = true;
      return std::nullopt;
    }
    std::deque<async::Completer<void>>& line = order ? orders : others;
    line.emplace_back();
    return line.back().future();
  }

  void handOn() {
    std::deque<async::Completer<void>>& line = !orders.empty() ? orders : others;
    if (line.empty()) {
      busy = false;
      return;
    }
    const async::Completer<void> next = std::move(line.front());
    line.pop_front();
    next.complete();
  }
};

// Releases the next request's turn once this one has been passed on: posted,
// so the request that held the turn reaches the next step first.
class Turn final {
public:
  explicit Turn(std::shared_ptr<TurnQueue> queue) : _queue(std::move(queue)) {}
  Turn(const Turn&) = delete;
  Turn& operator=(const Turn&) = delete;
  ~Turn() {
    // While the application object goes, its queue is being emptied under the
    // queue's lock: posting then would hang the exit. The waiting requests go
    // with it, so there is no turn left to hand on.
    if (QCoreApplication::closingDown()) {
      return;
    }
    QTimer::singleShot(0, [queue = _queue] { queue->handOn(); });
  }

private:
  std::shared_ptr<TurnQueue> _queue;
};

class HeaderInterceptor final : public Interceptor {
public:
  HeaderInterceptor(bool trade, HeaderStepServices services) : _trade(trade), _services(std::move(services)) {}

  QCoro::Task<RequestStep> onRequest(RequestOptions options) override {
    // Wait for the requests ahead of this one.
    const bool order = options.internals.urgent || TradePostGuard::isOrderPath(options.path);
    if (std::optional<async::SharedFuture<void>> place = _turns->take(order)) {
      try {
        co_await *place;
      } catch (...) {
        // A line dropped with its step still lets this one go.
      }
    }
    const Turn turn(_turns);
    // Let go by a turn dropped while the application object goes: sending now
    // would post into the queue being emptied under its lock and hang the exit.
    const bool closing = QCoreApplication::closingDown();
    if (options.cancelToken.isCancelled() || closing) {
      // Cancelled while it waited: nothing to compute, nothing was sent.
      HttpError error;
      error.kind = HttpErrorKind::cancel;
      error.delivery = Delivery::notSent;
      error.message = closing ? QStringLiteral("the application is closing") : options.cancelToken.reason();
      error.requestOptions = std::move(options);
      co_return StepReject{std::move(error), true};
    }
    QCoro::Task<RequestStep> step = headers(std::move(options));
    co_return co_await std::move(step);
  }

private:
  clock::Clock& clock() const { return _services.clock ? *_services.clock : clock::defaultClock(); }

  bool toBroker(const QUrl& url) const {
    const QList<QUrl> brokers = _services.brokerBaseUrls ? _services.brokerBaseUrls() : configuredBrokerUrls();
    return std::any_of(brokers.begin(), brokers.end(), [&](const QUrl& b) { return sameOrigin(url, b); });
  }

  static RequestStep notSent(RequestOptions options, HttpErrorKind kind, const QString& message) {
    HttpError error;
    error.kind = kind;
    error.delivery = Delivery::notSent;
    error.message = message;
    error.requestOptions = std::move(options);
    return StepReject{std::move(error), true};
  }

  QCoro::Task<RequestStep> headers(RequestOptions options) {
    // A fresh device description, bounded by the connect time-out: a query
    // that hangs must not hold every later request.
    native_bridge::DeviceInfoAPI& deviceApi =
        _services.deviceInfo ? *_services.deviceInfo : native_bridge::DeviceInfoAPI::shared();
    std::optional<native_bridge::PlatformResult<native_bridge::DeviceInfo>> fetched;
    try {
      QCoro::Task<native_bridge::PlatformResult<native_bridge::DeviceInfo>> fetch = deviceApi.fetch();
      auto raced = async::raceTimeout(std::move(fetch), std::chrono::milliseconds(options.connectTimeoutMs), clock());
      fetched = co_await std::move(raced);
    } catch (const std::exception& e) {
      co_return notSent(std::move(options), HttpErrorKind::unknown,
                        QStringLiteral("request headers failed: device query: %1").arg(QString::fromUtf8(e.what())));
    }
    if (!fetched) {
      co_return notSent(std::move(options), HttpErrorKind::connectionTimeout,
                        QStringLiteral("request headers failed: the device query did not answer in time"));
    }
    if (!fetched->ok()) {
      co_return notSent(std::move(options), HttpErrorKind::unknown,
                        QStringLiteral("request headers failed: device query: %1").arg(fetched->error().code));
    }
    const native_bridge::DeviceInfo& device = fetched->value();

    // The user and accounts as they are now, after the wait.
    const HeaderStepHost& host = HeaderStepHost::installed();
    const HeaderStepHost::UserState user = host.user ? host.user() : HeaderStepHost::UserState{};
    const std::optional<HeaderStepHost::AccountState> current =
        host.currentAccount ? host.currentAccount() : std::nullopt;

    // A caller's trading session counts only when a bound account holds it;
    // that account then stands for the request. Otherwise the current one does.
    Headers out = options.headers;
    std::optional<HeaderStepHost::AccountState> account = current;
    // A request about a named account goes with that account's own session
    // and key, or not at all.
    std::optional<QString> namedAccount;
    if (options.extra.is_object()) {
      const auto it = options.extra.find("trade_account_no");
      if (it != options.extra.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
        namedAccount = QString::fromStdString(it->get<std::string>());
      }
    }
    if (namedAccount) {
      account = host.accountNamed ? host.accountNamed(*namedAccount) : std::nullopt;
      if (!account || !account->isLogin || !present(account->tradeSession)) {
        HttpError error;
        error.kind = HttpErrorKind::cancel;
        error.delivery = Delivery::notSent;
        error.message = kSessionRequired;
        error.requestOptions = std::move(options);
        co_return StepReject{std::move(error), false};
      }
    }
    for (const char* name : kTradeSessionNames) {
      if (namedAccount) break;
      const std::optional<QByteArray> asked = out.value(name);
      if (asked && !asked->isEmpty() && host.accountHoldingSession) {
        if (auto holder = host.accountHoldingSession(QString::fromUtf8(*asked)); holder && present(holder->tradeSession)) {
          account = std::move(holder);
          break;
        }
      }
    }
    for (const char* name : kStepOwned) {
      out.remove(name);
    }
    const std::optional<QString> tradeSession =
        account && present(account->tradeSession) ? account->tradeSession : std::nullopt;

    if (options.extra.is_object()) {
      const auto it = options.extra.find("trade_session_require");
      if (it != options.extra.end() && it->is_boolean() && it->get<bool>() && !tradeSession) {
        HttpError error;
        error.kind = HttpErrorKind::cancel;
        error.delivery = Delivery::notSent;
        error.message = kSessionRequired;
        error.requestOptions = std::move(options);
        co_return StepReject{std::move(error), false};
      }
    }

    // The device's identifiers and the trace ids go to the broker's own
    // origins only: any other host (a download a page names) never learns them.
    const bool broker = toBroker(options.uri());
    out.set("Language", utf8(host.language ? host.language() : QStringLiteral("zh_cn")));
    if (broker) {
      out.set("Device-Code", utf8(device.uniqueIdentifier));
      out.set("X-Device-Code", utf8(device.uniqueIdentifier));
      out.set("Hardware-ID", utf8(device.deviceCode));
    } else {
      out.remove("X-Request-Id");
    }
    out.set("Device-Type", utf8(device.deviceType));
    out.set("X-Device-Type", utf8(device.deviceType));
    out.set("App-Version", utf8(device.appVersion));
    out.set("App-Version-Code", utf8(device.appVersionCode));
    out.set("App-Type", utf8(device.appType));
    out.set("Device-Model", utf8(device.deviceModel));
    out.set("Os-Type", utf8(device.osType));
    out.set("Os-Version", utf8(device.osVersion));
    out.set("X-Gray-Mark", "0");

    const std::optional<QString> userSession = present(user.userSession) ? user.userSession : std::nullopt;
    if (broker && userSession) {
      out.set("User-Session", utf8(*userSession));
      out.set("X-User-Session", utf8(*userSession));
      out.set("USER-SESSION", utf8(*userSession));
    }
    if (broker && tradeSession) {
      out.set("X-Trade-Session", utf8(*tradeSession));
      out.set("TRADE-SESSION", utf8(*tradeSession));
      out.set("Trade-Session", utf8(*tradeSession));
    }

    std::optional<QString> key;
    if (_trade) {
      if (account && account->isLogin && present(account->privateKey)) key = account->privateKey;
    } else if (userSession && present(user.privateKey)) {
      key = user.privateKey;
    }

    const qint64 timestamp = clock().msSinceEpoch();
    const QString timestampText = QString::number(timestamp);
    out.set("X-Timestamp", utf8(timestampText));
    out.set("X-Sign-Version", "1A");
    const QString requestId = QString::fromUtf8(options.headers.value("X-Request-Id").value_or(QByteArray()));

    // What is signed is what is sent: the body is serialised here only when
    // nobody did it before, and those bytes go on the wire.
    if (options.bodyBytes.isEmpty() && options.body && !options.body->is_null()) {
      options.bodyBytes = QByteArray::fromStdString(json::dump(*options.body));
    }

    if (broker && key) {
      const security::HeaderSignature signature{
          security::SecurityUtils::createSha256Bytes(options.bodyBytes),
          options.method.toUpper(),
          options.uri().path(),
          device.deviceType,
          device.uniqueIdentifier,
          requestId,
          userSession.value_or(QString()),
          tradeSession.value_or(QString()),
          timestamp};
      const int waitHereMs = TradePostGuard::isOrderPath(options.path) ? _services.orderSignatureWaitMs : 0;
      QCoro::Task<security::SecurityResult<QString>> signing = signOffTheUiThread(signature, *key, waitHereMs);
      const security::SecurityResult<QString> signed_ = co_await std::move(signing);
      if (!signed_) {
        co_return notSent(std::move(options), HttpErrorKind::unknown,
                          QStringLiteral("request headers failed: %1").arg(signed_.error().message));
      }
      if (!signed_->isEmpty()) {
        out.set(_trade ? "X-Trade-Signature" : "X-Signature", utf8(*signed_));
        out.set("X-Secure-Version", "1A");
      }
    }

    if (broker) {
      if (!user.mobileNo.isEmpty()) out.set("Phone-Mask", utf8(phoneMask(user.mobileNo)));
      if (!user.uid.isEmpty()) out.set("Uid", utf8(user.uid));
      if (current && !current->accountNo.isEmpty()) out.set("Account-Number", utf8(current->accountNo));
    }
    out.set("Theme", utf8(theme::currentThemeTypeName()));
    if (broker) out.set("App-Trace-Id", utf8(config::operationId()));
    if (broker) {
      out.set("X-Sign", utf8(security::AppSigner::hash2(device.appType, options.bodyBytes, requestId, timestampText)));
    }

    // The cache key tells users, accounts and sessions apart.
    QByteArray identity = utf8(user.uid);
    identity += '\x1f';
    identity += utf8(current ? current->accountNo : QString());
    identity += '\x1f';
    identity += utf8(security::SecurityUtils::createSha256(userSession.value_or(QString())));
    identity += '\x1f';
    identity += utf8(security::SecurityUtils::createSha256(tradeSession.value_or(QString())));
    options.internals.identity = identity;

    options.headers = std::move(out);
    co_return next(std::move(options));
  }

  bool _trade;
  HeaderStepServices _services;
  std::shared_ptr<TurnQueue> _turns = std::make_shared<TurnQueue>();
};

}  // namespace

const HeaderStepHost& HeaderStepHost::installed() { return hostSlot(); }

void HeaderStepHost::install(HeaderStepHost host) { hostSlot() = std::move(host); }

std::shared_ptr<Interceptor> getHeaderInterceptor(bool trade) { return getHeaderInterceptor(trade, {}); }

std::shared_ptr<Interceptor> getHeaderInterceptor(bool trade, HeaderStepServices services) {
  return std::make_shared<HeaderInterceptor>(trade, std::move(services));
}

void installSecuritySecretsFromDeployment() {
  security::setSecretsSource([] {
    using S = config::DeploymentSettings::Secret;
    const auto& d = config::DeploymentSettings::shared();
    return security::SecuritySecrets{d.secret(S::keySalt), d.secret(S::messageSalt), d.secret(S::passwordPublicKey)};
  });
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
  if (!a.isValid() || !b.isValid() || a.host().isEmpty()) {
    return false;
  }
  const QString scheme = a.scheme().toLower();
  const int defaultPort = scheme == u"https" ? 443 : scheme == u"http" ? 80 : -1;
  return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
         a.port(defaultPort) == b.port(defaultPort);
}

}  // namespace qorvi::core
