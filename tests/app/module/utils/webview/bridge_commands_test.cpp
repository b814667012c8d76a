// The bridge commands built on the terminal's own services, called as a page
// calls them (through the native side's dispatch and the white list) or
// directly by name, against a scripted browser plug-in and the real
// url_launcher plug-in with an injected opener.
#include "app/core/controller/app_controller.h"
#include "app/core/controller/navigation_error.h"
#include "app/core/controller/page_event.h"
#include "app/core/controller/page_jump_controller.h"
#include "app/core/controller/protocol_navigator.h"
#include "app/core/engine_host.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/module/utils/webview/bridge/handlers/bridge_handlers.h"
#include "app/module/utils/webview/bridge/handlers/device_permissions.h"
#include "app/module/utils/webview/bridge/handlers/session_handlers.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/providers/account_manager.h"
#include "app/providers/fund_manager/fund_manager.h"
#include "app/providers/models/account.h"
#include "app/providers/models/user.h"
#include "app/providers/user_manager.h"
#include "app_theme/app_theme.h"
#include "app_core/log/qorv_log.h"
#include "async/blocking_wait.h"
#include "launcher/plugins/url_launcher_plugin.h"
#include "native_bridge/device_info_api.h"
#include "native_bridge/device_platform.h"
#include "navigator/navigator.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/method_channel.h"
#include "plugin_host/plugin_registry.h"
#include "storage/preferences.h"
#include "webview/cef_web_view_controller.h"
#include "webview/web_view_domain_white_list_manager.h"
#include "support/test_support.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::webview;
using host::json;

bool waitUntilBridgeCommands(const std::function<bool()>& done, int ms = 2000) {
  for (int i = 0; i < ms / 10 && !done(); ++i) QTest::qWait(10);
  return done();
}

class FakeDevice final : public native_bridge::DevicePlatform {
public:
  QCoro::Task<native_bridge::PlatformResult<native_bridge::PackageInfo>> packageInfo() override {
    co_return native_bridge::PackageInfo{};
  }
  QCoro::Task<native_bridge::PlatformResult<native_bridge::ComputerInfo>> computerInfo() override {
    co_return native_bridge::ComputerInfo{};
  }
  QCoro::Task<native_bridge::PlatformResult<QString>> localeName() override { co_return QStringLiteral("zh_CN"); }
};

// One messenger pair and plug-in registry for the whole run; the opener of
// the real url_launcher plug-in records what reached the desktop.
struct Engine {
  QWidget root;
  host::HostMessenger host{&root};
  host::EngineMessenger app{host.abi()};
  host::PluginRegistry registry{host.pluginSide(), &root};
  host::MethodChannel native{host.pluginSide(), QStringLiteral("webview_cef")};
  QList<QUrl> opened;

  Engine() {
    core::EngineHost::attach(host.abi());
    launcher::UrlLauncherPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("UrlLauncherPlugin")),
                                                       [this](const QUrl& url) {
                                                         opened << url;
                                                         return true;
                                                       });
  }
};

Engine& engine() {
  static Engine* e = new Engine();
  return *e;
}

struct Sent {
  QString method;
  json arguments;
};

// Routes for push: a page, and a page meant for developers.
class Pages final : public controller::Module {
public:
  Pages() {
    define(QStringLiteral("/page"), [](QWidget* parent, const controller::RouteArguments& args) {
      auto* w = new QWidget(parent);
      w->setProperty("received", args.value());
      return w;
    });
    controller::PageOptions options;
    controller::ExtData data;
    data.setDevelopment(true);
    options.extData = data;
    define(QStringLiteral("/dev_only"), [](QWidget* parent, const controller::RouteArguments&) { return new QWidget(parent); },
           options);
  }
};

class BridgeCommands : public ::testing::Test {
protected:
  Engine& e = engine();
  std::vector<Sent> sent;
  std::shared_ptr<CefWebViewController> page;
  qint64 lastId = 0;

