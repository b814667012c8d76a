// The browser controller against a scripted native side on "webview_cef":
// creation and the registry, closing, cursor kinds and bridge dispatch.
#include "webview/cef_web_view_controller.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "desktop_cursor/desktop_cursor.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/method_channel.h"
#include "webview/bridge_answer.h"
#include "webview/cef_web_view.h"
#include "webview/web_view_domain_white_list_manager.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace qorvi;
using namespace qorvi::webview;
using host::json;

bool waitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 100 && !done(); ++i) QTest::qWait(10);
  return done();
}

struct Sent {
  QString method;
  json arguments;
};

class FakeCursor final : public desktop_cursor::DesktopCursorPlatform {
public:
  explicit FakeCursor(QStringList* asked) : _asked(asked) {}
  QCoro::Task<desktop_cursor::ActivateResult> activateCursor(qint64 device, QString kind) override {
    EXPECT_EQ(device, 0);
    _asked->push_back(kind);
    desktop_cursor::ActivateResult r;
    r.value = true;
    co_return r;
  }

private:
  QStringList* _asked;
};

// One engine whose native side answers creation with fresh ids from 1 (or as
// `creationReply` says) and accepts everything else.
class WebViewEngine : public ::testing::Test {
protected:
  void SetUp() override {
    resetWebViewEngineForTest();
    WebViewDomainWhiteListManager::resetForTest();
    WebViewDomainWhiteListManager::addWhiteDomain(QStringLiteral("qorvigroup.test"));
    host::setDefaultMessenger(&app);
    desktop_cursor::DesktopCursorPlatform::setInstance(std::make_unique<FakeCursor>(&cursorsAsked));
    native.setMethodCallHandler([this](const host::MethodCall& call, const host::MethodResult& r) {
      sent.push_back({call.method, call.arguments});
      if (call.method == QLatin1String("init") || call.method == QLatin1String("createWindow")) {
        if (holdCreation) {
          held.push_back(r);
        } else if (creationReply) {
          r.reply(*creationReply);
        } else {
          r.success(++lastId);
        }
      } else {
        r.success();
      }
    });
  }
  void TearDown() override {
    resetWebViewEngineForTest();
    WebViewDomainWhiteListManager::resetForTest();
    desktop_cursor::DesktopCursorPlatform::setInstance(nullptr);
    host::setDefaultMessenger(nullptr);
  }

  host::MethodReply call(const QString& method, json arguments) {
    return async::blockingWait(native.invoke(method, std::move(arguments)));
  }
  int sentCount(const QString& method) const {
    return int(std::count_if(sent.begin(), sent.end(), [&](const Sent& s) { return s.method == method; }));
  }
  std::shared_ptr<CefWebViewController> window(const QString& tag) {
    auto c = CefWebViewController::create(QStringLiteral("https://qorvigroup.test/") + tag);
    async::blockingWait(c->createWindow({QSizeF(700, 730), tag, tag}));
    return c;
  }

  QWidget view;
  host::HostMessenger host{&view};
  host::EngineMessenger app{host.abi()};
  host::MethodChannel native{host.pluginSide(), QStringLiteral("webview_cef")};
  std::vector<Sent> sent;
  std::optional<host::MethodReply> creationReply;
  bool holdCreation = false;
  std::vector<host::MethodResult> held;
  qint64 lastId = 0;
  QStringList cursorsAsked;
};

