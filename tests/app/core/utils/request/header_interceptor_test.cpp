// The header step, driven with the engine's real user and account state and
// checked by the simulated broker's own verifier over TLS: what it sends in
// which order, whose session and key sign, where sessions may go, and how a
// request whose headers cannot be computed ends without holding the queue.
#include "app/config/deployment_settings.h"
#include "app/core/utils/request/header_interceptor.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "app_core/request/network_engine.h"
#include "app_core/request/request.h"
#include "async/blocking_wait.h"
#include "async/completer.h"
#include "clock/fake_clock.h"
#include "native_bridge/device_info_api.h"
#include "native_bridge/device_platform.h"
#include "simulator/simulator_fixture.h"
#include "simulator/test_pki.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::sim;
using app_core::request::Delivery;
using app_core::request::HttpErrorKind;
using app_core::request::RequestOptions;
using app_core::request::RequestStep;
using app_core::request::StepNext;
using app_core::request::StepReject;
using qorvi::test::waitUntil;

namespace {

class FakeDevicePlatform final : public native_bridge::DevicePlatform {
public:
  QCoro::Task<native_bridge::PlatformResult<native_bridge::PackageInfo>> packageInfo() override {
    ++asked;
    co_return native_bridge::PackageInfo{QStringLiteral("2.3.1"), QStringLiteral("231")};
  }
  QCoro::Task<native_bridge::PlatformResult<native_bridge::ComputerInfo>> computerInfo() override {
    if (gate.isValid()) {
      auto wait = gate;
      co_await wait;
    }
    if (fail) co_return native_bridge::PlatformError{QStringLiteral("device_failed"), QStringLiteral("no device")};
    co_return native_bridge::ComputerInfo{QStringLiteral("Desk 9"), QStringLiteral("trader"), 14, 2};
  }
  QCoro::Task<native_bridge::PlatformResult<QString>> localeName() override { co_return QStringLiteral("zh_CN"); }

