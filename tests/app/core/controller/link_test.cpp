#include "app/core/controller/link_query.h"
#include "app/core/controller/web_window_host.h"
#include "controller_fixture.h"

namespace qorvi::controller::test {
namespace {

class RecordingWebHost final : public WebWindowHost {
public:
  QList<WebWindowRequest> opened;
  QCoro::Task<void> open(WebWindowRequest request) override {
    opened.append(request);
    co_return;
  }
};

struct Links : ControllerFixture {
  std::shared_ptr<RecordingWebHost> web = std::make_shared<RecordingWebHost>();
  Links() {
    WebWindowHost::install(web);
    mount();
  }
  ~Links() override { WebWindowHost::install(nullptr); }
};

// Every link either lands (a page on top, an action called, a web window) or
// fails with its exact text.
TEST_F(Links, GrammarCommandsAndErrors) {
  const QString notFoundPage = QStringLiteral("找不到 %1 所对应页面信息");
  const QString notFoundCommand = QStringLiteral("找不到 %1 所对应指令信息");
  const struct {
    const char* link;
    const char* top;     // the page on top afterwards, when it lands on a page
    QVariant received;   // what that page or the action got
    QString error;       // the failure, when it fails
    NavigationErrorKind kind = NavigationErrorKind::unsupported;
  } cases[] = {
      {"qorv://push/quotes/plain", "quotes/plain", QVariantMap()},
      {"qorv://push/quotes/plain/extra/more", "quotes/plain", QVariantMap()},
      {"QORV://PUSH/quotes/plain", "quotes/plain", QVariantMap()},
      {"qorv://Navigate/quotes/plain", "quotes/plain", QVariantMap()},
      {"qorv://replace/quotes/plain?a=1", "quotes/plain", QVariantMap{{"a", QStringLiteral("1")}}},
      {"qorv://push/quotes/plain?x=%2541", "quotes/plain", QVariantMap{{"x", QStringLiteral("A")}}},
      {"qorv://push/quotes/plain?q=a+b&e=%25E4%25B8%25AD&e2=%E4%B8%AD&n=",
       "quotes/plain",
       QVariantMap{{"q", QStringLiteral("a b")},
                   {"e", QStringLiteral("中")},
                   {"e2", QStringLiteral("中")},
                   {"n", QString()}}},
      {"qorv://push/quotes/plain?dup=1&dup=2&flag", "quotes/plain",
       QVariantMap{{"dup", QStringLiteral("2")}, {"flag", QString()}}},
      {"qorv://push/Quotes/plain", nullptr, {}, notFoundPage.arg("qorv://push/Quotes/plain")},
      {"qorv://push/quotes/Plain", nullptr, {}, notFoundPage.arg("qorv://push/quotes/Plain")},
      {"qorv://push/quotes", nullptr, {}, notFoundPage.arg("qorv://push/quotes")},
      {"qorv://push", nullptr, {}, notFoundPage.arg("qorv://push")},
      {"qorv://open/quotes/plain", nullptr, {}, notFoundCommand.arg("qorv://open/quotes/plain")},
      {"qorv:quotes/plain", nullptr, {}, notFoundCommand.arg("qorv:quotes/plain")},
      {"qorv://push/quotes/plain?x=%25zz", nullptr, {}, QStringLiteral("非法请求，参数 x 解码失败"),
       NavigationErrorKind::format},
      {"qorv://push/quotes/plain?x=%25FF", nullptr, {}, QStringLiteral("非法请求，参数 x 解码失败"),
       NavigationErrorKind::format},
      {"qorv://push/quotes/plain?x=%zz", nullptr, {}, QStringLiteral("非法请求，url 解析异常！！！"),
       NavigationErrorKind::format},
      {"http://[::1", nullptr, {}, QStringLiteral("非法请求，url 解析异常！！！"), NavigationErrorKind::format},
      {"ftp://example.com/file", nullptr, {}, QStringLiteral("非法请求, scheme匹配失败！！！"),
       NavigationErrorKind::format},
      {"javascript:alert(1)", nullptr, {}, QStringLiteral("非法请求, scheme匹配失败！！！"),
       NavigationErrorKind::format},
      {"", nullptr, {}, QStringLiteral("非法请求, scheme匹配失败！！！"), NavigationErrorKind::format},
      {"qorv://invoke/quotes/plain", nullptr, {}, QString(), NavigationErrorKind::type},
      {"qorv://push/function/deposit", nullptr, {}, QString(), NavigationErrorKind::type},
      // A page for developers is unknown to links in a production build.
      {"qorv://push/example/dev", nullptr, {}, notFoundPage.arg("qorv://push/example/dev")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const QString link = QString::fromUtf8(c.link);
    (void)app->push(QStringLiteral("quotes/a"));  // for replace to take the place of
    if (c.top != nullptr) {
      // Yields when the page goes.
      QCoro::Task<QVariant> opened = app->link(link);
      EXPECT_EQ(stack().last(), c.top);
      EXPECT_EQ(top()->property("received"), c.received);
      app->pop(QStringLiteral("closed"));
      EXPECT_EQ(async::blockingWait(std::move(opened)), QVariant(QStringLiteral("closed")));
    } else {
      NavigationErrorKind kind{};
      const QString message = failure(app->link(link), &kind);
      if (!c.error.isEmpty()) {
        EXPECT_EQ(message, c.error);
      }
      EXPECT_EQ(kind, c.kind);
    }
    app->pop2Root();
  }
  EXPECT_TRUE(modules->calls->isEmpty());
  EXPECT_TRUE(web->opened.isEmpty());
}

TEST_F(Links, InvokeRunsTheActionWithTextArguments) {
  EXPECT_EQ(async::blockingWait(app->link(QStringLiteral("qorv://invoke/function/deposit"))),
            QVariant(QStringLiteral("deposited")));
  (void)async::blockingWait(app->link(QStringLiteral("qorv://INVOKE/function/deposit?amount=100&cur=HKD")));
  ASSERT_EQ(modules->calls->size(), 2);
  EXPECT_TRUE(modules->calls->at(0).isEmpty());
  EXPECT_EQ(modules->calls->at(1),
            (QVariantMap{{"amount", QStringLiteral("100")}, {"cur", QStringLiteral("HKD")}}));
}

TEST_F(Links, WebAddressesOpenAWebWindow) {
  const QString address = QStringLiteral("HTTPS://broker.example.com/news?id=1");
  EXPECT_FALSE(async::blockingWait(app->link(address)).isValid());
  (void)async::blockingWait(app->link(QStringLiteral("http://broker.example.com")));
  ASSERT_EQ(web->opened.size(), 2);
  const WebWindowRequest& r = web->opened[0];
  EXPECT_EQ(r.size, QSize(700, 730));
  EXPECT_EQ(r.url, address);
  EXPECT_EQ(r.tag, address);
  EXPECT_TRUE(r.title.isEmpty());
  EXPECT_FALSE(r.canChangeTitle);
  EXPECT_EQ(stack(), QStringList{"/"});

  // Without a web container there is no window to open.
  WebWindowHost::install(nullptr);
  EXPECT_THROW(async::blockingWait(app->link(address)), WebWindowUnavailable);
}

// Paths and names that arrive as data reach pages for developers no more than
// links do; code may still open them directly.
TEST_F(Links, DataPathsAndNamesDoNotReachDevelopmentPages) {
  EXPECT_EQ(failure(app->run(QStringLiteral("example/dev"))), "找不到 example/dev 所对应页面信息");
  EXPECT_EQ(stack(), QStringList{"/"});
  (void)navigator->pushNamed(QStringLiteral("example/dev"));
  EXPECT_EQ(top()->objectName(), "emptyPage");
  (void)navigator->pushNamed(QStringLiteral("/example/dev"));
  EXPECT_EQ(top()->objectName(), "emptyPage");
  (void)app->push(QStringLiteral("example/dev"));
  EXPECT_EQ(top()->property("received"), QVariant(QVariantMap()));
}

struct DevelopmentLinks : ControllerFixture {
  DevelopmentLinks() : ControllerFixture(true) { mount(); }
};

TEST_F(DevelopmentLinks, ReachDevelopmentPagesInADevelopmentBuild) {
  (void)app->link(QStringLiteral("qorv://push/example/dev"));
  EXPECT_EQ(stack().last(), "example/dev");
  // Code may always open them directly.
  app->pop();
  (void)app->push(QStringLiteral("example/dev"));
  EXPECT_EQ(stack().last(), "example/dev");
  app->pop();
  (void)app->run(QStringLiteral("example/dev"));
  EXPECT_EQ(stack().last(), "example/dev");
  (void)navigator->pushNamed(QStringLiteral("example/dev"));
  auto* dev = qobject_cast<QLabel*>(top());
  ASSERT_NE(dev, nullptr);
  EXPECT_EQ(dev->text(), "dev");
}

TEST(PercentDecode, StrictAndUtf8) {
  EXPECT_EQ(percentDecode(u"%41%2541", false), QString("A%41"));
  EXPECT_EQ(percentDecode(u"a+b", true), QString("a b"));
  EXPECT_EQ(percentDecode(u"a+b", false), QString("a+b"));
  EXPECT_EQ(percentDecode(u"中%E6%96%87", false), QString("中文"));
  EXPECT_FALSE(percentDecode(u"%", false).has_value());
  EXPECT_FALSE(percentDecode(u"%4", false).has_value());
  EXPECT_FALSE(percentDecode(u"%g1", false).has_value());
  EXPECT_FALSE(percentDecode(u"%C3%28", false).has_value());  // not UTF-8
}

}  // namespace
}  // namespace qorvi::controller::test