TEST_F(WebViewEngine, InitializeSendsTheBrowserAndRegistersIt) {
  int initial = 0;
  int notified = 0;
  auto c = CefWebViewController::create(QStringLiteral("https://qorvigroup.test/a"),
                                        {.beforeLoadingScripts = QStringLiteral("b()"),
                                         .afterLoadingScripts = QStringLiteral("ignored()"),
                                         .customUserAgent = QStringLiteral("UA"),
                                         .onInitial = [&] { ++initial; }});
  EXPECT_FALSE(c->value());
  EXPECT_EQ(c->cursorType(), -1);
  EXPECT_EQ(c->textureId(), 0);
  EXPECT_FALSE(c->ready().isValid());
  c->listen(&view, [&] { ++notified; });
  async::blockingWait(c->initialize());

  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, QStringLiteral("init"));
  EXPECT_EQ(sent[0].arguments.dump(),
            R"j({"initialUrl":"https://qorvigroup.test/a","injectHtml":null,"beforeLoadingScripts":"b()",)j"
            R"("afterLoadingScripts":"","headers":{},"customUserAgent":"UA"})");
  EXPECT_TRUE(c->value());
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(initial, 1);
  EXPECT_EQ(c->textureId(), 1);
  EXPECT_FALSE(c->isWindow());
  EXPECT_TRUE(c->ready().isCompleted());
  EXPECT_EQ(registeredWebViewController(1), c);

  async::blockingWait(c->executeJavaScript(QStringLiteral("x()")));
  async::blockingWait(c->loadUrl(QStringLiteral("https://qorvigroup.test/b")));
  async::blockingWait(c->setSize(2, 100.5, 50, 10, 20, 800, 600));
  async::blockingWait(c->cursorClickDown(3, 4, QStringLiteral("right")));
  async::blockingWait(c->setScrollDelta(3, 4, 0, -12));
  EXPECT_EQ(sent[1].arguments.dump(), R"j([1,"x()"])j");
  EXPECT_EQ(sent[2].arguments.dump(), R"([1,"https://qorvigroup.test/b"])");
  EXPECT_EQ(sent[3].arguments.dump(), R"([1,2.0,100.5,50.0,10.0,20.0,800.0,600.0])");
  EXPECT_EQ(sent[4].arguments.dump(), R"([1,3,4,"right"])");
  EXPECT_EQ(sent[5].arguments.dump(), R"([1,3,4,0,-12])");
}

TEST_F(WebViewEngine, CreateWindowSendsItsMapInOrderAndIsClosedByTagOnly) {
  auto inject = CefWebViewController::inject(QStringLiteral("<p>x</p>"),
                                             {.afterLoadingScripts = QStringLiteral("after()")});
  async::blockingWait(inject->createWindow(
      {.size = QSizeF(375.9, 700.2), .title = std::nullopt, .windowTag = QStringLiteral("policy"), .canResize = false}));
  EXPECT_EQ(sent.back().arguments.dump(),
            R"j({"initialUrl":null,"injectHtml":"<p>x</p>","beforeLoadingScripts":"","afterLoadingScripts":"after()",)j"
            R"("windowTag":"policy","title":null,"width":375,"height":700,"canResize":false,"canMaximize":true,)"
            R"("canMinimize":true,"headers":{},"canChangeTitle":true,"customUserAgent":""})");
  EXPECT_TRUE(inject->isWindow());
  EXPECT_EQ(inject->windowTag(), QStringLiteral("policy"));

  auto screen = CefWebViewController::create(QStringLiteral("https://qorvigroup.test/s"));
  async::blockingWait(screen->initialize());
  auto other = window(QStringLiteral("other"));
  auto second = window(QStringLiteral("policy"));

  async::blockingWait(closeWebViewWindowByTag(QStringLiteral("nobody")));
  EXPECT_EQ(sentCount(QStringLiteral("dispose")), 0);

  async::blockingWait(closeWebViewWindowByTag(QStringLiteral("policy")));
  EXPECT_EQ(sentCount(QStringLiteral("dispose")), 2);
  EXPECT_TRUE(inject->isDisposed());
  EXPECT_TRUE(second->isDisposed());
  EXPECT_FALSE(other->isDisposed());
  // Closing does not unregister: the native side's "onDispose" does.
  EXPECT_EQ(registeredWebViewControllers().size(), 4);

  async::blockingWait(closeAllWebViewWindows());
  EXPECT_TRUE(other->isDisposed());
  EXPECT_FALSE(screen->isDisposed());  // in-screen browsers close only by dispose
  EXPECT_EQ(sentCount(QStringLiteral("dispose")), 3);
}