  void SetUp() override {
    resetWebViewEngineForTest();
    JsHandlers::resetForTest();
    WebViewDomainWhiteListManager::resetForTest();
    WebViewDomainWhiteListManager::addWhiteDomain(QStringLiteral("qorvigroup.test"));
    host::setDefaultMessenger(&e.app);
    native_bridge::DevicePlatform::setInstance(std::make_shared<FakeDevice>());
    webViewRootContext() = &e.root;
    e.opened.clear();
    e.native.setMethodCallHandler([this](const host::MethodCall& call, const host::MethodResult& r) {
      sent.push_back({call.method, call.arguments});
      if (call.method == QLatin1String("init") || call.method == QLatin1String("createWindow")) {
        r.success(++lastId);
      } else {
        r.success();
      }
    });
    registerAppBridgeHandlers();
    page = CefWebViewController::create(QStringLiteral("https://m.qorvigroup.test/page"));
    async::blockingWait(page->initialize());
    applyJsHandlers(page);
  }
  void TearDown() override {
    page.reset();
    resetWebViewEngineForTest();
    JsHandlers::resetForTest();
    WebViewDomainWhiteListManager::resetForTest();
    native_bridge::DevicePlatform::setInstance(nullptr);
    DevicePermissions::setVideoDeviceProbe(nullptr);
    e.native.setMethodCallHandler({});
    host::setDefaultMessenger(nullptr);
    providers::UserManager::shared().cleanSession();
    providers::UserManager::shared().setUser(std::nullopt);
    providers::AccountManager::shared().resetForTesting();
  }

  // A page's call as the native side forwards it; the answer as the page gets it.
  json fromPage(const QString& method, const json& params, const QString& url = QStringLiteral("https://m.qorvigroup.test/page")) {
    const host::MethodReply reply = async::blockingWait(e.native.invoke(
        QString::fromLatin1(kBridgeCallMethod), {{"textureId", page->textureId()},
                                                 {"url", url.toStdString()},
                                                 {"method", method.toStdString()},
                                                 {"params", params.dump()}}));
    EXPECT_EQ(reply.kind, host::MethodReply::Kind::Success) << method.toStdString() << ": " << reply.code.toStdString();
    return reply.value;
  }
  // The handler by name, outside the frame, so its failure shows.
  Json run(const QString& method, Json params = Json::array()) {
    JavaScriptHandler h = JsHandlers::find(method);
    if (!h) throw std::logic_error("no handler " + method.toStdString());
    return async::blockingWait(h(&e.root, page, std::move(params)));
  }
  QString failureOf(const QString& method, Json params) {
    try {
      (void)run(method, std::move(params));
    } catch (const std::exception& ex) {
      return QString::fromUtf8(ex.what());
    }
    return QStringLiteral("<no failure>");
  }
  std::vector<Sent> sentOf(const QString& method) const {
    std::vector<Sent> out;
    for (const Sent& s : sent) {
      if (s.method == method) out.push_back(s);
    }
    return out;
  }
};

// The page gets maps as their JSON text.
Json mapOf(const json& answer) { return answer.is_string() ? Json::parse(answer.get<std::string>()) : answer; }

TEST_F(BridgeCommands, TheLandedCommandsAreRegisteredAndTheRestAnswerNotImplemented) {
  const QStringList mine{"request_permission", "userSession", "userInfo", "tradeSession", "tradeInfo", "deviceCode",
                         "deviceInfo", "popToRoot", "push", "login", "log", "toast_message", "open_webview", "open_url",
                         "theme_mode", "lang_mode", "raise_color_reverse", "close_web_view", "preview_excel",
                         "preview_pdf", "open_independent_webview", "closeWebviewByTag", "trade_login",
                         "updateAccountCurrency", "toFundQuotePage", "fundPurchase", "fundRedeem",
                         "postWebViewMessageEvent"};
  for (const QString& name : JsHandlers::names()) {
    EXPECT_EQ(JsHandlers::isRegistered(name), mine.contains(name)) << name.toStdString();
  }
  const json answer = fromPage(QStringLiteral("is_favorite"), json::array({"00700.HK"}));
  EXPECT_NE(answer.dump().find("Not Implemented"), std::string::npos) << answer.dump();
}

