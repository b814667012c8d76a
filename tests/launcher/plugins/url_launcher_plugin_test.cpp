#include "launcher/plugins/url_launcher_plugin.h"

#include "plugin_fixture.h"

#include <gtest/gtest.h>

using namespace qorvi::launcher;
using namespace qorvi::launcher::test;

namespace {

class UrlLauncherTest : public ::testing::Test {
protected:
  UrlLauncherTest() {
    engine.add<UrlLauncherPlugin>("UrlLauncherPlugin", [this](const QUrl& url) {
      opened << url;
      return opens;
    });
  }

  MethodReply call(const char* method, const char* url) {
    return engine.call(QStringLiteral("url_launcher"), QString::fromLatin1(method), json{{"url", url}});
  }

  Engine engine;
  QList<QUrl> opened;
  bool opens = true;
};

TEST_F(UrlLauncherTest, OnlyWebMailAndPhoneLinksAreOpened) {
  const struct {
    const char* url;
    bool launchable;
  } cases[] = {
      {"https://www.example.com/app-download/docs/IPO_subscripton_statement.html?lang=zh_HK", true},
      {"HTTP://example.com", true},
      {"mailto:cs@example.com", true},
      {"tel:+85212345678", true},
      {"file:///etc/passwd", false},
      {"file:///usr/bin/xterm", false},
      {"javascript:alert(1)", false},
      {"smb://host/share", false},
      {"ssh://host", false},
      {"appscheme://open?cmd=rm", false},
      {"https://", false},
      {"https:///path-without-host", false},
      {"/etc/passwd", false},
      {"", false},
      {"mailto:", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(call("canLaunch", c.url).value, c.launchable) << c.url;
    opened.clear();
    const MethodReply launched = call("launch", c.url);
    if (c.launchable) {
      EXPECT_EQ(launched.value, true) << c.url;
      EXPECT_EQ(opened.size(), 1) << c.url;
    } else {
      EXPECT_EQ(launched.code, QStringLiteral("refused")) << c.url;
      EXPECT_TRUE(opened.isEmpty()) << c.url;
    }
  }
}

TEST_F(UrlLauncherTest, ReportsWhenTheDesktopCannotOpenALink) {
  opens = false;
  const MethodReply reply = call("launch", "https://example.com");
  ASSERT_TRUE(reply.isSuccess());
  EXPECT_EQ(reply.value, false);
}

TEST_F(UrlLauncherTest, AUrlMustBeGiven) {
  for (const json& args : {json(nullptr), json::object(), json{{"url", 5}}, json::array({"https://x.com"})}) {
    EXPECT_EQ(engine.call(QStringLiteral("url_launcher"), QStringLiteral("launch"), args).code,
              QStringLiteral("bad_args"))
        << args.dump();
  }
  EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