  bool fail = false;
  async::SharedFuture<void> gate;  // while valid and pending, the query hangs
  int asked = 0;
};

const QByteArray kRequestId = "0123456789abcdef0123456789abcdef";

std::optional<RequestOptions> passed(const RequestStep& step) {
  if (const auto* n = std::get_if<StepNext<RequestOptions>>(&step)) return n->value;
  return std::nullopt;
}

QList<QByteArray> names(const RecordedRequest& r) {
  QList<QByteArray> out;
  for (const auto& [name, value] : r.headers) out.append(name.toLower());
  return out;
}

class HeaderInterceptorTest : public SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    const auto loaded = config::DeploymentSettings::fromJsonText(
        QByteArray::fromStdString(json::dump(sim->localSettings())), sim->stateDir(), QStringLiteral("sim"));
    ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
    config::DeploymentSettings::setShared(loaded.settings);
    bindRequestHeaderHost();
    app_core::request::NetworkEngine::setTrustedCaCertificates({sim->caCertificate()});
    providers::UserManager::shared().cleanSession();
    devices = std::make_unique<native_bridge::DeviceInfoAPI>(
        storage::Preferences::open(dir.file(QStringLiteral("prefs.db"))).value(), platform);
  }
  void TearDown() override {
    providers::UserManager::shared().cleanSession();
    app_core::request::NetworkEngine::setTrustedCaCertificates({});
    config::DeploymentSettings::setShared(config::DeploymentSettings::defaults());
    SimulatorFixture::TearDown();
  }

  std::shared_ptr<app_core::request::Interceptor> step(bool trade, clock::Clock* clock = nullptr,
                                                        int orderSignatureWaitMs = 4) {
    return core::getHeaderInterceptor(trade, {clock, devices.get(), {}, orderSignatureWaitMs});
  }

  RequestOptions options(Service service, const QString& path, std::optional<Json> body = Json::object()) {
    RequestOptions o;
    o.baseUrl = sim->baseUrl(service);
    o.path = path;
    o.headers.set("content-type", "application/json;charset=UTF-8");
    o.headers.set("X-Request-Id", kRequestId);
    if (body) {
      o.body = body;
      o.bodyBytes = QByteArray::fromStdString(json::dump(*body));
    }
    return o;
  }

  RequestStep run(app_core::request::Interceptor& s, RequestOptions o) {
    return async::blockingWait(s.onRequest(std::move(o)));
  }

  // Sends what the step passed on, byte for byte, and gives what arrived.
  RecordedRequest send(const RequestOptions& o) {
    QNetworkRequest r(o.uri());
    r.setSslConfiguration(sim->clientSslConfiguration());
    for (const auto& [name, value] : o.headers.entries()) r.setRawHeader(name, value);
    const int before = static_cast<int>(sim->requests().size());
    QNetworkReply* reply = nam.sendCustomRequest(r, o.method.toLatin1(), o.bodyBytes);
    EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }, 15000));
    reply->deleteLater();
    EXPECT_EQ(sim->requests().size(), before + 1);
    return sim->requests().constLast();
  }

  // The step alone, then the options it passed on sent as they are.
  RecordedRequest sendDirect(bool trade, RequestOptions o) {
    auto s = step(trade);
    const auto out = passed(run(*s, std::move(o)));
    EXPECT_TRUE(out.has_value());
    return out ? send(*out) : RecordedRequest{};
  }

  // A real Request whose chain holds the step, as the broker clients use it.
  RecordedRequest sendThrough(bool trade, const RequestOptions& o) {
    app_core::request::RequestConfig config;
    config.baseUrl = o.baseUrl;
    auto header = step(trade);
    app_core::request::Request request(config, [header](app_core::request::Request&) {
      return std::vector<app_core::request::InterceptorPtr>{header};
    });
    app_core::request::CallOptions call;
    call.method = o.method;
    call.body = o.body;
    call.extra = o.extra;
    call.queryParameters = o.queryParameters;
    call.headers = o.headers;
    const int before = static_cast<int>(sim->requests().size());
    (void)async::blockingWait(request.request(o.path, std::move(call)));
    EXPECT_EQ(sim->requests().size(), before + 1);
    return sim->requests().size() > before ? sim->requests().constLast() : RecordedRequest{};
  }

  void signIn(const QString& mobileNo = QStringLiteral("+852-91234567")) {
    auto& users = providers::UserManager::shared();
    users.setUser(providers::User{
        .uid = QStringLiteral("u-1001"), .username = QStringLiteral("amy"), .userId = 1001, .mobileNo = mobileNo});
    users.updateSession(QStringLiteral("user-session-1"), QStringLiteral("open-1"), sim->secrets().userSigningKey);
  }

  // Signed in, with account `no` current and logged in for trading.
  void tradeAs(const QString& no, const QString& session) {
    signIn();
    auto& accounts = providers::AccountManager::shared();
    const auto a = account(no, session, sim->secrets().tradeSigningKey);
    accounts.updateAccountList({a});
    accounts.updateCurrentAccount(a);
  }

  providers::AccountPtr account(const QString& no, const QString& session, const QString& key, bool loggedIn = true) {
    auto a = std::make_shared<providers::Account>();
    a->accountNo = no;
    a->tradeSession = session;
    a->secretKey = key;
    if (loggedIn) a->lastLoginTime = qorvi::test::now();
    return a;
  }

  test::TempDir dir;
  std::shared_ptr<FakeDevicePlatform> platform = std::make_shared<FakeDevicePlatform>();
  std::unique_ptr<native_bridge::DeviceInfoAPI> devices;
  QNetworkAccessManager nam;
};

}  // namespace

