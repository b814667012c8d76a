#include "app/module/utils/base/jump_to_target.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/navigation_error.h"
#include "app/core/controller/protocol_navigator.h"
#include "async/blocking_wait.h"
#include "navigator/navigator.h"

#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

class Pages final : public controller::Module {
public:
  Pages() {
    define(QStringLiteral("/page"), [](QWidget* parent, const controller::RouteArguments& args) {
      auto* w = new QWidget(parent);
      w->setProperty("received", args.value());
      return w;
    });
  }
};

// A page for developers only.
class Examples final : public controller::Module {
public:
  Examples() {
    controller::PageOptions options;
    controller::ExtData data;
    data.setDevelopment(true);
    options.extData = data;
    define(QStringLiteral("/test_controller"),
           [](QWidget* parent, const controller::RouteArguments&) { return new QWidget(parent); }, options);
  }
};

struct Jumps : ::testing::Test {
  navigator::NavigatorKey key;
  std::shared_ptr<controller::Modules> modules = std::make_shared<controller::Modules>();
  navigator::Navigator navigator{&key};
  QList<QUrl> opened;
  UrlOpener opener = [this](QUrl url) -> QCoro::Task<bool> {
    opened.append(url);
    co_return true;
  };

  Jumps() {
    modules->define(QStringLiteral("/quotes"), std::make_shared<Pages>());
    modules->define(QStringLiteral("/example"), std::make_shared<Examples>());
    controller::AppController& app = controller::AppController::init(
        {std::make_shared<controller::ProtocolNavigator>(QStringLiteral("qorv"))}, {}, nullptr, modules, key);
    app.setDataReachesDevelopmentRoutes(false);  // a production build
    navigator.setRouteFactory(app.generator());
    (void)navigator.pushNamed(QStringLiteral("/"));
  }
  ~Jumps() override { controller::AppController::resetInstance(); }

  QString failure(QCoro::Task<QVariant> task) {
    try {
      (void)async::blockingWait(std::move(task));
    } catch (const controller::NavigationError& e) {
      return e.message();
    }
    return QStringLiteral("<no failure>");
  }
};

TEST_F(Jumps, ByKind) {
  (void)jumpToTarget("0", "quotes/page", opener);
  EXPECT_EQ(navigator.topRoute()->name(), "quotes/page");
  EXPECT_EQ(navigator.topRoute()->widget()->property("received"), QVariant(QVariantMap()));
  navigator.pop();

  (void)jumpToTarget("1", "qorv://push/quotes/page?a=1", opener);
  EXPECT_EQ(navigator.topRoute()->widget()->property("received"), QVariant(QVariantMap{{"a", QStringLiteral("1")}}));
  navigator.pop();

  EXPECT_EQ(async::blockingWait(jumpToTarget("2", "https://broker.example.com/a?b=1", opener)), QVariant(true));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].toString(), "https://broker.example.com/a?b=1");

  EXPECT_FALSE(async::blockingWait(jumpToTarget("3", "quotes/page", opener)).isValid());
  EXPECT_FALSE(async::blockingWait(jumpToTarget("", "quotes/page", opener)).isValid());
  EXPECT_EQ(navigator.routes().size(), 1u);
}

TEST_F(Jumps, Failures) {
  EXPECT_EQ(failure(jumpToTarget("0", "quotes/none", opener)), "找不到 quotes/none 所对应页面信息");
  EXPECT_EQ(failure(jumpToTarget("1", "ftp://x", opener)), "非法请求, scheme匹配失败！！！");
  // Only web addresses go to the system browser.
  for (const char* target : {"file:///etc/passwd", "javascript:alert(1)", "smb://host/share", "https://", "not a url"}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(failure(jumpToTarget("2", QString::fromLatin1(target), opener)), "非法请求, scheme匹配失败！！！");
  }
  EXPECT_TRUE(opened.isEmpty());
  // Configured targets come from a server: pages for developers stay out of
  // reach in a production build, whether as a path or as a link.
  EXPECT_EQ(failure(jumpToTarget("0", "example/test_controller", opener)), "找不到 example/test_controller 所对应页面信息");
  EXPECT_EQ(failure(jumpToTarget("1", "qorv://push/example/test_controller", opener)),
            "找不到 qorv://push/example/test_controller 所对应页面信息");
  EXPECT_EQ(navigator.routes().size(), 1u);
  // The document page comes with the "/main2" table; until then it is unknown.
  EXPECT_EQ(failure(jumpToTargetContent("doc-1")), "找不到 main2/doc_detail_webview 所对应页面信息");
}

}  // namespace
}  // namespace qorvi::module