TEST_F(BridgeCommands, DisplayStateReplies) {
  // No choice yet reads as not reversed.
  Json color = mapOf(fromPage(QStringLiteral("raise_color_reverse"), json::array()));
  EXPECT_EQ(color, (Json{{"status", 1}, {"message", "当前颜色为：绿涨红跌"}, {"colorReverse", false}}));
  theme::AppTheme::instance().setReverseRaiseFallColor(true);
  color = mapOf(fromPage(QStringLiteral("raise_color_reverse"), json::array()));
  EXPECT_EQ(color["message"], "当前颜色为：红涨绿跌");
  EXPECT_EQ(color["colorReverse"], true);
  theme::AppTheme::instance().setReverseRaiseFallColor(false);

  const Json themeMode = mapOf(fromPage(QStringLiteral("theme_mode"), json::array()));
  EXPECT_EQ(themeMode["status"], 1);
  EXPECT_EQ(themeMode["message"], "获取主题成功");
  EXPECT_TRUE(themeMode["data"]["theme"] == "light" || themeMode["data"]["theme"] == "dark") << themeMode.dump();
  const Json lang = mapOf(fromPage(QStringLiteral("lang_mode"), json::array()));
  EXPECT_EQ(lang, (Json{{"status", 1}, {"message", "获取语言成功"}, {"data", {{"lang", "zhCN"}}}}));

  // A toast of anything but text is only logged; the reply is the same.
  for (const json& params : {json::array({"hi"}), json::array({5}), json::array()}) {
    EXPECT_EQ(mapOf(fromPage(QStringLiteral("toast_message"), params)), (Json{{"status", 1}, {"message", "弹窗成功"}}));
  }
  QStringList lines;
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return true; });
  app_core::QORVLog::logger().setOutput([&](app_core::LogLevel, const QString& line) { lines << line; });
  EXPECT_TRUE(run(QStringLiteral("log"), Json::array({"x"})).is_null());
  EXPECT_TRUE(run(QStringLiteral("log"), Json::array({{{"a", 1}}})).is_null());
  (void)run(QStringLiteral("toast_message"), Json::array({5}));
  app_core::QORVLog::logger().reset();
  EXPECT_TRUE(lines.filter(QStringLiteral("H5: x")).size() == 1) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.filter(QStringLiteral("H5: {\"a\":1}")).size() == 1) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.filter(QStringLiteral("参数解析错误")).size() == 1) << lines.join('\n').toStdString();
  EXPECT_NE(failureOf(QStringLiteral("log"), Json::array()), "<no failure>");
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("login"), json::array())), (Json{{"status", 1}, {"message", "登录成功"}}));
  EXPECT_TRUE(run(QStringLiteral("popToRoot")).is_null());
  EXPECT_TRUE(run(QStringLiteral("close_web_view")).is_null());
}