TEST_F(HeaderInterceptorTest, WithoutAUserOnlyDeviceHeadersAndXSignGoInOrder) {
  const RecordedRequest r = sendThrough(false, options(Service::api, QStringLiteral("/quotation/market/getTradingDay")));
  const QList<QByteArray> expected = {
      "content-type", "x-request-id", "language", "device-code", "x-device-code", "hardware-id", "device-type",
      "x-device-type", "app-version", "app-version-code", "app-type", "device-model", "os-type", "os-version",
      "x-gray-mark", "x-timestamp", "x-sign-version", "theme", "app-trace-id", "x-sign"};
  QList<QByteArray> sent = names(r);
  sent.removeIf([&](const QByteArray& n) { return !expected.contains(n); });  // transport headers
  EXPECT_EQ(sent, expected);
  for (const char* absent : {"User-Session", "X-User-Session", "Trade-Session", "Phone-Mask", "Uid", "X-Signature",
                             "X-Trade-Signature", "X-Secure-Version", "Account-Number"}) {
    EXPECT_FALSE(r.hasHeader(absent)) << absent;
  }
  EXPECT_EQ(r.header("Language"), "zh_cn");
  EXPECT_EQ(r.header("App-Version"), "2.3.1");
  EXPECT_EQ(r.header("Os-Version"), "14.2");
  EXPECT_EQ(r.header("X-Sign-Version"), "1A");
  EXPECT_EQ(r.header("Theme"), "white");
  EXPECT_EQ(r.signature.xSignValid, true);
}

TEST_F(HeaderInterceptorTest, ASignedInUserSignsTheExactBytesSent) {
  signIn();
  const Json body = json::parse(QByteArrayView(QString::fromUtf8(
                                    R"({"name":"腾讯控股","price":100.0,"legs":[{"a":null,"b":{"c":null}}]})")
                                                   .toUtf8()))
                        .value();
  const RecordedRequest r = sendThrough(false, options(Service::api, QStringLiteral("/user/info"), body));
  EXPECT_TRUE(r.body.contains("100.0"));
  EXPECT_TRUE(r.body.contains(QString::fromUtf8("腾讯控股").toUtf8()));
  EXPECT_EQ(r.signature.signatureValid, true) << r.signature.canonical.toStdString();
  EXPECT_EQ(r.signature.xSignValid, true);
  EXPECT_EQ(r.header("X-Secure-Version"), "1A");
  EXPECT_EQ(r.header("Phone-Mask"), "+852-****4567");
  EXPECT_EQ(r.header("Uid"), "u-1001");
  // One header per name, whatever the case: User-Session and USER-SESSION are one.
  const QList<QByteArray> sent = names(r);
  EXPECT_EQ(sent.count("user-session"), 1);
  EXPECT_EQ(sent.count("x-user-session"), 1);
  EXPECT_EQ(r.header("User-Session"), "user-session-1");

  // No body: the canonical string starts "body=&method=" and it still verifies.
  RequestOptions get = options(Service::api, QStringLiteral("/user/info"), std::nullopt);
  get.method = QStringLiteral("GET");
  const RecordedRequest g = sendThrough(false, get);
  EXPECT_TRUE(g.signature.canonical.startsWith(QStringLiteral("body=&method=GET&")));
  EXPECT_EQ(g.signature.signatureValid, true);
  EXPECT_EQ(g.signature.xSignValid, true);
}

TEST_F(HeaderInterceptorTest, PhoneMaskKeepsTheCallingCodeOrTheWholeNumber) {
  const std::pair<QString, QByteArray> cases[] = {
      {QStringLiteral("13800001234"), "13800001234-****1234"},
      {QStringLiteral("+86-13800001234"), "+86-****1234"},
      {QStringLiteral("123"), "123-****123"},
  };
  for (const auto& [number, mask] : cases) {
    providers::UserManager::shared().cleanSession();
    signIn(number);
    EXPECT_EQ(sendThrough(false, options(Service::api, QStringLiteral("/p"))).header("Phone-Mask"), mask);
  }
}

