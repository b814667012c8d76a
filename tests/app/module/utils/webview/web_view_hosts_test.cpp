// Browser hosts against a scripted native side on "webview_cef": desktop
// windows and in-screen views, the page life cycle they drive, the command
// table, page messages, the container that keeps its page, and the white
// list each window starts with.
#include "app/config/deployment_settings.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/module/utils/webview/desktop_web_view_window.h"
#include "app/module/utils/webview/value_keep_container.h"
#include "app/module/utils/webview/web_view_message_sender.h"
#include "app/providers/account_manager.h"
#include "app/root/web/web_view_binding.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"
#include "native_bridge/device_platform.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/method_channel.h"
#include "state/change_notifier.h"
#include "webview/cef_web_view_controller.h"
#include "support/test_support.h"
#include "webview/web_view_domain_white_list_manager.h"

#include <QJSEngine>
#include <QLabel>
#include <QLoggingCategory>
#include <QScreen>
#include <algorithm>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::webview;
using host::json;

bool waitUntilWebViewHosts(const std::function<bool()>& done, int ms = 2000) {
  for (int i = 0; i < ms / 10 && !done(); ++i) QTest::qWait(10);
  return done();
}

struct SentWebViewHosts {
  QString method;
  json arguments;
};

// The machine as this desktop build describes it (platform "Mac").
class FakeDeviceWebViewHosts final : public native_bridge::DevicePlatform {
public:
  QCoro::Task<native_bridge::PlatformResult<native_bridge::PackageInfo>> packageInfo() override {
    co_return native_bridge::PackageInfo{};
  }
  QCoro::Task<native_bridge::PlatformResult<native_bridge::ComputerInfo>> computerInfo() override {
    co_return native_bridge::ComputerInfo{};
  }
  QCoro::Task<native_bridge::PlatformResult<QString>> localeName() override { co_return QStringLiteral("zh_CN"); }
};

// One messenger pair for the whole run: state objects that share across
// windows keep the channel of the first messenger they saw.
struct EngineWebViewHosts {
  QWidget root;
  host::HostMessenger host{&root};
  host::EngineMessenger app{host.abi()};
  host::MethodChannel native{host.pluginSide(), QStringLiteral("webview_cef")};
};

EngineWebViewHosts& engineWebViewHosts() {
  static EngineWebViewHosts* e = new EngineWebViewHosts();
  return *e;
}

class WebViewHosts : public ::testing::Test {
protected:
  void SetUp() override {
    resetWebViewEngineForTest();
    JsHandlers::resetForTest();
    host::setDefaultMessenger(&app);
    native_bridge::DevicePlatform::setInstance(std::make_shared<FakeDeviceWebViewHosts>());
    native.setMethodCallHandler([this](const host::MethodCall& call, const host::MethodResult& r) {
      sent.push_back({call.method, call.arguments});
      if (call.method == QLatin1String("init") || call.method == QLatin1String("createWindow")) {
        if (holdCreation) {
          held.push_back(r);
        } else if (refuseCreation) {
          r.error(QStringLiteral("create_failed"), QStringLiteral("no window"));
        } else {
          r.success(++lastId);
        }
      } else {
        r.success();
      }
    });
    baseline = {CefLeakProbe::windows, CefLeakProbe::controllers, CefLeakProbe::listeners};
  }
  void TearDown() override {
    resetWebViewEngineForTest();
    JsHandlers::resetForTest();
    native_bridge::DevicePlatform::setInstance(nullptr);
    native.setMethodCallHandler({});
    host::setDefaultMessenger(nullptr);
  }

  host::MethodReply call(const QString& method, json arguments) {
    return async::blockingWait(native.invoke(method, std::move(arguments)));
  }
  std::vector<SentWebViewHosts> sentOf(const QString& method) const {
    std::vector<SentWebViewHosts> out;
    for (const SentWebViewHosts& s : sent) {
      if (s.method == method) out.push_back(s);
    }
    return out;
  }
  QStringList scripts() const {
    QStringList out;
    for (const SentWebViewHosts& s : sentOf(QStringLiteral("executeJavaScript"))) {
      out << QString::fromStdString(s.arguments.at(1).get<std::string>());
    }
    return out;
  }
  std::array<int, 3> probe() const { return {CefLeakProbe::windows, CefLeakProbe::controllers, CefLeakProbe::listeners}; }