TEST_F(BridgeCommands, SessionsAndRecordsWithoutSecretsAndNothingForAnotherSite) {
  auto& users = providers::UserManager::shared();
  auto& accounts = providers::AccountManager::shared();
  EXPECT_EQ(fromPage(QStringLiteral("userSession"), json::array()), "");
  EXPECT_EQ(fromPage(QStringLiteral("tradeSession"), json::array()), "");
  EXPECT_TRUE(mapOf(fromPage(QStringLiteral("userInfo"), json::array())).is_null());
  EXPECT_TRUE(mapOf(fromPage(QStringLiteral("tradeInfo"), json::array())).is_null());
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("trade_login"), json::array())),
            (Json{{"status", 0}, {"message", "登录状态获取完成"}}));

  users.updateSession(QStringLiteral("user-session-7781"), QStringLiteral("open-1"), QStringLiteral("user-key-5512"));
  providers::User user;
  user.uid = QStringLiteral("u1");
  user.userSession = QStringLiteral("user-session-7781");
  user.secretKey = QStringLiteral("user-key-5512");
  providers::User inviter;
  inviter.uid = QStringLiteral("u0");
  inviter.secretKey = QStringLiteral("inviter-key-9931");
  user.invUserInfo = std::make_shared<const providers::User>(inviter);
  users.setUser(user);
  auto account = std::make_shared<providers::Account>();
  account->accountNo = QStringLiteral("A100");
  account->tradeSession = QStringLiteral("trade-session-3307");
  account->token = QStringLiteral("bio-token-4410");
  account->secretKey = QStringLiteral("trade-key-6620");
  account->lastLoginTime = qorvi::test::now();
  accounts.updateAccountList({account});
  accounts.updateCurrentAccount(accounts.getAccount(QStringLiteral("A100")));
  ASSERT_TRUE(isTradeLogin());

  EXPECT_EQ(fromPage(QStringLiteral("userSession"), json::array()), "user-session-7781");
  EXPECT_EQ(fromPage(QStringLiteral("tradeSession"), json::array()), "trade-session-3307");
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("trade_login"), json::array()))["status"], 1);
  const Json userInfo = mapOf(fromPage(QStringLiteral("userInfo"), json::array()));
  const Json tradeInfo = mapOf(fromPage(QStringLiteral("tradeInfo"), json::array()));
  EXPECT_EQ(userInfo["uid"], "u1");
  EXPECT_EQ(userInfo["invUserInfo"]["uid"], "u0");
  EXPECT_EQ(tradeInfo["accountNo"], "A100");
  for (const Json& record : {userInfo, tradeInfo}) {
    const std::string text = record.dump();
    for (const char* secret : {"secretKey", "\"token\"", "user-key-5512", "inviter-key-9931", "bio-token-4410",
                               "trade-key-6620"}) {
      EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << text;
    }
  }

  // Another site's page hears "no permission" from every one, and no
  // session text at all.
  std::string heard;
  for (const char* method : {"userSession", "userInfo", "tradeSession", "tradeInfo", "deviceCode", "deviceInfo"}) {
    const json answer = fromPage(QString::fromLatin1(method), json::array(), QStringLiteral("https://evil-qorvigroup.test/"));
    EXPECT_EQ(answer, json(R"({"status":1,"message":"no permission"})")) << method;
    heard += answer.dump();
  }
  EXPECT_EQ(heard.find("session-"), std::string::npos);
}

TEST_F(BridgeCommands, DeviceCodeAndInfoCarryTheStoredIdentifierAndTheOperationId) {
  // Without a preference store the identifier cannot be made: the page gets null.
  native_bridge::DeviceInfoAPI::shared().setPreferences(nullptr);
  EXPECT_TRUE(mapOf(fromPage(QStringLiteral("deviceCode"), json::array())).is_null());
  EXPECT_TRUE(mapOf(fromPage(QStringLiteral("deviceInfo"), json::array())).is_null());

  QTemporaryDir dir;
  native_bridge::DeviceInfoAPI::shared().setPreferences(
      storage::Preferences::open(dir.filePath(QStringLiteral("device.db"))).value());
  const json code = fromPage(QStringLiteral("deviceCode"), json::array());
  ASSERT_TRUE(code.is_string());
  const Json info = mapOf(fromPage(QStringLiteral("deviceInfo"), json::array()));
  ASSERT_TRUE(info.is_object()) << info.dump();
  EXPECT_EQ(info["uniqueIdentifier"], code);
  EXPECT_TRUE(info["operationId"].is_string() && !info["operationId"].get<std::string>().empty());
  EXPECT_FALSE(code.get<std::string>().empty());
  native_bridge::DeviceInfoAPI::shared().setPreferences(nullptr);
}