TEST_F(HeaderInterceptorTest, TheTradeClientSignsWithTheLoggedInAccountsKey) {
  tradeAs(QStringLiteral("A-1"), QStringLiteral("trade-a"));
  auto& accounts = providers::AccountManager::shared();

  RecordedRequest r = sendThrough(true, options(Service::trade, QStringLiteral("/account/newOrder/v3")));
  EXPECT_EQ(r.signature.tradeSignatureValid, true) << r.signature.canonical.toStdString();
  EXPECT_FALSE(r.hasHeader("X-Signature"));
  EXPECT_EQ(r.header("Trade-Session"), "trade-a");
  EXPECT_EQ(r.header("X-Trade-Session"), "trade-a");
  EXPECT_EQ(r.header("Account-Number"), "A-1");

  // The application client signs the same request with the user's key.
  r = sendThrough(false, options(Service::api, QStringLiteral("/account/info")));
  EXPECT_EQ(r.signature.signatureValid, true);
  EXPECT_EQ(r.header("X-Trade-Session"), "trade-a");

  // Not logged in: the user's headers go, no trade session and no trade signature.
  const auto out = account(QStringLiteral("A-1"), QStringLiteral("trade-a"), sim->secrets().tradeSigningKey, false);
  accounts.updateAccountList({out});
  accounts.updateCurrentAccount(out);
  r = sendThrough(true, options(Service::trade, QStringLiteral("/account/newOrder/v3")));
  EXPECT_FALSE(r.hasHeader("X-Trade-Signature"));
  EXPECT_FALSE(r.hasHeader("Trade-Session"));
  EXPECT_FALSE(r.hasHeader("X-Secure-Version"));
  EXPECT_EQ(r.header("User-Session"), "user-session-1");
}

// In the loop an order's signature would come back behind the frame the
// closing confirmation paints: an order waits for it where it is, and passes
// the step without the loop turning. Other requests wait in the loop.
TEST_F(HeaderInterceptorTest, AnOrderPassesTheStepWithoutWaitingForThisThreadsLoop) {
  tradeAs(QStringLiteral("A-7"), QStringLiteral("trade-7"));
  // Bounded by a couple of milliseconds in use; a loaded machine may need more.
  const auto orders = step(true, nullptr, 3000);
  QCoro::Task<RequestStep> order = orders->onRequest(options(Service::trade, QStringLiteral("/account/newOrder/v3")));
  EXPECT_TRUE(order.isReady());
  const auto signedOrder = passed(async::blockingWait(std::move(order)));
  ASSERT_TRUE(signedOrder.has_value());
  EXPECT_TRUE(signedOrder->headers.value("X-Trade-Signature").has_value());
  EXPECT_EQ(send(*signedOrder).signature.tradeSignatureValid, true);

  const auto others = step(true, nullptr, 3000);
  QCoro::Task<RequestStep> list = others->onRequest(options(Service::trade, QStringLiteral("/account/loadOrder/v1")));
  EXPECT_FALSE(list.isReady());
  const auto signedList = passed(async::blockingWait(std::move(list)));
  ASSERT_TRUE(signedList.has_value());
  EXPECT_TRUE(signedList->headers.value("X-Trade-Signature").has_value());
}

TEST_F(HeaderInterceptorTest, ACallersTradeSessionCountsOnlyWhenABoundAccountHoldsIt) {
  signIn();
  QString error;
  const auto otherPair = generateRsaKeyPair(2048, &error);
  ASSERT_TRUE(otherPair) << error.toStdString();
  QString otherKey;
  for (const QByteArray& line : otherPair->privateKeyPem.split('\n')) {
    if (!line.startsWith("-----")) otherKey += QString::fromLatin1(line.trimmed());
  }
  sim->setTradeVerifyKey(QStringLiteral("trade-b"), otherPair->publicKeyDer);
  auto& accounts = providers::AccountManager::shared();
  const auto a = account(QStringLiteral("A-1"), QStringLiteral("trade-a"), sim->secrets().tradeSigningKey);
  const auto b = account(QStringLiteral("B-2"), QStringLiteral("trade-b"), otherKey);
  accounts.updateAccountList({a, b});
  accounts.updateCurrentAccount(a);

  // A cancel for account B: B's session on all three headers, in the
  // signature, and B's key signs.
  RequestOptions cancel = options(Service::trade, QStringLiteral("/account/cancelOrder"));
  cancel.headers.set("Trade-Session", "trade-b");
  RecordedRequest r = sendThrough(true, cancel);
  EXPECT_EQ(r.header("Trade-Session"), "trade-b");
  EXPECT_EQ(r.header("X-Trade-Session"), "trade-b");
  EXPECT_EQ(names(r).count("trade-session"), 1);
  EXPECT_EQ(r.signature.tradeSignatureValid, true) << r.signature.canonical.toStdString();

  // A session no bound account holds is not sent; the current account's is.
  RequestOptions forged = options(Service::trade, QStringLiteral("/account/cancelOrder"));
  forged.headers.set("TRADE-SESSION", "stolen");
  forged.headers.set("X-Trade-Session", "stolen");
  r = sendThrough(true, forged);
  EXPECT_EQ(r.header("Trade-Session"), "trade-a");
  EXPECT_EQ(r.header("X-Trade-Session"), "trade-a");
  EXPECT_EQ(r.signature.tradeSignatureValid, true);
  accounts.updateCurrentAccount(nullptr);
  r = sendThrough(true, forged);
  EXPECT_FALSE(r.hasHeader("Trade-Session"));
  EXPECT_FALSE(r.hasHeader("X-Trade-Session"));
}

