// The bridge commands that reach the network or the disk for a page, against
// the simulated broker: what "request" sends and answers, which paths and
// headers a page may not choose, the tokens, file saving and the downloads.
#include "app/root/web/bridge_request_binding.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/webview/bridge/cancel_token_manager.h"
#include "app/module/utils/webview/bridge/download_commands.h"
#include "app/module/utils/webview/bridge/file_save.h"
#include "app/module/utils/webview/bridge/open_token.h"
#include "app/module/utils/webview/bridge/web_request.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/loading/loading_controller.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "simulator/download_routes.h"
#include "simulator/simulator_fixture.h"
#include "support/test_support.h"
#include "app/core/utils/request/request_test_support.h"
#include "app/core/utils/request/simulated_broker.h"

#include "launcher/plugins/file_selector_plugin.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/plugin_registry.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <gtest/gtest.h>

namespace qorvi {
namespace {

using providers::Account;
using providers::AccountManager;
using providers::UserManager;
using sim::HttpReply;
using sim::RecordedRequest;
using sim::Service;
using webview::CancelTokenManager;
using webview::CefWebViewController;

const char kTradeSession[] = "trade-session-8801";

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Json args(const std::string& first) { return Json::array({first}); }

class BridgeRequestTest : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    core::rtest::useSimulatedBroker(*sim);
    bindRequestHeaderHost();
    core::BrokerRequestHooks hooks;
    headerStep.into(hooks);
    core::BrokerRequestHooks::install(hooks);
    UserManager::shared().setUser(providers::User{.uid = QStringLiteral("u-1001"), .username = QStringLiteral("amy"),
                                                  .userId = 1001, .mobileNo = QStringLiteral("+852-91234567")});
    UserManager::shared().updateSession(QStringLiteral("user-session-1"), QStringLiteral("open-1"),
                                        sim->secrets().userSigningKey);
    signInAccount();
    AppUtilsHost host;
    host.showSuccess = [this](const QString& t) { toasts << QStringLiteral("success:") + t; };
    host.showError = [this](const QString& t) { toasts << QStringLiteral("error:") + t; };
    host.savePath = [this](QString name, QString suffix) -> QCoro::Task<std::optional<QString>> {
      asked << name + u'|' + suffix;
      co_return savePathAnswer;
    };
    AppUtils::setHost(host);
    page = CefWebViewController::create(QStringLiteral("https://h5.qorvigroup.test/page"));
  }
  void TearDown() override {
    CancelTokenManager::instance().cancelAll(page.get());
    AppUtils::setHost({});
    AccountManager::shared().userLogout();
    AccountManager::shared().updateCurrentAccount(nullptr);
    UserManager::shared().cleanSession();
    core::rtest::leaveSimulatedBroker();
    SimulatorFixture::TearDown();
  }

  static void signInAccount() {
    auto account = std::make_shared<Account>();
    account->accountNo = QStringLiteral("8801");
    account->tradeSession = QString::fromUtf8(kTradeSession);
    account->lastLoginTime = qorvi::test::now();
    AccountManager::shared().updateAccountList({account});
    AccountManager::shared().updateCurrentAccount(account);
  }

  Json request(const Json& params) { return async::blockingWait(webview::webRequest(nullptr, page, params)); }
  Json call(const webview::JavaScriptHandler& handler, const Json& params) {
    return async::blockingWait(handler(nullptr, page, params));
  }
  QString url(Service service, const QString& path) const {
    QUrl u = sim->baseUrl(service);
    u.setPath(path);
    return u.toString();
  }
  // What the commands sent: a signed-in account's own bind-allowance read left out.
  QList<RecordedRequest> pageRequests() const {
    QList<RecordedRequest> out;
    for (const RecordedRequest& r : sim->requests()) {
      if (r.path != QStringLiteral("/account/bindAmount/v1")) out << r;
    }
    return out;
  }
  QList<RecordedRequest> at(Service service) const {
    QList<RecordedRequest> out;
    for (const RecordedRequest& r : sim->requests()) {
      if (r.service == service && r.path != QStringLiteral("/account/bindAmount/v1")) out << r;
    }
    return out;
  }