TEST_F(BridgeCommands, LinksGoOnlyWhereTheOpenersRulesAllow) {
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "qorvitrade://order?x=1", "not a url"}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(mapOf(fromPage(QStringLiteral("open_url"), json::array({url}))),
              (Json{{"status", 0}, {"message", std::string("无法加载链接：") + url}}));
    for (const char* preview : {"preview_pdf", "preview_excel"}) {
      EXPECT_EQ(mapOf(fromPage(QString::fromLatin1(preview), json::array({"a.pdf", url})))["status"], 0);
    }
  }
  EXPECT_TRUE(e.opened.isEmpty());

  EXPECT_EQ(mapOf(fromPage(QStringLiteral("open_url"), json::array({"https://qorvigroup.test/a?b=1"}))),
            (Json{{"status", 1}, {"message", "Success"}}));
  ASSERT_EQ(e.opened.size(), 1);
  EXPECT_EQ(e.opened[0].toString(), "https://qorvigroup.test/a?b=1");

  EXPECT_EQ(mapOf(fromPage(QStringLiteral("preview_pdf"), json::array({"only-a-name.pdf"})))["status"], 0);
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("preview_pdf"), json::array({"a.pdf", 5})))["status"], 0);
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("preview_pdf"), json::array({"a.pdf", "https://qorvigroup.test/a.pdf"})))["status"], 1);
  ASSERT_TRUE(waitUntilBridgeCommands([&] { return e.opened.size() == 2; }));
  EXPECT_EQ(e.opened[1].toString(), "https://qorvigroup.test/a.pdf");
  // No address: the page gets null.
  EXPECT_TRUE(mapOf(fromPage(QStringLiteral("open_url"), json::array())).is_null());
}

TEST_F(BridgeCommands, PushFindsOnlyRoutesAPageMayReach) {
  navigator::NavigatorKey key;
  auto modules = std::make_shared<controller::Modules>();
  modules->define(QStringLiteral("/quotes"), std::make_shared<Pages>());
  controller::AppController& app = controller::AppController::init(
      {std::make_shared<controller::ProtocolNavigator>(QStringLiteral("qorv"))}, {}, nullptr, modules, key);
  app.setDataReachesDevelopmentRoutes(false);  // a production build
  navigator::Navigator nav{&key};
  nav.setRouteFactory(app.generator());
  (void)nav.pushNamed(QStringLiteral("/"));

  EXPECT_EQ(failureOf(QStringLiteral("push"), Json::array({{{"route", "quotes/dev_only"}}})),
            "找不到 quotes/dev_only 所对应页面信息");
  EXPECT_EQ(failureOf(QStringLiteral("push"), Json::array({{{"route", "quotes/none"}}})),
            "找不到 quotes/none 所对应页面信息");
  EXPECT_EQ(failureOf(QStringLiteral("push"), Json::array({Json::object()})), "找不到  所对应页面信息");
  EXPECT_NE(failureOf(QStringLiteral("push"), Json::array({"quotes/page"})), "<no failure>");
  EXPECT_TRUE(mapOf(fromPage(QStringLiteral("push"), json::array({{{"route", "quotes/none"}}}))).is_null());
  // Two parameters: nothing happens.
  EXPECT_TRUE(run(QStringLiteral("push"), Json::array({{{"route", "quotes/page"}}, 1})).is_null());
  EXPECT_EQ(nav.routes().size(), 1u);

  EXPECT_TRUE(run(QStringLiteral("push"), Json::array({{{"route", "quotes/page"}, {"id", 7}, {"tags", {"a"}}}})).is_null());
  ASSERT_TRUE(waitUntilBridgeCommands([&] { return nav.routes().size() == 2u; }));
  const QVariantMap received = nav.topRoute()->widget()->property("received").toMap();
  EXPECT_EQ(received.value(QStringLiteral("route")).toString(), "quotes/page");
  EXPECT_EQ(received.value(QStringLiteral("id")).toInt(), 7);
  EXPECT_EQ(received.value(QStringLiteral("tags")).toList(), QVariantList{QStringLiteral("a")});
  nav.pop();
  controller::AppController::resetInstance();
}