TEST_F(HeaderInterceptorTest, CallerHeadersCannotSetSessionsOrSignatures) {
  RequestOptions o = options(Service::api, QStringLiteral("/p"));
  o.headers.set("user-session", "forged");
  o.headers.set("X-SIGNATURE", "forged");
  o.headers.set("x-sign", "forged");
  o.headers.set("X-Timestamp", "1");
  const RecordedRequest r = sendThrough(false, o);
  EXPECT_FALSE(r.hasHeader("User-Session"));
  EXPECT_FALSE(r.hasHeader("X-Signature"));
  EXPECT_EQ(names(r).count("x-sign"), 1);
  EXPECT_NE(r.header("X-Timestamp"), "1");
  EXPECT_EQ(r.signature.xSignValid, true);
}

TEST_F(HeaderInterceptorTest, SessionsAndSignaturesGoOnlyToTheBrokersOrigins) {
  signIn();
  auto& accounts = providers::AccountManager::shared();
  const auto a = account(QStringLiteral("A-1"), QStringLiteral("trade-a"), sim->secrets().tradeSigningKey);
  accounts.updateAccountList({a});
  accounts.updateCurrentAccount(a);
  // The web service is a host of the deployment, but not a broker API.
  for (const bool trade : {false, true}) {
    const RecordedRequest r = sendThrough(trade, options(Service::web, QStringLiteral("/static/x")));
    // Nor do the device's identifiers and the trace ids.
    for (const char* absent : {"User-Session", "X-User-Session", "Trade-Session", "X-Trade-Session", "X-Signature",
                               "X-Trade-Signature", "X-Sign", "Phone-Mask", "Uid", "Account-Number", "Device-Code",
                               "X-Device-Code", "Hardware-ID", "App-Trace-Id", "X-Request-Id"}) {
      EXPECT_FALSE(r.hasHeader(absent)) << absent;
    }
    EXPECT_TRUE(r.hasHeader("X-Device-Type"));
  }
  // An absolute URL to another origin counts by where it goes, not by the base URL.
  RequestOptions absolute = options(Service::api, sim->baseUrl(Service::web).toString() + QStringLiteral("/x"));
  EXPECT_FALSE(sendDirect(false, absolute).hasHeader("User-Session"));
}

TEST_F(HeaderInterceptorTest, TheTradeSessionGuardRefusesWithoutSending) {
  signIn();
  auto s = step(true);
  RequestOptions o = options(Service::trade, QStringLiteral("/account/newOrder/v3"));
  o.extra["trade_session_require"] = true;
  const RequestStep refused = run(*s, o);
  const auto* reject = std::get_if<StepReject>(&refused);
  ASSERT_NE(reject, nullptr);
  EXPECT_EQ(reject->error.kind, HttpErrorKind::cancel);
  EXPECT_EQ(reject->error.delivery, Delivery::notSent);
  EXPECT_EQ(reject->error.message, QString::fromUtf8("Session为空，请求取消"));
  EXPECT_FALSE(reject->runErrorHooks);

  o.extra["trade_session_require"] = false;
  EXPECT_TRUE(passed(run(*s, o)).has_value());
  const auto a = account(QStringLiteral("A-1"), QStringLiteral("trade-a"), sim->secrets().tradeSigningKey);
  providers::AccountManager::shared().updateAccountList({a});
  providers::AccountManager::shared().updateCurrentAccount(a);
  o.extra["trade_session_require"] = true;
  EXPECT_TRUE(passed(run(*s, o)).has_value());
}