  core::rtest::ScriptedHeaderStep headerStep;
  std::shared_ptr<CefWebViewController> page;
  test::TempDir out;
  QStringList toasts;
  QStringList asked;
  std::optional<QString> savePathAnswer;
};

// ---- request ----

TEST_F(BridgeRequestTest, RequestWithoutParametersIsABrokerGetOfTheBase) {
  const Json answer = request(Json::array());
  ASSERT_EQ(pageRequests().size(), 1);
  const RecordedRequest r = pageRequests().first();
  EXPECT_EQ(r.service, Service::api);
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.path, QStringLiteral("/"));
  // The simulator's 404 comes back as the request layer's error record.
  EXPECT_EQ(answer["type"], "ErrorType.network") << answer.dump();
  for (const char* key : {"type", "code", "msg", "errType"}) EXPECT_TRUE(answer.contains(key)) << key;
  EXPECT_EQ(CancelTokenManager::instance().pendingFor(page.get()), 0u);
}

TEST_F(BridgeRequestTest, MethodsClientsAndHeaders) {
  struct Case {
    std::string description;
    Service service;
    QByteArray method;
    bool pageHeaderSent;
  };
  const std::string echo = sim::kEchoPath;
  // Each case asks a query of its own: an identical read within 2 s is answered again from the cache.
  int round = 0;
  const auto tail = [&round] {
    return R"(,"params":{"a":1,"b":"x","n":)" + std::to_string(++round) + R"(},"headers":{"X-Page":"p1"}})";
  };
  const std::vector<Case> cases{
      {R"({"path":")" + echo + R"(")" + tail(), Service::api, "GET", false},
      {R"({"path":")" + echo + R"(","method":"get")" + tail(), Service::api, "GET", false},
      {R"({"path":")" + echo + R"(","method":"post")" + tail(), Service::api, "POST", true},
      {R"({"path":")" + echo + R"(","method":"PUT")" + tail(), Service::api, "POST", true},
      {R"({"path":")" + echo + R"(","method":"DELETE")" + tail(), Service::api, "POST", true},
      {R"({"type":"trade","path":")" + echo + R"(","method":"GET")" + tail(), Service::trade, "POST", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    sim->clearRequests();
    const Json answer = request(args(c.description));
    ASSERT_EQ(pageRequests().size(), 1);
    const RecordedRequest r = pageRequests().first();
    EXPECT_EQ(r.service, c.service);
    EXPECT_EQ(r.method, c.method);
    EXPECT_EQ(r.hasHeader("X-Page"), c.pageHeaderSent);
    // The raw answer: the whole envelope, not its result.
    EXPECT_EQ(answer["code"], "0") << answer.dump();
    EXPECT_EQ(answer["result"]["method"], c.method.toStdString());
    if (c.method == "GET") {
      EXPECT_EQ(r.query.queryItemValue(QStringLiteral("a")), QStringLiteral("1"));
      EXPECT_EQ(r.query.queryItemValue(QStringLiteral("b")), QStringLiteral("x"));
    } else {
      EXPECT_EQ(r.json().value_or(Json())["b"], "x");
    }
    if (c.service == Service::trade) {
      EXPECT_EQ(r.header("Trade-Session"), kTradeSession);
    }
  }
}

TEST_F(BridgeRequestTest, RefusedDescriptionsSendNothing) {
  struct Case {
    std::string description;
    std::string type;
    std::string msgPart;
  };
  const std::string typeText = webview::RequestErr::kUnsupportedType;
  const std::vector<Case> cases{
      {R"({"type":"quote","path":"/x"})", "type", typeText},
      {"{x", "unknown", "parse error"},
      {"[1,2]", "unknown", "not a JSON object"},
      {R"({"path":"https://evil.test/x"})", "unknown", ""},
      {R"({"path":"//evil.test/x"})", "unknown", ""},
      {R"({"path":"/a/../b"})", "unknown", ""},
      {R"({"path":"/a/%2e%2e/b"})", "unknown", ""},
      {R"({"path":"/a\\b"})", "unknown", ""},
      {R"({"path":"/x@evil.test"})", "unknown", ""},
      {R"({"path":"x/y"})", "unknown", ""},
      {R"({"path":"/x\r\nHost: evil.test"})", "unknown", ""},
      {R"({"type":"trade","path":"https://evil.test/x"})", "unknown", ""},
      {R"({"path":"/x","method":"POST","headers":{"X-A":"1\r\nX-B: 2"}})", "unknown", "line break"},
      {R"({"path":"/x","params":[1]})", "unknown", "params"},
      {R"({"path":"/x","headers":"h"})", "unknown", "headers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    const Json answer = request(args(c.description));
    EXPECT_EQ(answer.size(), 2u) << answer.dump();
    EXPECT_EQ(answer["type"], c.type);
    const std::string msg = answer["msg"].is_string() ? answer["msg"].get<std::string>() : std::string();
    EXPECT_FALSE(msg.empty());
    EXPECT_NE(msg.find(c.msgPart), std::string::npos) << msg;
  }
  EXPECT_TRUE(pageRequests().isEmpty());
  EXPECT_EQ(CancelTokenManager::instance().pendingFor(page.get()), 0u);
}

TEST_F(BridgeRequestTest, PageHeadersNeverReplaceTheAppsSessionsOrSignatures) {
  const Json description{{"type", "trade"},
                         {"path", sim::kEchoPath},
                         {"headers",
                          {{"Trade-Session", "forged"},
                           {"X-Trade-Session", "forged"},
                           {"User-Session", "forged"},
                           {"X-Signature", "forged"},
                           {"Cookie", "c=1"},
                           {"X-Page", "kept"}}}};
  request(args(description.dump()));
  ASSERT_EQ(pageRequests().size(), 1);
  const RecordedRequest r = pageRequests().first();
  EXPECT_EQ(r.header("Trade-Session"), kTradeSession);
  EXPECT_EQ(r.header("X-Trade-Session"), kTradeSession);
  EXPECT_EQ(r.header("User-Session"), "user-session-1");
  EXPECT_NE(r.header("X-Signature"), "forged");
  EXPECT_FALSE(r.hasHeader("Cookie"));
  EXPECT_EQ(r.header("X-Page"), "kept");
}

TEST_F(BridgeRequestTest, AFailedStatusAnswersTheErrorRecordWithoutAToast) {
  bool toasted = false;
  core::BrokerRequestHooks hooks = core::BrokerRequestHooks::installed();
  hooks.showNetworkToast = [&](const QString&, const std::optional<QString>&, const QString&) { toasted = true; };
  core::BrokerRequestHooks::install(hooks);
  sim->enqueue(QStringLiteral("/x"), HttpReply::raw(500, "down"));
  const Json answer = request(args(R"({"path":"/x","method":"POST"})"));
  EXPECT_EQ(answer["type"], "ErrorType.network") << answer.dump();
  EXPECT_EQ(answer["msg"], "服务器异常");
  EXPECT_EQ(answer.size(), 4u);
  EXPECT_FALSE(toasted);
  // A business failure is a 200 answer: the page receives the envelope itself.
  sim->enqueue(QStringLiteral("/x"), HttpReply::failure(QStringLiteral("123"), QStringLiteral("nope")));
  const Json raw = request(args(R"({"path":"/x"})"));
  EXPECT_EQ(raw["code"], "123");
  EXPECT_EQ(raw["msg"], "nope");
}

TEST_F(BridgeRequestTest, DisposingThePageCancelsItsRequestInFlight) {
  sim->enqueue(QStringLiteral("/slow"), HttpReply::silent());
  std::optional<Json> answer;
  async::spawn([&]() -> QCoro::Task<void> {
    answer = co_await webview::webRequest(nullptr, page, args(R"({"path":"/slow"})"));
  });
  ASSERT_TRUE(test::waitUntil([&] { return sim->hits(QStringLiteral("/slow")) == 1; }));
  EXPECT_EQ(CancelTokenManager::instance().pendingFor(page.get()), 1u);
  CancelTokenManager::instance().cancelAll(page.get());
  ASSERT_TRUE(test::waitUntil([&] { return answer.has_value(); }, 5000));
  EXPECT_EQ(CancelTokenManager::instance().pendingFor(page.get()), 0u);
  EXPECT_TRUE(answer->contains("code")) << answer->dump();
}

// ---- tokens ----

TEST_F(BridgeRequestTest, OpenTokenSendsTheTradingSession) {
  EXPECT_EQ(call(webview::openToken, args("trade_h5")), "jwt.trade_h5");
  ASSERT_EQ(sim->hits(QString::fromUtf8(webview::kOpenTokenPath)), 1);
  const RecordedRequest r = sim->requests(QString::fromUtf8(webview::kOpenTokenPath)).first();
  EXPECT_EQ(r.service, Service::trade);
  EXPECT_EQ(r.header("Trade-Session"), kTradeSession);
  EXPECT_EQ(r.json().value_or(Json()), (Json{{"serviceName", "trade_h5"}}));

  EXPECT_EQ(call(webview::openToken, Json::array()), "");
  EXPECT_EQ(call(webview::openToken, Json::array({nullptr})), "");
  sim->enqueue(QString::fromUtf8(webview::kOpenTokenPath), HttpReply::failure(QStringLiteral("123"), QStringLiteral("no")));
  EXPECT_EQ(call(webview::openToken, args("x")), "");
  sim->enqueue(QString::fromUtf8(webview::kOpenTokenPath), HttpReply::success(nullptr));
  EXPECT_EQ(call(webview::openToken, args("x")), "");

  AccountManager::shared().userLogout();
  AccountManager::shared().updateCurrentAccount(nullptr);
  sim->clearRequests();
  EXPECT_EQ(call(webview::openToken, args("trade_h5")), "");
  EXPECT_EQ(sim->hits(QString::fromUtf8(webview::kOpenTokenPath)), 0);
}

TEST_F(BridgeRequestTest, CheckOpenTokenAsksOnlyForTheCurrentAccount) {
  const QString alive = QString::fromUtf8(webview::kOpenTokenAlivePath);
  EXPECT_EQ(call(webview::checkOpenToken, args("9999")), (Json{{"status", 1}, {"data", false}}));
  EXPECT_EQ(call(webview::checkOpenToken, Json::array()), (Json{{"status", 1}, {"data", false}}));
  EXPECT_EQ(sim->hits(alive), 0);

  EXPECT_EQ(call(webview::checkOpenToken, args("8801")), (Json{{"status", 1}, {"data", true}}));
  ASSERT_EQ(sim->hits(alive), 1);
  EXPECT_EQ(sim->requests(alive).first().header("Trade-Session"), kTradeSession);
  EXPECT_EQ(sim->requests(alive).first().json().value_or(Json()), (Json{{"queryAccountNo", "8801"}}));

  sim->enqueue(alive, HttpReply::failure(QStringLiteral("30001"), QStringLiteral("账户已登出")));
  EXPECT_EQ(call(webview::checkOpenToken, args("8801")),
            (Json{{"status", 1}, {"data", false}, {"message", "账户已登出"}}));
  for (const Json& value : {Json("1"), Json(0), Json("yes")}) {
    sim->enqueue(alive, HttpReply::success({{"sameAccountAndLoginStatus", value}}));
    EXPECT_EQ(call(webview::checkOpenToken, args("8801"))["data"], value == Json("1")) << value.dump();
  }
}

// ---- file_save ----

TEST(FileSaveParse, BytesAreStoredAsTheirLowEightBits) {
  const auto parsed = webview::FileSave::parse(R"({"name":"n","ext":"PDF","bytes":[0,65,255,256,-1,-256,511]})");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->bytes, QByteArray("\x00\x41\xff\x00\xff\x00\xff", 7));
  EXPECT_EQ(parsed->ext, QStringLiteral("pdf"));
  EXPECT_EQ(parsed->name, QStringLiteral("n"));
  // A later member of the same name wins; members of other kinds read as empty.
  const auto later = webview::FileSave::parse(R"({"bytes":[1],"name":{"x":[1]},"bytes":[2,3],"ext":5})");
  ASSERT_TRUE(later);
  EXPECT_EQ(later->bytes, QByteArray("\x02\x03", 2));
  EXPECT_TRUE(later->name.isEmpty());
  EXPECT_TRUE(later->ext.isEmpty());
  for (const char* notAnObject : {"12", "\"text\"", "[1]", "{\"a\":", ""}) {
    EXPECT_FALSE(webview::FileSave::parse(notAnObject)) << notAnObject;
  }
  for (const char* badItem : {R"({"bytes":[1.5]})", R"({"bytes":["1"]})", R"({"bytes":[true]})", R"({"bytes":[[1]]})"}) {
    EXPECT_THROW((void)webview::FileSave::parse(badItem), std::exception) << badItem;
  }
}

TEST_F(BridgeRequestTest, FileSaveRefusals) {
  const std::string supported =
      ", 支持类型：[pdf, zip, csv, jpeg, text, json, gif, png, xlsx, docx, pptx, rar]";
  const std::vector<std::pair<Json, Json>> cases{
      {Json::array(), {{"status", 1}, {"message", "参数为空"}}},
      {Json::array({42}), {{"status", 1}, {"message", "参数解析出错，非JSON字符串"}}},
      {args("plain"), {{"status", 1}, {"message", "参数解析出错，非JSON字符串"}}},
      {args(R"({"name":"a","ext":"pdf","bytes":[]})"), {{"status", 1}, {"message", "name or bytes or ext参数为空"}}},
      {args(R"({"name":"","ext":"pdf","bytes":[1]})"), {{"status", 1}, {"message", "name or bytes or ext参数为空"}}},
      {args(R"({"name":"..","ext":"pdf","bytes":[1]})"), {{"status", 1}, {"message", "name or bytes or ext参数为空"}}},
      {args(R"({"name":"a","bytes":[1]})"), {{"status", 1}, {"message", "name or bytes or ext参数为空"}}},
      {args(R"({"name":"a","ext":"txt","bytes":[1]})"), {{"status", 1}, {"message", "不支持的ext类型：txt" + supported}}},
      {args(R"({"name":"a","ext":"JPG","bytes":[1]})"), {{"status", 1}, {"message", "不支持的ext类型：jpg" + supported}}},
  };
  for (const auto& [params, expected] : cases) {
    EXPECT_EQ(call(webview::fileSave, params), expected) << params.dump();
  }
  EXPECT_TRUE(asked.isEmpty());
}

TEST_F(BridgeRequestTest, FileSaveWritesWhereTheUserChose) {
  const QString target = out.file(QStringLiteral("chosen.pdf"));
  QFile old(target);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("an older and longer file");
  old.close();
  savePathAnswer = target;
  EXPECT_EQ(call(webview::fileSave, args(R"({"name":"../../.bashrc","ext":"PDF","bytes":[37,80,256,-1]})")),
            (Json{{"status", 0}, {"message", "保存成功"}}));
  EXPECT_EQ(asked, QStringList{QStringLiteral("bashrc.pdf|pdf")});
  EXPECT_EQ(readAll(target), QByteArray("%P\x00\xff", 4));

  // Cancelled: nothing written, a failure.
  savePathAnswer.reset();
  EXPECT_EQ(call(webview::fileSave, args(R"({"name":"b","ext":"png","bytes":[1]})")),
            (Json{{"status", 1}, {"message", "保存失败"}}));
  // A folder that does not exist: the write fails.
  savePathAnswer = out.file(QStringLiteral("missing/c.png"));
  EXPECT_EQ(call(webview::fileSave, args(R"({"name":"c","ext":"png","bytes":[1]})")),
            (Json{{"status", 1}, {"message", "保存失败"}}));
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("chosen.pdf")});
}

// The launcher's own save panel, driven as a user would.
TEST(FileSaveDialog, TheUserPicksThePathInTheSavePanel) {
  QWidget window;
  host::HostMessenger messenger{&window};
  host::PluginRegistry registry{messenger.pluginSide(), &window};
  host::EngineMessenger app{messenger.abi()};
  launcher::FileSelectorPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("FileSelectorPlugin")));
  host::setDefaultMessenger(&app);
  window.show();
  AppUtils::setHost({});
  test::TempDir dir;
  const auto save = [&](const std::string& description, const std::function<void(QFileDialog*)>& user) {
    std::optional<Json> answer;
    async::spawn([&]() -> QCoro::Task<void> { answer = co_await webview::fileSave(nullptr, nullptr, args(description)); });
    QFileDialog* dialog = nullptr;
    EXPECT_TRUE(test::waitUntil([&] { return (dialog = window.findChild<QFileDialog*>()) != nullptr; }, 5000));
    if (dialog) user(dialog);
    EXPECT_TRUE(test::waitUntil([&] { return answer.has_value(); }, 5000));
    return answer.value_or(Json());
  };
  const QString target = dir.file(QStringLiteral("picked.pdf"));
  QString suggested;
  EXPECT_EQ(save(R"({"name":"../../.bashrc","ext":"PDF","bytes":[1,2,256,-1]})",
                 [&](QFileDialog* d) {
                   suggested = QFileInfo(d->selectedFiles().value(0)).fileName();
                   d->selectFile(target);
                   static_cast<QDialog*>(d)->accept();
                 }),
            (Json{{"status", 0}, {"message", "保存成功"}}));
  EXPECT_EQ(suggested, QStringLiteral("bashrc.pdf"));
  EXPECT_EQ(readAll(target), QByteArray("\x01\x02\x00\xff", 4));
  ASSERT_TRUE(test::waitUntil([&] { return window.findChild<QFileDialog*>() == nullptr; }));

  EXPECT_EQ(save(R"({"name":"n","ext":"csv","bytes":[65]})", [](QFileDialog* d) { static_cast<QDialog*>(d)->reject(); }),
            (Json{{"status", 1}, {"message", "保存失败"}}));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("picked.pdf")});
  host::setDefaultMessenger(nullptr);
}