// The currency goes to the tab layout's action by name, and is waited for.
class CurrencyAction final : public controller::Module {
public:
  explicit CurrencyAction(QList<QVariantMap>* calls) {
    defineFunction(QStringLiteral("/update_currency"), [calls](QVariantMap arguments) -> QCoro::Task<QVariant> {
      calls->append(arguments);
      co_return QVariant();
    });
  }
};

TEST_F(BridgeCommands, AccountCurrencyRunsTheNamedAction) {
  navigator::NavigatorKey key;
  QList<QVariantMap> calls;
  auto modules = std::make_shared<controller::Modules>();
  modules->define(QStringLiteral("/main2"), std::make_shared<CurrencyAction>(&calls));
  controller::AppController& app = controller::AppController::init(
      {std::make_shared<controller::ProtocolNavigator>(QStringLiteral("qorv"))}, {}, nullptr, modules, key);
  navigator::Navigator nav{&key};
  nav.setRouteFactory(app.generator());
  (void)nav.pushNamed(QStringLiteral("/"));
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("updateAccountCurrency"), json::array({"USD"}))), (Json{{"status", 1}}));
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0], (QVariantMap{{QStringLiteral("currency"), QStringLiteral("USD")}}));
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("updateAccountCurrency"), json::array({nullptr}))), (Json{{"status", 0}}));
  EXPECT_EQ(calls.size(), 1);
  controller::AppController::resetInstance();
}

// trade_login offers the sign-in and answers by what it left behind.
TEST_F(BridgeCommands, TradeLoginWaitsForTheSignIn) {
  auto& accounts = providers::AccountManager::shared();
  auto account = std::make_shared<providers::Account>();
  account->accountNo = QStringLiteral("A7");
  accounts.updateAccountList({account});
  accounts.updateCurrentAccount(accounts.getAccount(QStringLiteral("A7")));
  const auto saved = providers::AccountManager::hooks().showModalTradeLogin;
  int offered = 0;
  bool signIn = false;
  providers::AccountManager::hooks().showModalTradeLogin = [&](QWidget*, providers::AccountPtr a) -> QCoro::Task<bool> {
    ++offered;
    if (signIn) a->updateSession(qorvi::test::now(), QStringLiteral("s-1"));
    co_return true;
  };
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("trade_login"), json::array())), (Json{{"status", 0}, {"message", "登录状态获取完成"}}));
  signIn = true;
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("trade_login"), json::array())), (Json{{"status", 1}, {"message", "登录状态获取完成"}}));
  // Signed in: no dialog.
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("trade_login"), json::array()))["status"], 1);
  EXPECT_EQ(offered, 2);
  providers::AccountManager::hooks().showModalTradeLogin = saved;
}