TEST_F(HeaderInterceptorTest, HeadersThatCannotBeComputedEndOnlyThatRequest) {
  signIn();
  auto s = step(false);
  // A user key that does not parse.
  providers::UserManager::shared().updateSession(QStringLiteral("user-session-2"), {}, QStringLiteral("bm90IGEga2V5"));
  RequestStep r = run(*s, options(Service::api, QStringLiteral("/p")));
  ASSERT_TRUE(std::holds_alternative<StepReject>(r));
  EXPECT_EQ(std::get<StepReject>(r).error.delivery, Delivery::notSent);
  EXPECT_FALSE(std::get<StepReject>(r).error.message.contains(QStringLiteral("bm90IGEga2V5")));
  providers::UserManager::shared().updateSession(QStringLiteral("user-session-3"), {}, sim->secrets().userSigningKey);
  ASSERT_TRUE(passed(run(*s, options(Service::api, QStringLiteral("/p")))).has_value());

  // A failing device query.
  platform->fail = true;
  r = run(*s, options(Service::api, QStringLiteral("/p")));
  ASSERT_TRUE(std::holds_alternative<StepReject>(r));
  EXPECT_EQ(std::get<StepReject>(r).error.delivery, Delivery::notSent);
  platform->fail = false;
  const auto next = passed(run(*s, options(Service::api, QStringLiteral("/p"))));
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(send(*next).signature.signatureValid, true);
}

TEST_F(HeaderInterceptorTest, AHungDeviceQueryEndsAtTheConnectTimeOutAndTheQueueMovesOnInOrder) {
  clock::FakeClock fake;
  auto s = step(false, &fake);
  async::Completer<void> release;
  platform->gate = release.future();
  RequestOptions first = options(Service::api, QStringLiteral("/first"));
  first.connectTimeoutMs = 3000;
  QCoro::Task<RequestStep> hung = s->onRequest(first);
  QCoro::Task<RequestStep> queued = s->onRequest(options(Service::api, QStringLiteral("/second")));
  RequestOptions third = options(Service::api, QStringLiteral("/third"));
  third.cancelToken = app_core::request::CancelToken::create();
  QCoro::Task<RequestStep> cancelled = s->onRequest(third);
  third.cancelToken.cancel(QStringLiteral("gone"));  // while it waits its turn
  // The second request waits its turn: its device query has not started.
  QCoreApplication::processEvents();
  EXPECT_EQ(platform->asked, 1);
  fake.advance(std::chrono::milliseconds(2999));
  QCoreApplication::processEvents();
  EXPECT_EQ(platform->asked, 1);
  platform->gate = {};
  fake.advance(std::chrono::milliseconds(1));
  const RequestStep r1 = async::blockingWait(std::move(hung));
  ASSERT_TRUE(std::holds_alternative<StepReject>(r1));
  EXPECT_EQ(std::get<StepReject>(r1).error.kind, HttpErrorKind::connectionTimeout);
  EXPECT_EQ(std::get<StepReject>(r1).error.delivery, Delivery::notSent);
  const auto r2 = passed(async::blockingWait(std::move(queued)));
  ASSERT_TRUE(r2.has_value());
  EXPECT_EQ(r2->path, QStringLiteral("/second"));
  const RequestStep r3 = async::blockingWait(std::move(cancelled));
  ASSERT_TRUE(std::holds_alternative<StepReject>(r3));
  EXPECT_EQ(std::get<StepReject>(r3).error.kind, HttpErrorKind::cancel);
  EXPECT_EQ(std::get<StepReject>(r3).error.delivery, Delivery::notSent);
  EXPECT_EQ(platform->asked, 2);  // the cancelled one never asked the device
  release.complete();  // the abandoned query finishes unobserved
}

