// The network tracker through the request layer against the simulator: which
// answers and failures become which records, what a failure track masks, and
// that the answer or failure goes on untouched with or without a manager.
#include "app/core/utils/request/http_statistic_interceptor.h"

#include "app/core/utils/request/stack_trace_interceptor.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine.h"
#include "app_core/request/request.h"
#include "async/blocking_wait.h"
#include "simulator/simulator_fixture.h"
#include "statistic/basic_info.h"
#include "statistic/statistics_manager.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace qorvi;
using namespace qorvi::app_core::request;
using qorvi::sim::HttpReply;
using qorvi::sim::Service;
using statistic::StatisticsManager;

namespace {

struct DeafPeer {
  DeafPeer() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(fd, 8) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port = ntohs(address.sin_port);
    }
  }
  ~DeafPeer() { ::close(fd); }
  DeafPeer(const DeafPeer&) = delete;
  DeafPeer& operator=(const DeafPeer&) = delete;

  int fd = -1;
  quint16 port = 0;
};

class HttpStatisticTest : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    NetworkEngine::setTrustedCaCertificates({sim->caCertificate()});
    app_core::Logger& logger = app_core::QORVLog::logger();
    logger.setFilter([](app_core::LogLevel) { return true; });
    logger.setOutput([this](app_core::LogLevel, const QString& line) { console << line; });
    statistic::RecordContext::shared().setFacts(
        statistic::DeviceFacts{u"p"_qs, u"1"_qs, u"1.0"_qs, u"desk"_qs, u"X1"_qs, u"12"_qs, {}});
    // A console-only manager: every record it is given is one line.
    StatisticsManager::init(false, QString(), QString());
  }
  void TearDown() override {
    StatisticsManager::shutdown();
    app_core::QORVLog::logger().reset();
    NetworkEngine::setTrustedCaCertificates({});
    SimulatorFixture::TearDown();
  }

  static std::unique_ptr<Request> client(QUrl base, RequestConfig config = {}) {
    config.baseUrl = std::move(base);
    return std::make_unique<Request>(config, [](Request&) {
      return std::vector<InterceptorPtr>{core::httpStatisticInterceptor(),
                                         std::make_shared<core::StackTraceInterceptor>()};
    });
  }
  std::unique_ptr<Request> simClient(RequestConfig config = {}) const {
    return client(sim->baseUrl(Service::api), config);
  }
  static HttpResult call(Request& request, const QString& path, CallOptions options = {}) {
    return async::blockingWait(request.request(path, std::move(options)), std::chrono::seconds(60));
  }
  // The "detail" of every network record written so far, then forgets them.
  std::vector<Json> tracks() {
    // A failure's stack is named on a worker; its track follows.
    EXPECT_TRUE(QTest::qWaitFor([] { return core::failureTracksPending() == 0; }, 10000));
    std::vector<Json> out;
    for (const QString& line : std::as_const(console)) {
      const qsizetype from = line.indexOf(u'{');
      const qsizetype to = line.lastIndexOf(u'}');
      if (from < 0 || to < from) continue;
      if (auto j = json::parse(line.mid(from, to - from + 1).toUtf8()); j && j->value("type", "") == "network") {
        Json detail = (*j)["detail"];
        detail["level"] = (*j)["level"];
        out.push_back(detail);
      }
    }
    console.clear();
    return out;
  }

  QStringList console;
};