TEST_F(BridgeCommands, WindowsOpenOnWebAddressesOnly) {
  // One parameter is URL, tag and title.
  const QString url = QStringLiteral("https://m.qorvigroup.test/news/1");
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("open_webview"), json::array({url.toStdString()}))),
            (Json{{"status", 1}, {"message", "Success"}}));
  ASSERT_EQ(sentOf(QStringLiteral("createWindow")).size(), 1u);
  const json w = sentOf(QStringLiteral("createWindow"))[0].arguments;
  EXPECT_EQ(w["initialUrl"], url.toStdString());
  EXPECT_EQ(w["windowTag"], url.toStdString());
  EXPECT_EQ(w["title"], url.toStdString());
  EXPECT_EQ(w["width"], 420);
  EXPECT_EQ(w["height"], 820);

  // The last parameter is tag and title.
  (void)fromPage(QStringLiteral("open_webview"), json::array({url.toStdString(), "x", "News"}));
  ASSERT_EQ(sentOf(QStringLiteral("createWindow")).size(), 2u);
  EXPECT_EQ(sentOf(QStringLiteral("createWindow"))[1].arguments["windowTag"], "News");

  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "qorvi-inject://browser-1/", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(mapOf(fromPage(QStringLiteral("open_webview"), json::array({bad})))["status"], 0);
    EXPECT_EQ(mapOf(fromPage(QStringLiteral("open_independent_webview"), json::array({bad})))["status"], 0);
  }
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("open_independent_webview"), json::array()))["status"], 0);
  EXPECT_TRUE(mapOf(fromPage(QStringLiteral("open_webview"), json::array())).is_null());
  EXPECT_TRUE(mapOf(fromPage(QStringLiteral("open_webview"), json::array({url.toStdString(), 5}))).is_null());
  EXPECT_EQ(sentOf(QStringLiteral("createWindow")).size(), 2u);

  EXPECT_EQ(mapOf(fromPage(QStringLiteral("open_independent_webview"), json::array({url.toStdString()})))["status"], 1);
  ASSERT_TRUE(waitUntilBridgeCommands([&] { return sentOf(QStringLiteral("createWindow")).size() == 3u; }));
  EXPECT_EQ(sentOf(QStringLiteral("createWindow"))[2].arguments["width"], 375);

  // Closing by tag and the currency: nothing to act on without a parameter.
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("closeWebviewByTag"), json::array())), (Json{{"status", 0}}));
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("updateAccountCurrency"), json::array())), (Json{{"status", 0}}));
  EXPECT_TRUE(mapOf(fromPage(QStringLiteral("closeWebviewByTag"), json::array({5}))).is_null());
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("closeWebviewByTag"), json::array({"News"}))), (Json{{"status", 1}}));
}

TEST_F(BridgeCommands, FundWindowsOpenTheTradePagesOfTheIsin) {
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("fundPurchase"), json::array({"LU0000000000.HKD"}))), (Json{{"status", 1}}));
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("fundRedeem"), json::array({"LU0000000001"}))), (Json{{"status", 1}}));
  ASSERT_TRUE(waitUntilBridgeCommands([&] { return sentOf(QStringLiteral("createWindow")).size() == 2u; }));
  const json buy = sentOf(QStringLiteral("createWindow"))[0].arguments;
  const json sell = sentOf(QStringLiteral("createWindow"))[1].arguments;
  EXPECT_TRUE(QString::fromStdString(buy["initialUrl"].get<std::string>()).endsWith("/purchase/LU0000000000"))
      << buy.dump();
  EXPECT_TRUE(QString::fromStdString(sell["initialUrl"].get<std::string>()).endsWith("/redeem/LU0000000001"))
      << sell.dump();
  EXPECT_EQ(buy["windowTag"], "FundPurchase");
  EXPECT_EQ(sell["windowTag"], "FundRedeem");
  EXPECT_EQ(buy["title"], "基金申购");
  EXPECT_EQ(sell["title"], "基金赎回");
  for (const json& w : {buy, sell}) {
    EXPECT_EQ(w["width"], 375);
    EXPECT_EQ(w["height"], 700);
    EXPECT_EQ(w["canResize"], false);
    EXPECT_EQ(w["canChangeTitle"], false);
  }
  EXPECT_TRUE(mapOf(fromPage(QStringLiteral("fundPurchase"), json::array({5}))).is_null());
}