TEST_F(WebViewEngine, DisposeOnceAndOnDisposeOnce) {
  int disposed = 0;
  auto c = CefWebViewController::create(QStringLiteral("https://qorvigroup.test/"), {.onDispose = [&] { ++disposed; }});
  async::blockingWait(c->initialize());
  async::blockingWait(c->dispose());
  async::blockingWait(c->dispose());
  EXPECT_EQ(sentCount(QStringLiteral("dispose")), 1);
  EXPECT_EQ(sent.back().arguments.dump(), "[1]");
  EXPECT_TRUE(c->ChangeNotifier::isDisposed());

  // Messages after dispose are dropped.
  async::blockingWait(c->loadUrl(QStringLiteral("https://qorvigroup.test/late")));
  EXPECT_EQ(sent.back().method, QStringLiteral("dispose"));

  EXPECT_EQ(call(QStringLiteral("onDispose"), {{"textureId", 1}}).value, json(nullptr));
  EXPECT_EQ(disposed, 1);

  // A controller that never asked for a browser closes without a message.
  auto never = CefWebViewController::create(QStringLiteral("https://qorvigroup.test/"));
  async::blockingWait(never->dispose());
  EXPECT_TRUE(never->isDisposed());
  EXPECT_EQ(sentCount(QStringLiteral("dispose")), 1);
  EXPECT_TRUE(registeredWebViewControllers().isEmpty());
  const host::MethodReply again = call(QStringLiteral("onDispose"), {{"textureId", 1}});
  EXPECT_EQ(again.value, json(R"({"status":1,"message":"textureId is null or invalid"})"));
  EXPECT_EQ(disposed, 1);
}

TEST_F(WebViewEngine, NativeCloseRunsOnDisposeAndLoadCallbacks) {
  int disposed = 0, started = 0, ended = 0;
  auto c = CefWebViewController::create(QStringLiteral("https://qorvigroup.test/"),
                                        {.onDispose = [&] { ++disposed; }, .onLoadStart = [&] { ++started; }});
  async::blockingWait(c->createWindow({QSizeF(10, 10), std::nullopt, QStringLiteral("t")}));
  EXPECT_EQ(call(QStringLiteral("onStartLoad"), {{"textureId", 1}}).value, json(nullptr));
  // No onLoadEnd given: answered null, nothing changes.
  EXPECT_EQ(call(QStringLiteral("onEndLoad"), {{"textureId", 1}}).value, json(nullptr));
  EXPECT_EQ(started, 1);
  EXPECT_EQ(ended, 0);
  std::weak_ptr<CefWebViewController> weak = c;
  c.reset();  // the registry holds it until the native side reports it gone
  ASSERT_FALSE(weak.expired());
  call(QStringLiteral("onDispose"), {{"textureId", 1}});
  EXPECT_EQ(disposed, 1);
  EXPECT_TRUE(weak.expired());
  for (const json& args : {json{{"textureId", 1}}, json{{"textureId", "1"}}, json::object(), json(nullptr)}) {
    EXPECT_EQ(call(QStringLiteral("onEndLoad"), args).value,
              json(R"({"status":1,"message":"textureId is null or invalid"})"));
  }
}

TEST_F(WebViewEngine, AFailedCreationSettlesReadinessAndDisposeSendsNothing) {
  const std::vector<host::MethodReply> failures = {
      host::MethodReply::error(QStringLiteral("create_failed"), QStringLiteral("no browser")),
      host::MethodReply::notImplemented(),
      host::MethodReply::success(json("seven")),
  };
  for (const host::MethodReply& failure : failures) {
    creationReply = failure;
    sent.clear();
    for (bool asWindow : {false, true}) {
      auto c = CefWebViewController::create(QStringLiteral("https://qorvigroup.test/"));
      if (asWindow) {
        EXPECT_THROW(async::blockingWait(c->createWindow({QSizeF(1, 1), std::nullopt, QStringLiteral("w")})),
                     CefCreationError);
      } else {
        EXPECT_THROW(async::blockingWait(c->initialize()), CefCreationError);
      }
      EXPECT_TRUE(c->ready().isCompleted());
      EXPECT_FALSE(c->value());
      EXPECT_TRUE(registeredWebViewControllers().isEmpty());
      EXPECT_THROW(async::blockingWait(c->dispose(), std::chrono::seconds(2)), CefCreationError);
      async::blockingWait(closeAllWebViewWindows(), std::chrono::seconds(2));
    }
    EXPECT_EQ(sentCount(QStringLiteral("dispose")), 0);
  }
  // Null is taken as id 0.
  creationReply = host::MethodReply::success(nullptr);
  auto zero = CefWebViewController::create(QStringLiteral("https://qorvigroup.test/"));
  async::blockingWait(zero->initialize());
  EXPECT_EQ(registeredWebViewController(0), zero);
}