  QWidget& root = engineWebViewHosts().root;
  host::EngineMessenger& app = engineWebViewHosts().app;
  host::MethodChannel& native = engineWebViewHosts().native;
  std::vector<SentWebViewHosts> sent;
  bool holdCreation = false;
  bool refuseCreation = false;
  std::vector<host::MethodResult> held;
  qint64 lastId = 0;
  std::array<int, 3> baseline{};
};

TEST_F(WebViewHosts, AWindowClosedNativelyEndsOnceAndLeavesNothing) {
  webViewRootContext() = &root;
  int closed = 0;
  auto window = DesktopWebViewWindow::create(QSizeF(420, 820), QStringLiteral("https://qorvigroup.test/a?token=abc"),
                                             QStringLiteral("deposit"),
                                             {.canResize = false, .onClose = [&] { ++closed; },
                                              .title = QStringLiteral("入金")});
  std::weak_ptr<DesktopWebViewWindow> weak = window;
  async::blockingWait(window->open());
  window.reset();  // callers keep no reference
  ASSERT_FALSE(weak.expired()) << "the registry keeps the window while it is open";
  const auto created = sentOf(QStringLiteral("createWindow"));
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].arguments["width"], 420);
  EXPECT_EQ(created[0].arguments["height"], 820);
  EXPECT_EQ(created[0].arguments["windowTag"], "deposit");
  EXPECT_EQ(created[0].arguments["title"], "入金");
  EXPECT_EQ(created[0].arguments["canResize"], false);
  EXPECT_EQ(created[0].arguments["canChangeTitle"], true);
  EXPECT_EQ(probe()[0], baseline[0] + 1);
  EXPECT_EQ(probe()[1], baseline[1] + 1);

  call(QStringLiteral("onDispose"), {{"textureId", 1}});
  call(QStringLiteral("onDispose"), {{"textureId", 1}});
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(registeredWebViewControllers().isEmpty());
  EXPECT_TRUE(weak.expired()) << "nothing holds a gone window";
  EXPECT_EQ(probe(), baseline);
}

// A web window stands centred on the window it is opened from, and stays on
// that window's screen when it is taller than the room left.
TEST_F(WebViewHosts, AWindowOpensCentredOnItsOpener) {
  webViewRootContext() = &root;
  root.setGeometry(100, 60, 600, 500);
  root.show();
  ASSERT_TRUE(test::waitUntil([&] { return root.isVisible(); }));
  const QRect frame = root.frameGeometry();
  async::blockingWait(DesktopWebViewWindow::create(QSizeF(300, 200), QStringLiteral("https://qorvigroup.test/p"),
                                                   QStringLiteral("permission"))
                          ->open());
  const QRect area = root.screen()->availableGeometry();
  async::blockingWait(DesktopWebViewWindow::create(QSizeF(300, area.height() + 40),
                                                   QStringLiteral("https://qorvigroup.test/a"),
                                                   QStringLiteral("activity"))
                          ->open());
  const auto created = sentOf(QStringLiteral("createWindow"));
  ASSERT_EQ(created.size(), 2u);
  ASSERT_TRUE(created[0].arguments.contains("x") && created[0].arguments.contains("y"));
  EXPECT_EQ(QPoint(created[0].arguments["x"].get<int>() + 150, created[0].arguments["y"].get<int>() + 100),
            frame.center());
  EXPECT_EQ(created[1].arguments["x"].get<int>(), frame.center().x() - 150);
  EXPECT_EQ(created[1].arguments["y"].get<int>(), area.top());
  root.hide();
  // Nothing shows: the window manager places it.
  async::blockingWait(DesktopWebViewWindow::create(QSizeF(300, 200), QStringLiteral("https://qorvigroup.test/q"),
                                                   QStringLiteral("q"))
                          ->open());
  EXPECT_FALSE(sentOf(QStringLiteral("createWindow")).back().arguments.contains("x"));
  call(QStringLiteral("onDispose"), {{"textureId", 1}});
  call(QStringLiteral("onDispose"), {{"textureId", 2}});
  call(QStringLiteral("onDispose"), {{"textureId", 3}});
}