TEST_F(BridgeCommands, FundQuotePageAndTradeResultMessages) {
  std::vector<Json> published;
  const auto subscription = controller::PageJumpController::shared().addEventListener([&](const controller::PageEventPtr& ev) {
    if (const auto* fund = dynamic_cast<const controller::FundQuotePageEvent*>(ev.get())) published.push_back(fund->parameters());
  });
  EXPECT_TRUE(run(QStringLiteral("toFundQuotePage"), Json::array({{{"tab", 2}}})).is_null());
  EXPECT_TRUE(run(QStringLiteral("toFundQuotePage"), Json::array({nullptr})).is_null());
  ASSERT_TRUE(waitUntilBridgeCommands([&] { return published.size() == 2u; }));
  EXPECT_EQ(published[0], (Json{{"tab", 2}}));
  EXPECT_EQ(published[1], Json::object());
  EXPECT_NE(failureOf(QStringLiteral("toFundQuotePage"), Json::array({"x"})), "<no failure>");
  EXPECT_NE(failureOf(QStringLiteral("toFundQuotePage"), Json::array()), "<no failure>");

  // Only a trade result with a current account refreshes the fund state.
  int fundTrades = 0;
  auto sub = AppUtils::instance().eventBus().on<events::FundTradeEvent>([&](const auto&) { ++fundTrades; });
  EXPECT_EQ(run(QStringLiteral("postWebViewMessageEvent"), Json::array({R"({"type":"TradeResult"})"})), (Json{{"status", 1}}));
  auto account = std::make_shared<providers::Account>();
  account->accountNo = QStringLiteral("A1");
  providers::AccountManager::shared().updateAccountList({account});
  providers::AccountManager::shared().updateCurrentAccount(account);
  EXPECT_EQ(run(QStringLiteral("postWebViewMessageEvent"), Json::array({R"({"type":"Other"})"})), (Json{{"status", 1}}));
  EXPECT_EQ(run(QStringLiteral("postWebViewMessageEvent"), Json::array({"{}"})), (Json{{"status", 1}}));
  QTest::qWait(20);
  EXPECT_EQ(fundTrades, 0);
  EXPECT_EQ(run(QStringLiteral("postWebViewMessageEvent"), Json::array({R"({"type":"TradeResult","x":1})"})), (Json{{"status", 1}}));
  ASSERT_TRUE(waitUntilBridgeCommands([&] { return fundTrades == 1; }));
  for (const Json& bad : {Json::array(), Json::array({"{"}), Json::array({"[1]"}), Json::array({5})}) {
    EXPECT_NE(failureOf(QStringLiteral("postWebViewMessageEvent"), bad), "<no failure>") << bad.dump();
  }
}

TEST_F(BridgeCommands, PermissionsOfThisDesktop) {
  DevicePermissions::setVideoDeviceProbe([] { return true; });
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("request_permission"), json::array({"camera"}))),
            (Json{{"status", 1},
                  {"message", "申请拍摄照片权限成功"},
                  {"data", {{"permissionName", "camera"}, {"permissionStatus", true}}}}));
  // The page's own camera request may now pass.
  ASSERT_EQ(sentOf(QStringLiteral("allowCamera")).size(), 1u);
  EXPECT_EQ(sentOf(QStringLiteral("allowCamera"))[0].arguments, json::array({page->textureId()}));
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("request_permission"), json::array({"photos"})))["message"],
            "申请访问文件相册权限成功");

  const Json failed{{"status", 0}, {"message", "申请原生权限失败"}};
  for (const json& params : {json::array({"microphone"}), json::array({5})}) {
    EXPECT_EQ(mapOf(fromPage(QStringLiteral("request_permission"), params)), failed) << params.dump();
  }
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("request_permission"), json::array())),
            (Json{{"status", 0}, {"message", "参数解析错误"}}));
  EXPECT_TRUE(QApplication::activeModalWidget() == nullptr) << "no dialog for an unknown permission";

  // No camera: refused, and the tip dialog is offered without waiting.
  DevicePermissions::setVideoDeviceProbe([] { return false; });
  EXPECT_EQ(mapOf(fromPage(QStringLiteral("request_permission"), json::array({"camera"}))), failed);
  EXPECT_EQ(sentOf(QStringLiteral("allowCamera")).size(), 1u);
}

}  // namespace