TEST_F(HttpStatisticTest, AnswersBecomeSuccessOrFailureTracks) {
  struct Row {
    const char* name;
    HttpReply reply;
    bool success;
    QString code;
    std::optional<QString> message;
  };
  const std::vector<Row> rows = {
      {"code 0", HttpReply::json(Json{{"code", 0}}), true, u"200"_qs, {}},
      {"code text 200", HttpReply::json(Json{{"code", "200"}}, 201), true, u"201"_qs, {}},
      {"business failure", HttpReply::json(Json{{"code", "E1"}, {"errmsg", "x"}}), false, u"E1"_qs, u"x"_qs},
      {"msg before errmsg", HttpReply::json(Json{{"errcode", 7}, {"msg", "m"}, {"errmsg", "x"}}), false, u"7"_qs,
       u"m"_qs},
      {"201 empty list", HttpReply::raw(201, "[]", "application/json"), false, u"-1"_qs, u"返回数据异常为空"_qs},
      {"empty map", HttpReply::json(Json::object()), false, u"-1"_qs, u"返回数据异常为空"_qs},
      {"404", HttpReply::raw(404, R"({"code":0})", "application/json"), false, u"404"_qs, u"请求出错"_qs},
      {"500", HttpReply::raw(500, "boom"), false, u"500"_qs, u"服务器异常"_qs},
      {"204", HttpReply::raw(204), false, u"204"_qs, u"未知异常"_qs},
      {"not JSON", HttpReply::malformed(), false, u"-2"_qs, u"返回数据解析异常"_qs},
  };
  auto request = simClient();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    sim->enqueue(QStringLiteral("/track"), row.reply);
    (void)call(*request, QStringLiteral("/track"));
    const std::vector<Json> seen = tracks();
    ASSERT_EQ(seen.size(), 1u);
    const Json& t = seen.front();
    EXPECT_EQ(t.value("code", ""), row.code.toStdString());
    EXPECT_EQ(t.contains("message"), row.message.has_value());
    if (row.message) EXPECT_EQ(t.value("message", ""), row.message->toStdString());
    EXPECT_EQ(t.value("level", ""), row.success ? "info" : "warning");
    // Only failures carry what was sent and where from.
    for (const char* key : {"parameters", "headers", "stack"}) {
      EXPECT_EQ(t.contains(key), !row.success) << key;
    }
    if (!row.success) EXPECT_TRUE(t.value("stack", "").starts_with("3# ")) << t.value("stack", "");
    EXPECT_TRUE(t.contains("requestId"));
    EXPECT_TRUE(t.contains("costTime"));
    EXPECT_TRUE(QString::fromStdString(t.value("path", "")).endsWith(u"/track"));
  }
}

TEST_F(HttpStatisticTest, TransportFailuresHaveTheirOwnCodes) {
  // Listens but never accepts: the kernel takes the connection and a little
  // data, and nobody ever reads or answers.
  const DeafPeer deaf;
  ASSERT_NE(deaf.port, 0);
  RequestConfig connect;
  connect.connectTimeoutMs = 200;
  (void)call(*client(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(deaf.port)), connect), QStringLiteral("/x"));
  auto seen = tracks();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]["code"], "-101");
  EXPECT_EQ(seen[0]["message"], "网络连接超时");

  sim->enqueue(QStringLiteral("/slow"), HttpReply::success().after(3000));
  RequestConfig receive;
  receive.receiveTimeoutMs = 300;
  (void)call(*simClient(receive), QStringLiteral("/slow"));
  seen = tracks();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]["code"], "-102");
  EXPECT_EQ(seen[0]["message"], "网络接收超时");

  sim->enqueue(QStringLiteral("/slow"), HttpReply::success().after(3000));
  CallOptions cancellable;
  cancellable.cancelToken = CancelToken::create();
  QTimer::singleShot(200, [token = cancellable.cancelToken]() mutable { token.cancel(); });
  (void)call(*simClient(), QStringLiteral("/slow"), cancellable);
  seen = tracks();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]["code"], "-105");
  EXPECT_EQ(seen[0]["message"], "请求已被取消");

  // The kinds a loopback peer cannot be made to produce reliably, by the rule itself.
  struct Row {
    HttpErrorKind kind;
    std::optional<int> status;
    QString message;
    QString code;
    QString text;
  };
  const std::vector<Row> rows = {
      {HttpErrorKind::sendTimeout, {}, {}, u"-103"_qs, u"网络发送超时"_qs},
      {HttpErrorKind::badResponse, 502, {}, u"502"_qs, u"网关错误"_qs},
      {HttpErrorKind::badResponse, {}, {}, u"-104"_qs, u"未知服务器异常"_qs},
      {HttpErrorKind::badCertificate, {}, u"certificate expired"_qs, u"-106"_qs, u"certificate expired"_qs},
      {HttpErrorKind::connectionError, {}, {}, u"-106"_qs, u"未知网络异常"_qs},
  };
  for (const Row& row : rows) {
    HttpError error;
    error.kind = row.kind;
    error.message = row.message;
    if (row.status) {
      error.response = Response{};
      error.response->statusCode = *row.status;
    }
    const core::NetworkOutcome outcome = core::HttpStatisticRules::transportError(error);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.code, row.code);
    EXPECT_EQ(outcome.message, row.text);
  }
}