TEST_F(WebViewEngine, CursorKindsByNumber) {
  auto c = CefWebViewController::create(QStringLiteral("https://qorvigroup.test/"));
  async::blockingWait(c->initialize());
  const std::vector<std::pair<json, QString>> rows = {
      {json{{"textureId", 1}, {"type", 13}}, QStringLiteral("resizeRight")},
      {json{{"textureId", 1}, {"type", 25}}, QStringLiteral("basic")},
      {json{{"textureId", 1}, {"type", 3}}, QStringLiteral("text")},
      {json{{"textureId", 1}}, QStringLiteral("basic")},
      {json{{"textureId", 1}, {"type", 16}}, QStringLiteral("resizeUpRightDownLeft")},
      {json{{"textureId", 1}, {"type", -1}}, QStringLiteral("basic")},
      {json{{"textureId", 1}, {"type", 19}}, QStringLiteral("resizeRow")},
  };
  for (const auto& [args, kind] : rows) {
    EXPECT_EQ(call(QStringLiteral("cursorChange"), args).value, json(nullptr));
    ASSERT_FALSE(cursorsAsked.isEmpty());
    EXPECT_EQ(cursorsAsked.back(), kind) << args.dump();
  }
  const auto before = cursorsAsked.size();
  call(QStringLiteral("cursorChange"), {{"textureId", 1}, {"type", 19}});
  call(QStringLiteral("cursorChange"), {{"textureId", 1}, {"type", 19}});
  EXPECT_EQ(cursorsAsked.size(), before);
  EXPECT_EQ(c->cursorType(), 19);
}

// A registered browser with handlers that count their runs.
class BridgeDispatch : public WebViewEngine {
protected:
  void SetUp() override {
    WebViewEngine::SetUp();
    webViewRootContext() = &root;
    controller = CefWebViewController::create(QStringLiteral("https://qorvigroup.test/"));
    async::blockingWait(controller->initialize());
    const std::vector<std::pair<const char*, json>> answers = {
        {"text", "hello"}, {"integer", 7}, {"real", 2.5}, {"truth", true}, {"map", {{"status", 0}, {"message", "x"}}}};
    for (const auto& [name, answer] : answers) {
      controller->addJavaScripHandler(QString::fromLatin1(name),
                                      [this, answer](QWidget*, std::shared_ptr<CefWebViewController>, json) -> QCoro::Task<Json> {
                                        ++runs;
                                        co_return answer;
                                      });
    }
    controller->addJavaScripHandler(QStringLiteral("echo"),
                                    [this](QWidget* context, std::shared_ptr<CefWebViewController> c, json params)
                                        -> QCoro::Task<Json> {
                                      ++runs;
                                      lastContext = context;
                                      EXPECT_EQ(c, controller);
                                      co_return params;
                                    });
    controller->addJavaScripHandler(QStringLiteral("throws"),
                                    [this](QWidget*, std::shared_ptr<CefWebViewController>, json) -> QCoro::Task<Json> {
                                      ++runs;
                                      throw std::runtime_error("it broke \"here\"");
                                      co_return Json(nullptr);
                                    });
  }

  // A page's call as the native side forwards it.
  host::MethodReply bridge(const QString& method, json args) {
    args["textureId"] = controller->textureId();
    args["method"] = method.toStdString();
    return call(QString::fromLatin1(kBridgeCallMethod), std::move(args));
  }

  QWidget root;
  std::shared_ptr<CefWebViewController> controller;
  int runs = 0;
  QWidget* lastContext = nullptr;
};

TEST_F(BridgeDispatch, AnswersEachKindAsTheHandlerGaveIt) {
  const json page = {{"url", "https://m.qorvigroup.test/page"}, {"params", "[]"}};
  EXPECT_EQ(bridge(QStringLiteral("text"), page).value, json("hello"));
  EXPECT_EQ(bridge(QStringLiteral("integer"), page).value, json(7));
  EXPECT_EQ(bridge(QStringLiteral("real"), page).value, json(2.5));
  EXPECT_EQ(bridge(QStringLiteral("truth"), page).value, json(true));
  EXPECT_EQ(bridge(QStringLiteral("map"), page).value, json(R"({"status":0,"message":"x"})"));
  EXPECT_EQ(bridge(QStringLiteral("throws"), page).value, json(R"({"status":1,"message":"it broke \"here\""})"));
  EXPECT_EQ(bridge(QStringLiteral("missing"), page).value, json(R"({"status":1,"message":"Not Implemented"})"));
  EXPECT_EQ(runs, 6);

  EXPECT_EQ(bridge(QStringLiteral("echo"), {{"url", "https://qorvigroup.test/"}}).value, json("[]"));
  EXPECT_EQ(bridge(QStringLiteral("echo"), {{"url", "https://qorvigroup.test/"}, {"params", R"([1,"a",{"b":null}])"}}).value,
            json(R"([1,"a",{"b":null}])"));
  EXPECT_EQ(lastContext, &root);

  // A browser shown in a view runs its handlers with that view.
  QWidget shown;
  controller->viewState = &shown;
  bridge(QStringLiteral("echo"), {{"url", "https://qorvigroup.test/"}});
  EXPECT_EQ(lastContext, &shown);
}