// Orders overtake the signed requests still waiting in the step, and each
// kind keeps its own order: a list load held up must not hold a trade back.
TEST_F(HeaderInterceptorTest, AnOrderGoesAheadOfTheSignedRequestsWaitingInTheStep) {
  using app_core::request::CallOptions;
  tradeAs(QStringLiteral("A-7"), QStringLiteral("trade-7"));
  QStringList passedOn;  // what left the step, in that order
  class Recorder final : public app_core::request::Interceptor {
  public:
    explicit Recorder(QStringList& seen) : _seen(seen) {}
    QCoro::Task<RequestStep> onRequest(RequestOptions o) override {
      _seen.append(o.path);
      co_return next(std::move(o));
    }

  private:
    QStringList& _seen;
  };
  app_core::request::RequestConfig config;
  config.baseUrl = sim->baseUrl(Service::trade);
  auto header = step(true);
  auto recorder = std::make_shared<Recorder>(passedOn);
  app_core::request::Request request(config, [header, recorder](app_core::request::Request&) {
    return std::vector<app_core::request::InterceptorPtr>{header, recorder};
  });
  auto call = [&request](const QString& path) {
    CallOptions o;
    o.body = Json{{"path", path.toStdString()}};
    return request.request(path, std::move(o));
  };
  // The first request holds the step: its device query hangs until released.
  async::Completer<void> release;
  platform->gate = release.future();
  const QString slow = QStringLiteral("/account/loadOrder/v1");
  const QString listA = QStringLiteral("/account/loadPosition/v1");
  const QString orderX = QStringLiteral("/account/newOrder/v3");
  const QString listB = QStringLiteral("/account/loadOrderHistory/v1");
  const QString orderY = QStringLiteral("/account/cancelOrder/v1");
  const int before = static_cast<int>(sim->requests().size());
  auto first = call(slow);
  QCoreApplication::processEvents();
  auto a = call(listA);
  auto x = call(orderX);
  auto b = call(listB);
  auto y = call(orderY);
  platform->gate = {};
  release.complete();
  for (auto* task : {&first, &a, &x, &b, &y}) (void)async::blockingWait(std::move(*task));

  EXPECT_EQ(passedOn.join(u' ').toStdString(), QStringList({slow, orderX, orderY, listA, listB}).join(u' ').toStdString());
  QStringList arrived;
  for (qsizetype i = before; i < sim->requests().size(); ++i) arrived.append(sim->requests().at(i).path);
  ASSERT_EQ(arrived.size(), 5) << arrived.join(u' ').toStdString();
  // Each request leaves the step a fresh device query and a signature after
  // the one before it; the orders reach the broker before either list load.
  EXPECT_LT(arrived.indexOf(orderX), arrived.indexOf(listA)) << arrived.join(u' ').toStdString();
  EXPECT_LT(arrived.indexOf(orderY), arrived.indexOf(listA)) << arrived.join(u' ').toStdString();
  EXPECT_LT(arrived.indexOf(listA), arrived.indexOf(listB)) << arrived.join(u' ').toStdString();
  for (qsizetype i = before; i < sim->requests().size(); ++i) {
    EXPECT_EQ(sim->requests().at(i).signature.tradeSignatureValid, true) << sim->requests().at(i).path.toStdString();
  }
}

TEST_F(HeaderInterceptorTest, TheStepWritesTheIdentityOfUserAccountAndSessions) {
  auto s = step(false);
  const QByteArray anonymous = passed(run(*s, options(Service::api, QStringLiteral("/p"))))->internals.identity;
  signIn();
  const QByteArray user = passed(run(*s, options(Service::api, QStringLiteral("/p"))))->internals.identity;
  providers::UserManager::shared().updateSession(QStringLiteral("user-session-9"), {}, sim->secrets().userSigningKey);
  const QByteArray otherSession = passed(run(*s, options(Service::api, QStringLiteral("/p"))))->internals.identity;
  const auto a = account(QStringLiteral("A-1"), QStringLiteral("trade-a"), QString());
  providers::AccountManager::shared().updateAccountList({a});
  providers::AccountManager::shared().updateCurrentAccount(a);
  const QByteArray withAccount = passed(run(*s, options(Service::api, QStringLiteral("/p"))))->internals.identity;
  const QSet<QByteArray> all{anonymous, user, otherSession, withAccount};
  EXPECT_EQ(all.size(), 4);
  EXPECT_FALSE(withAccount.contains("user-session-9"));  // digests, never the sessions themselves
  EXPECT_FALSE(withAccount.contains("trade-a"));
}