TEST_F(HttpStatisticTest, FailureTracksMaskSecretsButTheWireCarriesThem) {
  const QByteArray session = "ABCDEFGHIJKLMNOPQRST";  // 20 characters
  CallOptions options;
  options.headers.set("User-Session", session);
  options.headers.set("Authorization", "Bearer abcdefghijkl");
  options.headers.set("X-Refresh-Token", "tok-123456789");
  options.headers.set("X-Device", "desk-1");
  options.body = Json{{"account", "A1"}, {"password", "pw-secret"}, {"nested", {{"smsCode", "123456"}}}};
  sim->enqueue(QStringLiteral("/secret"), HttpReply::raw(500, "boom"));
  (void)call(*simClient(), QStringLiteral("/secret"), options);
  auto seen = tracks();
  ASSERT_EQ(seen.size(), 1u);
  auto headers = json::parse(seen[0].value("headers", ""));
  ASSERT_TRUE(headers);
  EXPECT_EQ((*headers)["User-Session"], "ABC****QRST");
  EXPECT_NE((*headers)["Authorization"], "Bearer abcdefghijkl");
  EXPECT_NE((*headers)["X-Refresh-Token"], "tok-123456789");
  EXPECT_EQ((*headers)["X-Device"], "desk-1");
  auto parameters = json::parse(seen[0].value("parameters", ""));
  ASSERT_TRUE(parameters);
  EXPECT_EQ(*parameters, (Json{{"account", "A1"}, {"password", "****"}, {"nested", {{"smsCode", "****"}}}}));
  // The request itself went out whole.
  const auto sent = sim->requests(QStringLiteral("/secret"));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].header("User-Session"), session);
  EXPECT_TRUE(sent[0].body.contains("pw-secret"));

  CallOptions get;
  get.method = QStringLiteral("GET");
  get.queryParameters = Json{{"q", "1"}, {"token", "t0k"}};
  sim->enqueue(QStringLiteral("/query"), HttpReply::raw(404));
  (void)call(*simClient(), QStringLiteral("/query"), get);
  seen = tracks();
  ASSERT_EQ(seen.size(), 1u);
  const QString path = QString::fromStdString(seen[0].value("path", ""));
  EXPECT_TRUE(path.contains(u"q=1")) << path.toStdString();
  EXPECT_TRUE(path.contains(u"token=****")) << path.toStdString();
  EXPECT_FALSE(path.contains(u"t0k"));
  parameters = json::parse(seen[0].value("parameters", ""));
  ASSERT_TRUE(parameters);
  EXPECT_EQ(*parameters, (Json{{"q", "1"}, {"token", "****"}}));
}

TEST_F(HttpStatisticTest, AnswersAndFailuresPassThroughUnchangedAlsoWithoutAManager) {
  const Json body = {{"code", 0}, {"result", {{"a", 1}}}};
  for (const bool withManager : {true, false}) {
    SCOPED_TRACE(withManager);
    if (!withManager) StatisticsManager::shutdown();
    auto plain = std::make_unique<Request>(RequestConfig{sim->baseUrl(Service::api)});
    auto tracked = simClient();

    sim->enqueue(QStringLiteral("/same"), HttpReply::json(body));
    const HttpResult bare = call(*plain, QStringLiteral("/same"));
    sim->enqueue(QStringLiteral("/same"), HttpReply::json(body));
    const HttpResult seen = call(*tracked, QStringLiteral("/same"));
    ASSERT_TRUE(bare && seen);
    EXPECT_EQ(seen->statusCode, bare->statusCode);
    EXPECT_EQ(seen->rawBody, bare->rawBody);
    ASSERT_TRUE(seen->data);
    EXPECT_EQ(*seen->data, body);

    sim->enqueue(QStringLiteral("/gone"), HttpReply::raw(503, "down"));
    const HttpResult failed = call(*tracked, QStringLiteral("/gone"));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind, HttpErrorKind::badResponse);
    ASSERT_TRUE(failed.error().response);
    EXPECT_EQ(failed.error().response->statusCode, 503);
    EXPECT_EQ(failed.error().response->rawBody, "down");
    EXPECT_EQ(tracks().size(), withManager ? 2u : 0u);
  }
}

}  // namespace