TEST_F(WebViewHosts, ClosingAGoneWindowDoesNothingAndClosingTwiceDisposesOnce) {
  auto window = DesktopWebViewWindow::create(QSizeF(300, 300), QStringLiteral("https://qorvigroup.test/"),
                                             QStringLiteral("t"));
  async::blockingWait(window->open());
  async::blockingWait(window->close());
  async::blockingWait(window->close());
  EXPECT_EQ(sentOf(QStringLiteral("dispose")).size(), 1u);
  call(QStringLiteral("onDispose"), {{"textureId", 1}});
  EXPECT_EQ(window->controller(), nullptr);
  async::blockingWait(window->close());  // after the native side reported it gone
  EXPECT_EQ(sentOf(QStringLiteral("dispose")).size(), 1u);
  EXPECT_EQ(probe(), baseline);
}

namespace {
QStringList* capturedLog = nullptr;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (capturedLog) capturedLog->append(text);
}
}  // namespace

// A window's life writes its development lines only when they are asked for.
TEST_F(WebViewHosts, TheBrowsersDevelopmentLogIsQuietUnlessAskedFor) {
  QStringList lines;
  capturedLog = &lines;
  const QtMessageHandler previous = qInstallMessageHandler(captureLog);
  const auto openAndClose = [] {
    auto window = DesktopWebViewWindow::create(QSizeF(300, 300), QStringLiteral("https://qorvigroup.test/"),
                                               QStringLiteral("t"));
    async::blockingWait(window->open());
    async::blockingWait(window->close());
  };
  const auto chatter = [&lines] {
    return std::count_if(lines.cbegin(), lines.cend(), [](const QString& l) { return l.startsWith(u"CEFLOG>>>>>"); });
  };
  openAndClose();
  EXPECT_EQ(chatter(), 0) << lines.join(u'\n').toStdString();
  QLoggingCategory::setFilterRules(QStringLiteral("qorvi.webview.debug=true"));
  openAndClose();
  QLoggingCategory::setFilterRules(QString());
  qInstallMessageHandler(previous);
  capturedLog = nullptr;
  EXPECT_GT(chatter(), 0);
}

TEST_F(WebViewHosts, AFailedWindowIsNeitherCountedNorRegistered) {
  refuseCreation = true;
  auto window = DesktopWebViewWindow::create(QSizeF(300, 300), QStringLiteral("https://qorvigroup.test/"),
                                             QStringLiteral("t"));
  std::weak_ptr<DesktopWebViewWindow> weak = window;
  EXPECT_THROW(async::blockingWait(window->open()), CefCreationError);
  EXPECT_FALSE(window->isOpened());
  EXPECT_TRUE(registeredWebViewControllers().isEmpty());
  EXPECT_EQ(probe()[0], baseline[0]);
  window.reset();
  EXPECT_TRUE(weak.expired()) << "a failed window keeps no cycle with its controller";
  async::blockingWait(closeWebViewWindowByTag(QStringLiteral("t")));
  EXPECT_TRUE(sentOf(QStringLiteral("dispose")).empty());
}

TEST_F(WebViewHosts, AnIndependentWindowIsSmallFixedAndTaggedByItsUrlEachTime) {
  const QString url = QStringLiteral("https://qorvigroup.test/news/1");
  async::blockingWait(IndependentWebViewWindow::show(url));
  async::blockingWait(IndependentWebViewWindow::show(url));
  const auto created = sentOf(QStringLiteral("createWindow"));
  ASSERT_EQ(created.size(), 2u);
  for (const SentWebViewHosts& s : created) {
    EXPECT_EQ(s.arguments["width"], 375);
    EXPECT_EQ(s.arguments["height"], 700);
    EXPECT_EQ(s.arguments["windowTag"], url.toStdString());
    EXPECT_EQ(s.arguments["initialUrl"], url.toStdString());
    EXPECT_EQ(s.arguments["canChangeTitle"], true);
    EXPECT_EQ(s.arguments["canResize"], false);
    EXPECT_EQ(s.arguments["title"], nullptr);
  }
  EXPECT_EQ(registeredWebViewControllers().size(), 2);
  async::blockingWait(closeAllWebViewWindows());
  call(QStringLiteral("onDispose"), {{"textureId", 1}});
  call(QStringLiteral("onDispose"), {{"textureId", 2}});
  EXPECT_EQ(probe(), baseline);
}

