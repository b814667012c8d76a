// Which pages may call the bridge, and how answers and refusals read.
#include "webview/bridge_answer.h"
#include "webview/web_view_domain_white_list_manager.h"

#include <gtest/gtest.h>

namespace {

using qorvi::Json;
using qorvi::webview::WebViewDomainWhiteListManager;

struct Row {
  const char* url;
  bool main;
  bool sub;
  bool dev;
};

void registerEngine(bool mainWindow, bool dev) {
  WebViewDomainWhiteListManager::resetForTest();
  WebViewDomainWhiteListManager::addWhiteDomain(QStringLiteral("qorviapp.test"));
  WebViewDomainWhiteListManager::addWhiteDomain(QStringLiteral("qorvigroup.test"));
  if (mainWindow) WebViewDomainWhiteListManager::addWhiteDomain(QStringLiteral("qorvigroup.test.hk"));
  if (dev) WebViewDomainWhiteListManager::addWhiteDomain(QStringLiteral("localhost"));
}

TEST(WebViewWhiteList, MatchesOnlyBrokerPagesOverHttps) {
  // main window (prod), sub-window (prod), main window (dev)
  const Row rows[] = {
      {"https://qorvigroup.test/a", true, true, true},
      {"https://m.qorvigroup.test", true, true, true},
      {"https://QORVIGROUP.TEST./", true, true, true},
      {"https://qorviapp.test:8443/x?y=1", true, true, true},
      {"https://qorvigroup.test.hk/", true, false, true},
      {"https://evil-qorvigroup.test", false, false, false},
      {"https://evilqorvigroup.test", false, false, false},
      {"https://qorvigroup.test.evil.test", false, false, false},
      {"https://qorvigroup.test@evil.test/", false, false, false},
      {"https://evil.test/?u=https://qorvigroup.test", false, false, false},
      {"https://evil.test\\@qorvigroup.test/", false, false, false},
      {"https://evil.test#qorvigroup.test", false, false, false},
      {"http://qorvigroup.test", false, false, false},
      {"http://localhost:3000/static/general", false, false, true},
      {"https://localhost/", false, false, true},
      {"https://x.localhost", false, false, false},
      {"http://127.0.0.1:3000/", false, false, false},
      {"about:blank", false, false, false},
      {"data:text/html,<p>qorvigroup.test</p>", false, false, false},
      {"file:///qorvigroup.test/index.html", false, false, false},
      {"", false, false, false},
      {"not a url", false, false, false},
  };
  for (int column = 0; column < 3; ++column) {
    registerEngine(column != 1, column == 2);
    for (const Row& r : rows) {
      const bool expected = column == 0 ? r.main : column == 1 ? r.sub : r.dev;
      EXPECT_EQ(WebViewDomainWhiteListManager::match(QString::fromUtf8(r.url)), expected)
          << r.url << " in " << (column == 0 ? "main" : column == 1 ? "sub-window" : "dev");
    }
  }
}

TEST(WebViewWhiteList, AddressesMatchExactlyAndInternationalNamesAsPunycode) {
  WebViewDomainWhiteListManager::resetForTest();
  WebViewDomainWhiteListManager::addWhiteDomain(QStringLiteral("10.0.0.8"));
  WebViewDomainWhiteListManager::addWhiteDomain(QStringLiteral("宏川.test"));
  WebViewDomainWhiteListManager::addWhiteDomain(QStringLiteral("qorvigroup.test"));
  WebViewDomainWhiteListManager::addWhiteDomain(QStringLiteral("QorviGroup.test."));
  EXPECT_EQ(WebViewDomainWhiteListManager::domains().size(), 3);
  EXPECT_TRUE(WebViewDomainWhiteListManager::match(QStringLiteral("https://10.0.0.8/")));
  EXPECT_FALSE(WebViewDomainWhiteListManager::match(QStringLiteral("https://1.10.0.0.8/")));
  EXPECT_TRUE(WebViewDomainWhiteListManager::match(QStringLiteral("https://www.宏川.test/")));
  EXPECT_TRUE(WebViewDomainWhiteListManager::match(QStringLiteral("https://www.xn--bbto7c.test/")));
}

TEST(BridgeAnswer, PlainValuesPassAndTheRestIsJsonText) {
  using qorvi::webview::bridgeAnswerOf;
  using qorvi::webview::bridgeRefusal;
  EXPECT_EQ(bridgeAnswerOf(Json("x")), Json("x"));
  EXPECT_EQ(bridgeAnswerOf(Json(3)), Json(3));
  EXPECT_EQ(bridgeAnswerOf(Json(2.5)), Json(2.5));
  EXPECT_EQ(bridgeAnswerOf(Json(true)), Json(true));
  EXPECT_EQ(bridgeAnswerOf(Json{{"b", 1}, {"a", "x"}}), Json(R"({"b":1,"a":"x"})"));
  EXPECT_EQ(bridgeAnswerOf(Json::array({1, 2})), Json("[1,2]"));
  EXPECT_EQ(bridgeAnswerOf(Json()), Json("null"));
  EXPECT_EQ(bridgeRefusal(QString::fromLatin1(qorvi::webview::kNoPermission)),
            Json(R"({"status":1,"message":"no permission"})"));
  EXPECT_EQ(bridgeRefusal(QStringLiteral("引号\"和\n换行")), Json("{\"status\":1,\"message\":\"引号\\\"和\\n换行\"}"));
}

}  // namespace