TEST_F(BridgeDispatch, APageNamingTheChannelsOwnCallbacksGetsNoPermission) {
  int disposed = 0;
  auto own = CefWebViewController::create(QStringLiteral("https://qorvigroup.test/own"),
                                          {.onDispose = [&disposed] { ++disposed; }});
  async::blockingWait(own->initialize());
  const json listed = {{"textureId", own->textureId()}, {"url", "https://qorvigroup.test/own"}, {"params", "[]"}};
  for (const char* name : {"onDispose", "onStartLoad", "onEndLoad", "onLinkClicked", "cursorChange", "onBridgeCall",
                           "onDownloadRequested", "ONDISPOSE"}) {
    json args = listed;
    args["method"] = name;
    EXPECT_EQ(call(QString::fromLatin1(kBridgeCallMethod), args).value,
              json(R"({"status":1,"message":"no permission"})"))
        << name;
  }
  EXPECT_EQ(disposed, 0);
  EXPECT_EQ(registeredWebViewController(own->textureId()), own);
  // Only the channel's own callbacks are methods of the channel.
  EXPECT_EQ(call(QStringLiteral("text"), {{"textureId", own->textureId()}, {"url", "https://qorvigroup.test/own"}}).kind,
            host::MethodReply::Kind::NotImplemented);
  EXPECT_EQ(runs, 0);
}

TEST_F(BridgeDispatch, IllFormedOrOversizedParamsFailTheCallAndRunNothing) {
  const std::vector<json> bad = {
      "{}", "[1,", "", json::array(), 5,
      // One byte over the limit, and a valid array otherwise.
      "[" + std::string(size_t(kMaxBridgeParamsBytes) - 1, ' ') + "]",
  };
  for (const json& params : bad) {
    const host::MethodReply reply = bridge(QStringLiteral("echo"), {{"url", "https://qorvigroup.test/"}, {"params", params}});
    EXPECT_EQ(reply.kind, host::MethodReply::Kind::Error) << params.dump().substr(0, 20);
    EXPECT_EQ(reply.code, QStringLiteral("bad_params"));
  }
  EXPECT_EQ(runs, 0);
}

TEST_F(BridgeDispatch, PagesOutsideTheListAreRefusedBeforeAnyLookup) {
  const json refused[] = {
      {{"url", "https://evil-qorvigroup.test/"}},
      {{"url", "http://qorvigroup.test/"}},
      {{"url", "https://qorvigroup.test@evil.test/"}},
      {{"url", "about:blank"}},
      {{"url", ""}},
      {{"url", 5}},
      json::object(),
      {{"url", "qorvi-inject://browser-1/"}},  // only an injected controller's own document is exempt
  };
  for (const json& args : refused) {
    for (const char* method : {"text", "missing"}) {
      EXPECT_EQ(bridge(QString::fromLatin1(method), args).value, json(R"({"status":1,"message":"no permission"})"))
          << args.dump();
    }
  }
  EXPECT_EQ(runs, 0);
}