// ---- downloads ----

TEST_F(BridgeRequestTest, DownloadsCarrySessionsOnlyToBrokerHosts) {
  const QByteArray file = sim::downloadBytes(0, sim::kDownloadFileBytes);
  const auto download = [&](Service service, const QString& name, bool trade) {
    toasts.clear();
    const Json argument{{"downloadUrl", url(service, QStringLiteral("/downloads/file.bin")).toStdString()},
                        {"fileName", name.toStdString()},
                        {"fileSuffix", "bin"},
                        {"isTradeRequest", trade}};
    EXPECT_TRUE(call(webview::downloadFileFromServer, args(argument.dump())).is_null());
    EXPECT_TRUE(test::waitUntil([&] { return !toasts.isEmpty(); }));
  };
  savePathAnswer = out.file(QStringLiteral("a.bin"));
  download(Service::trade, QStringLiteral("../../statement"), true);
  EXPECT_EQ(asked, QStringList{QStringLiteral("statement.bin|bin")});
  EXPECT_EQ(toasts, QStringList{QStringLiteral("success:下载成功")});
  EXPECT_EQ(readAll(out.file(QStringLiteral("a.bin"))), file);
  ASSERT_EQ(at(Service::trade).size(), 1);
  EXPECT_EQ(at(Service::trade).first().header("Trade-Session"), kTradeSession);
  EXPECT_TRUE(at(Service::trade).first().hasHeader("X-Trade-Signature") ||
              at(Service::trade).first().hasHeader("X-Sign"));

  savePathAnswer = out.file(QStringLiteral("b.bin"));
  download(Service::foreign, QStringLiteral("b"), true);
  EXPECT_EQ(toasts, QStringList{QStringLiteral("success:下载成功")});
  ASSERT_EQ(at(Service::foreign).size(), 1);
  const QList<sim::RecordedRequest> foreign = at(Service::foreign);
  for (const auto& [name, value] : foreign.first().headers) {
    const QByteArray lower = name.toLower();
    EXPECT_FALSE(lower.contains("session") || lower.contains("signature") || lower.contains("trade")) << name.constData();
  }

  // Plain http: refused before the panel, nothing fetched.
  asked.clear();
  download(Service::plain, QStringLiteral("c"), false);
  EXPECT_EQ(toasts, QStringList{QStringLiteral("error:下载失败")});
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(sim->hits(Service::plain), 0);

  EXPECT_ANY_THROW(call(webview::downloadFileFromServer, args("not json")));
  EXPECT_ANY_THROW(call(webview::downloadFileFromServer, Json::array()));
}