TEST_F(WebViewHosts, LoadEndWritesThePageStateAndDisposeStopsEveryListener) {
  webViewRootContext() = &root;
  auto window = DesktopWebViewWindow::create(QSizeF(300, 300), QStringLiteral("https://qorvigroup.test/"),
                                             QStringLiteral("t"));
  async::blockingWait(window->open());
  call(QStringLiteral("onEndLoad"), {{"textureId", 1}});
  ASSERT_TRUE(waitUntilWebViewHosts([&] { return scripts().join(QString()).contains(QStringLiteral("__qorvFocusManagerInjected")); }));
  const QString all = scripts().join(QString());
  for (const char* text : {"\"data-env\"", "\"VIZOZE_APP\"", "\"data-init\"", "\"lang\"", "\"data-theme\"",
                           "\"data-raiseFallReverse\"", "\"false\"", "qorv_scrollbar",
                           "PC_webview 已就绪"}) {
    EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
  }
  EXPECT_TRUE(all.contains(QStringLiteral("\"onAppWebViewReady\"")));

  sent.clear();
  providers::AccountManager::shared().notifyListeners();
  ASSERT_TRUE(waitUntilWebViewHosts([&] { return !scripts().isEmpty(); }));
  EXPECT_TRUE(scripts().join(QString()).contains(QStringLiteral("ACCOUNT_STATUS_CHANGE")));

  state::ChangeNotifier watchlist;
  LifeCycle4Controller::setWatchListNotifier(&watchlist);
  call(QStringLiteral("onDispose"), {{"textureId", 1}});
  sent.clear();
  providers::AccountManager::shared().notifyListeners();
  watchlist.notifyListeners();
  QTest::qWait(50);
  EXPECT_TRUE(sent.empty());
  LifeCycle4Controller::setWatchListNotifier(nullptr);
  EXPECT_EQ(probe(), baseline);
}

TEST_F(WebViewHosts, AViewWithoutAUrlMakesNoBrowserUntilItGetsOne) {
  DesktopWebView view(std::nullopt);
  EXPECT_EQ(view.loadState(), -1);
  EXPECT_NE(view.placeholder(), nullptr);
  QTest::qWait(20);
  EXPECT_TRUE(sentOf(QStringLiteral("init")).empty());
  view.setUrl(QStringLiteral("https://qorvigroup.test/fund"));
  ASSERT_TRUE(waitUntilWebViewHosts([&] { return view.loadState() == 1; }));
  ASSERT_EQ(sentOf(QStringLiteral("init")).size(), 1u);
  EXPECT_EQ(sentOf(QStringLiteral("init"))[0].arguments["initialUrl"], "https://qorvigroup.test/fund");
}

TEST_F(WebViewHosts, AUrlChangeDuringCreationWaitsAndTheRemovedViewDisposesItsBrowserLater) {
  clock::FakeClock fake;
  clock::ScopedDefaultClock scoped(fake);
  holdCreation = true;
  auto messages = std::make_shared<WebViewMessageSender>();
  auto* view = new DesktopWebView(QStringLiteral("https://qorvigroup.test/a"), {}, messages);
  ASSERT_TRUE(waitUntilWebViewHosts([&] { return held.size() == 1; }));
  view->setUrl(QStringLiteral("https://qorvigroup.test/b"));
  fake.advance(std::chrono::milliseconds(299));
  QCoreApplication::processEvents();
  EXPECT_TRUE(sentOf(QStringLiteral("loadUrl")).empty());
  fake.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(waitUntilWebViewHosts([&] { return !sentOf(QStringLiteral("loadUrl")).empty(); }));
  EXPECT_EQ(sentOf(QStringLiteral("loadUrl"))[0].arguments.at(1), "https://qorvigroup.test/b");
  EXPECT_TRUE(view->showLoading());

  delete view;  // removed while the browser is still being made
  EXPECT_TRUE(sentOf(QStringLiteral("dispose")).empty());
  held[0].success(7);
  ASSERT_TRUE(waitUntilWebViewHosts([&] { return sentOf(QStringLiteral("dispose")).size() == 1; }));
  EXPECT_EQ(messages->controller(), nullptr);
}

TEST_F(WebViewHosts, ThePlaceholderLeaves800MsAfterTheFirstLoadEnd) {
  clock::FakeClock fake;
  clock::ScopedDefaultClock scoped(fake);
  std::shared_ptr<CefWebViewController> created;
  auto messages = std::make_shared<WebViewMessageSender>();
  DesktopWebView view(QStringLiteral("https://qorvigroup.test/a"),
                      [&](const std::shared_ptr<CefWebViewController>& c) { created = c; }, messages);
  view.resize(400, 350);
  view.show();
  ASSERT_TRUE(waitUntilWebViewHosts([&] { return view.loadState() == 1; }));
  EXPECT_EQ(created, view.controller());
  EXPECT_EQ(messages->controller(), view.controller());
  ASSERT_NE(view.placeholder(), nullptr);
  EXPECT_EQ(static_cast<WebViewLoadingPlaceholder*>(view.placeholder())->groups(), 3);
  call(QStringLiteral("onEndLoad"), {{"textureId", 1}});
  fake.advance(std::chrono::milliseconds(799));
  QCoreApplication::processEvents();
  EXPECT_TRUE(view.showLoading());
  fake.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(waitUntilWebViewHosts([&] { return !view.showLoading(); }));
  EXPECT_EQ(view.placeholder(), nullptr);
}