// The same step in a real Request's chain, against the strict verifier: what
// the wrapper serialises is what is signed, and refusals never reach the wire.
TEST_F(HeaderInterceptorTest, ThroughARequestTheStrictBrokerAcceptsWhatTheStepSigns) {
  using app_core::request::CallOptions;
  using app_core::request::Request;
  sim->setStrictSignatures(true);
  signIn();
  auto& accounts = providers::AccountManager::shared();
  const auto a = account(QStringLiteral("A-1"), QStringLiteral("trade-a"), sim->secrets().tradeSigningKey);
  accounts.updateAccountList({a});
  accounts.updateCurrentAccount(a);
  auto client = [&](Service service, bool trade) {
    app_core::request::RequestConfig config;
    config.baseUrl = sim->baseUrl(service);
    auto header = step(trade);
    return std::make_unique<Request>(config, [header](Request&) {
      return std::vector<app_core::request::InterceptorPtr>{header};
    });
  };
  auto api = client(Service::api, false);
  auto trade = client(Service::trade, true);
  auto call = [](Request& r, const QString& path, CallOptions o) {
    return async::blockingWait(r.request(path, std::move(o)));
  };

  CallOptions post;
  post.body = json::parse(QByteArrayView(QString::fromUtf8(
                              R"({"name":"腾讯控股","price":100.0,"gone":null,"legs":[{"a":null,"b":{"c":null}}]})")
                                             .toUtf8()))
                  .value();
  auto result = call(*api, QString::fromLatin1(kEchoPath), post);
  ASSERT_TRUE(result) << result.error().toString().toStdString();
  RecordedRequest seen = sim->requests().constLast();
  EXPECT_EQ(seen.signature.signatureValid, true) << seen.signature.canonical.toStdString();
  // The null members are sent and signed as the caller wrote them.
  EXPECT_EQ(seen.body.toStdString(), R"({"name":"腾讯控股","price":100.0,"gone":null,"legs":[{"a":null,"b":{"c":null}}]})");

  CallOptions get;
  get.method = QStringLiteral("get");
  get.body.reset();
  get.queryParameters = Json{{"id", 1}, {"name", "港"}};
  result = call(*api, QString::fromLatin1(kEchoPath), get);
  ASSERT_TRUE(result) << result.error().toString().toStdString();
  EXPECT_EQ(sim->requests().constLast().signature.signatureValid, true);

  result = call(*trade, QStringLiteral("/account/newOrder/v3"), post);
  ASSERT_TRUE(result) << result.error().toString().toStdString();
  seen = sim->requests().constLast();
  EXPECT_EQ(seen.signature.tradeSignatureValid, true) << seen.signature.canonical.toStdString();

  // Refused by the guard, and a key that does not parse: nothing reaches the
  // broker, the delivery says so, and the next call goes through.
  const int before = static_cast<int>(sim->requests().size());
  accounts.updateCurrentAccount(nullptr);
  CallOptions guarded = post;
  guarded.extra["trade_session_require"] = true;
  result = call(*trade, QStringLiteral("/account/newOrder/v3"), guarded);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().delivery, Delivery::notSent);
  EXPECT_EQ(result.error().kind, HttpErrorKind::cancel);
  providers::UserManager::shared().updateSession(QStringLiteral("user-session-2"), {}, QStringLiteral("YnJva2Vu"));
  result = call(*api, QString::fromLatin1(kEchoPath), post);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().delivery, Delivery::notSent);
  EXPECT_EQ(sim->requests().size(), before);
  providers::UserManager::shared().updateSession(QStringLiteral("user-session-3"), {}, sim->secrets().userSigningKey);
  result = call(*api, QString::fromLatin1(kEchoPath), post);
  ASSERT_TRUE(result) << result.error().toString().toStdString();
  EXPECT_EQ(sim->requests().constLast().signature.signatureValid, true);
}