TEST_F(BridgeDispatch, InjectedDocumentIsExemptOnlyWhileItIsShown) {
  auto injected = CefWebViewController::inject(QStringLiteral("<p>captcha</p>"));
  async::blockingWait(injected->initialize());
  const qint64 id = injected->textureId();
  int injectedRuns = 0;
  injected->addJavaScripHandler(QStringLiteral("go"), [&](QWidget*, std::shared_ptr<CefWebViewController>, json) -> QCoro::Task<Json> {
    ++injectedRuns;
    co_return "ok";
  });
  auto ask = [&](json args) {
    args["textureId"] = id;
    args["method"] = "go";
    return call(QString::fromLatin1(kBridgeCallMethod), std::move(args)).value;
  };
  EXPECT_EQ(ask(json::object()), json("ok"));
  EXPECT_EQ(ask({{"url", qorvi::json::str(injectedDocumentUrl(id))}}), json("ok"));
  EXPECT_EQ(ask({{"url", "https://qorvigroup.test/"}}), json("ok"));  // a listed page passes the usual way
  EXPECT_EQ(ask({{"url", "https://evil.test/"}}), json(R"({"status":1,"message":"no permission"})"));
  EXPECT_EQ(ask({{"url", qorvi::json::str(injectedDocumentUrl(id + 1))}}),
            json(R"({"status":1,"message":"no permission"})"));
  EXPECT_EQ(injectedRuns, 3);
}

TEST_F(BridgeDispatch, SharedHandlersFirstThenTheMissingContextAnswer) {
  FunctionRegisterCenter::registerHandler(QStringLiteral("text"),
                                          [](QWidget*, std::shared_ptr<CefWebViewController>, json) -> QCoro::Task<Json> {
                                            co_return "shared";
                                          });
  EXPECT_EQ(bridge(QStringLiteral("text"), {{"url", "https://qorvigroup.test/"}}).value, json("shared"));
  FunctionRegisterCenter::resetForTest();

  webViewRootContext() = nullptr;
  EXPECT_EQ(bridge(QStringLiteral("text"), {{"url", "https://qorvigroup.test/"}}).value,
            json(R"({"status":1,"message":"please inject windowWebViewInitialBuilder in main app"})"));
  EXPECT_EQ(runs, 0);
}

// The in-screen view: geometry after the first frame and on size changes.
TEST_F(WebViewEngine, ViewReportsItsGeometryOnceReadyAndOnResizeOnly) {
  holdCreation = true;
  QWidget window;
  window.resize(800, 600);
  auto c = CefWebViewController::create(QStringLiteral("https://qorvigroup.test/"));
  auto* view = new CefWebView(c, &window);
  view->setGeometry(10, 20, 300, 200);
  EXPECT_EQ(c->viewState, view);
  async::spawn(c->initialize());
  window.show();
  QTest::qWait(20);
  EXPECT_EQ(sentCount(QStringLiteral("setSize")), 0);  // not ready yet
  ASSERT_EQ(held.size(), 1u);
  held[0].success(5);
  EXPECT_TRUE(waitUntil([&] { return sentCount(QStringLiteral("setSize")) == 1; }));
  EXPECT_EQ(sent.back().arguments.dump(), "[5,1.0,300.0,200.0,10.0,20.0,800.0,600.0]");
  EXPECT_EQ(view->objectName(), cefWebViewHostName(5));

  view->move(30, 40);
  QTest::qWait(20);
  EXPECT_EQ(sentCount(QStringLiteral("setSize")), 1);
  view->resize(320, 210);
  EXPECT_TRUE(waitUntil([&] { return sentCount(QStringLiteral("setSize")) == 2; }));
  EXPECT_EQ(sent.back().arguments.dump(), "[5,1.0,320.0,210.0,30.0,40.0,800.0,600.0]");

  // Focus leaving the view tells the browser.
  auto* field = new QLineEdit(&window);
  field->show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  view->setFocus();
  ASSERT_TRUE(waitUntil([&] { return view->hasFocus(); }));
  field->setFocus();
  EXPECT_TRUE(waitUntil([&] { return sentCount(QStringLiteral("loseFocus")) == 1; }));

  delete view;
  EXPECT_EQ(c->viewState, nullptr);
}

TEST_F(WebViewEngine, AViewRemovedBeforeReadinessSendsNoGeometry) {
  holdCreation = true;
  QWidget window;
  auto c = CefWebViewController::create(QStringLiteral("https://qorvigroup.test/"));
  auto* view = new CefWebView(c, &window);
  async::spawn(c->initialize());
  window.show();
  QTest::qWait(20);
  delete view;
  ASSERT_EQ(held.size(), 1u);
  held[0].success(9);
  QTest::qWait(20);
  EXPECT_TRUE(c->value());
  EXPECT_EQ(sentCount(QStringLiteral("setSize")), 0);
}

}  // namespace