TEST_F(WebViewHosts, TheCommandTableRegistersOnlyItsNamesOnceAndBeforeUse) {
  ASSERT_EQ(JsHandlers::names().size(), 45);
  EXPECT_EQ(JsHandlers::names().first(), QStringLiteral("request_permission"));
  EXPECT_EQ(JsHandlers::names().last(), QStringLiteral("file_save"));
  const auto answer = [](Json reply) -> JavaScriptHandler {
    return [reply](QWidget*, std::shared_ptr<CefWebViewController>, Json) -> QCoro::Task<Json> { co_return reply; };
  };
  const std::size_t reportsBefore = ErrorGuard::instance().bufferedCount();
  EXPECT_TRUE(JsHandlers::registerHandler(QStringLiteral("theme_mode"), answer(Json("light"))));
  EXPECT_FALSE(JsHandlers::registerHandler(QStringLiteral("theme_mode"), answer(Json("dark"))));
  EXPECT_FALSE(JsHandlers::registerHandler(QStringLiteral("rm_rf"), answer(Json())));
  EXPECT_TRUE(JsHandlers::registerHandler(QStringLiteral("log"), [](QWidget*, std::shared_ptr<CefWebViewController>,
                                                                     Json params) -> QCoro::Task<Json> {
    (void)bridgeStringParam(params, 0);
    co_return Json("logged");
  }));
  auto c = CefWebViewController::create(QStringLiteral("https://qorvigroup.test/"));
  applyJsHandlers(c);
  EXPECT_FALSE(JsHandlers::registerHandler(QStringLiteral("userInfo"), answer(Json())));
  EXPECT_EQ(ErrorGuard::instance().bufferedCount(), reportsBefore + 3) << "each refusal reaches the error guard";

  QStringList registered;
  for (const auto& [name, handler] : c->scriptHandlers()) registered << name;
  registered.sort();
  EXPECT_EQ(registered, (QStringList{QStringLiteral("log"), QStringLiteral("theme_mode")}));
  const auto run = [&](const QString& name, Json params) {
    return async::blockingWait(c->scriptHandlers().at(name)(&root, c, std::move(params)));
  };
  EXPECT_EQ(run(QStringLiteral("theme_mode"), Json::array()), Json("light"));
  EXPECT_EQ(run(QStringLiteral("log"), Json::array({"x"})), Json("logged"));
  // A parameter of the wrong kind throws inside the frame: the page gets null.
  EXPECT_EQ(run(QStringLiteral("log"), Json::array({12})), Json());
  EXPECT_EQ(run(QStringLiteral("log"), Json::array()), Json());
}