TEST_F(BridgeRequestTest, ExportPostsTheParametersWithoutTheAppsOwnHeaders) {
  QStringList shown;
  const QMetaObject::Connection watching = QObject::connect(&ui::LoadingController::instance(), &ui::LoadingController::changed, [&] {
    const auto& content = ui::LoadingController::instance().content();
    if (content && content->status) shown << *content->status;
  });
  savePathAnswer = out.file(QStringLiteral("e.xlsx"));
  const Json argument{{"downloadUrl", url(Service::trade, QStringLiteral("/downloads/export")).toStdString()},
                      {"fileName", "StockInOut_2026-01-02"},
                      {"fileSuffix", "xlsx"},
                      {"parameters", {{"accountNumber", "8801"}, {"market", "HK"}}},
                      {"headers",
                       {{"X-Page", "p"},
                        {"Trade-Session", "forged"},
                        {"Cookie", "c=1"},
                        {"Host", "evil.test"},
                        {"Content-Length", "1"},
                        {"Transfer-Encoding", "chunked"}}}};
  EXPECT_TRUE(call(webview::exportFileFromServer, args(argument.dump())).is_null());
  ASSERT_TRUE(test::waitUntil([&] { return shown.contains(QStringLiteral("下载成功")); })) << shown.join(u',').toStdString();
  EXPECT_EQ(asked, QStringList{QStringLiteral("StockInOut_2026-01-02.xlsx|xlsx")});
  EXPECT_TRUE(shown.contains(QStringLiteral("downloading")));
  EXPECT_EQ(readAll(out.file(QStringLiteral("e.xlsx"))), sim::downloadBytes(0, sim::kDownloadFileBytes));
  ASSERT_EQ(at(Service::trade).size(), 1);
  const RecordedRequest r = at(Service::trade).first();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.json().value_or(Json()), (Json{{"accountNumber", "8801"}, {"market", "HK"}}));
  EXPECT_EQ(r.header("X-Page"), "p");
  EXPECT_EQ(r.header("Trade-Session"), kTradeSession);
  EXPECT_FALSE(r.hasHeader("Cookie"));
  EXPECT_NE(r.header("Host"), "evil.test");

  // An http address is refused before the panel.
  shown.clear();
  asked.clear();
  Json http = argument;
  http["downloadUrl"] = url(Service::plain, QStringLiteral("/downloads/export")).toStdString();
  call(webview::exportFileFromServer, args(http.dump()));
  ASSERT_TRUE(test::waitUntil([&] { return shown.contains(QStringLiteral("下载失败")); }));
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(sim->hits(Service::plain), 0);
  QObject::disconnect(watching);
  ui::LoadingController::instance().dismiss();
}

TEST(BridgeRequestRegistration, TheSixCommandsAreRegistered) {
  webview::JsHandlers::resetForTest();
  bindBridgeRequestCommands();
  bindBridgeRequestCommands();  // a second engine start changes nothing
  for (const char* name :
       {"request", "exportFileFromServer", "downloadFileFromServer", "open_token", "check_openToken", "file_save"}) {
    EXPECT_TRUE(webview::JsHandlers::isRegistered(QString::fromUtf8(name))) << name;
  }
  webview::JsHandlers::resetForTest();
}

}  // namespace
}  // namespace qorvi