TEST(WebViewMessages, EntriesArriveVerbatimInOrderAsOneEvent) {
  QJSEngine js;
  const QJSValue setup = js.evaluate(QStringLiteral(R"(
    var timers = [];
    function setTimeout(fn) { timers.push(fn); }
    var console = { error: function (m) { throw new Error(m); } };
    function CustomEvent(type, init) { this.type = type; this.detail = init.detail; }
    var events = [];
    var window = { dispatchEvent: function (e) { events.push(e); } };
  )"));
  ASSERT_FALSE(setup.isError()) << setup.toString().toStdString();
  const QString hostile = QStringLiteral("'); alert(1);//\n\"x\"");
  const QString script = WebViewMessageSender::script(
      {{QStringLiteral("message"), QStringLiteral("REFRESH")},
       {QStringLiteral("route"), hostile},
       {QStringLiteral("fullscreen"), std::nullopt}});
  ASSERT_FALSE(js.evaluate(script).isError());
  ASSERT_FALSE(js.evaluate(QStringLiteral("timers.forEach(function (f) { f(); });")).isError());
  const QJSValue events = js.evaluate(QStringLiteral("events"));
  ASSERT_EQ(events.property(QStringLiteral("length")).toInt(), 1);
  const QJSValue e = events.property(0);
  EXPECT_EQ(e.property(QStringLiteral("type")).toString(), QStringLiteral("onAppWebViewPostMessage"));
  EXPECT_EQ(js.evaluate(QStringLiteral("Object.keys(events[0].detail).join(',')")).toString(),
            QStringLiteral("message,route,fullscreen"));
  EXPECT_EQ(e.property(QStringLiteral("detail")).property(QStringLiteral("route")).toString(), hostile);
  EXPECT_EQ(e.property(QStringLiteral("detail")).property(QStringLiteral("fullscreen")).toString(), QString());

  ASSERT_FALSE(js.evaluate(WebViewMessageSender::script({})).isError());
  ASSERT_FALSE(js.evaluate(QStringLiteral("timers.slice(1).forEach(function (f) { f(); });")).isError());
  EXPECT_EQ(js.evaluate(QStringLiteral("Object.keys(events[1].detail).length")).toInt(), 0);
}

TEST(ValueKeepContainerTest, KeepsItsContentThroughAnEmptyValueAndAdoptsTheFirstOne) {
  int built = 0;
  const auto placeholder = [](QWidget* parent) -> QWidget* { return new QLabel(QStringLiteral("placeholder"), parent); };
  const auto builder = [&](QWidget* parent, const QString& value) -> QWidget* {
    ++built;
    return new QLabel(value, parent);
  };
  const auto text = [](const ValueKeepContainer& c) { return static_cast<QLabel*>(c.content())->text(); };
  ValueKeepContainer first(QStringLiteral("https://qorvigroup.test/f/1"), placeholder, builder);
  EXPECT_EQ(text(first), QStringLiteral("https://qorvigroup.test/f/1"));
  first.setValue(QString());
  EXPECT_EQ(text(first), QStringLiteral("https://qorvigroup.test/f/1"));
  first.setValue(QStringLiteral("https://qorvigroup.test/f/1"));
  EXPECT_EQ(built, 1) << "back to the same value keeps the same page";
  first.setValue(QStringLiteral("https://qorvigroup.test/f/2"));
  EXPECT_EQ(text(first), QStringLiteral("https://qorvigroup.test/f/2"));

  ValueKeepContainer empty(QString(), placeholder, builder);
  EXPECT_EQ(text(empty), QStringLiteral("placeholder"));
}

TEST(WebViewWhiteList, EachWindowStartsWithItsDomains) {
  auto loaded = config::DeploymentSettings::fromJsonText(
      R"({"hosts": {"appDomain": "qorviapp.test", "groupDomain": "qorvigroup.test"}})", QString(), QStringLiteral("t"));
  ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(webViewWhiteDomains(loaded.settings, true, false),
            (QStringList{QStringLiteral("qorviapp.test"), QStringLiteral("qorvigroup.test"),
                         QStringLiteral("qorvigroup.test.hk"), QStringLiteral("localhost")}));
  EXPECT_EQ(webViewWhiteDomains(loaded.settings, false, true),
            (QStringList{QStringLiteral("qorviapp.test"), QStringLiteral("qorvigroup.test")}));

  struct Row {
    const char* url;
    bool main;
    bool sub;
  };
  const Row rows[] = {
      {"https://qorvigroup.test/a", true, true},
      {"https://m.qorvigroup.test", true, true},
      {"https://QORVIGROUP.TEST./", true, true},
      {"https://qorvigroup.test.hk/", true, false},
      {"https://evil-qorvigroup.test", false, false},
      {"https://qorvigroup.test@evil.test/", false, false},
      {"http://qorvigroup.test", false, false},
      {"http://localhost:3000/static/general", true, false},
      {"https://x.localhost", false, false},
      {"about:blank", false, false},
      {"", false, false},
  };
  for (bool mainWindow : {true, false}) {
    WebViewDomainWhiteListManager::resetForTest();
    for (const QString& d : webViewWhiteDomains(loaded.settings, mainWindow, !mainWindow)) {
      WebViewDomainWhiteListManager::addWhiteDomain(d);
    }
    for (const Row& r : rows) {
      EXPECT_EQ(WebViewDomainWhiteListManager::match(QString::fromUtf8(r.url)), mainWindow ? r.main : r.sub)
          << r.url << (mainWindow ? " main" : " sub (production)");
    }
  }
  WebViewDomainWhiteListManager::resetForTest();
}

}  // namespace
