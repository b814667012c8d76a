// The frame around bridge calls: ids, reported outcomes and payloads, address
// redaction and what pages are told about the terminal.
#include "app/module/utils/webview/bridge/bridge_call.h"
#include "app/module/utils/webview/bridge/cancel_token_manager.h"
#include "app/module/utils/webview/bridge/bridge_report.h"
#include "app/module/utils/webview/bridge/web_view_agent.h"
#include "app/providers/l10n/l10n_provider.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::webview;

TEST(BridgeCall, IdsAreVersionOneWithARandomMulticastNode) {
  const QRegularExpression form(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-1[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
  QSet<QString> seen;
  QString node;
  for (int i = 0; i < 1000; ++i) {
    const QString id = newBridgeCallId();
    ASSERT_TRUE(form.match(id).hasMatch()) << id.toStdString();
    seen.insert(id);
    node = id.right(12);
  }
  EXPECT_EQ(seen.size(), 1000);
  // The first byte of the node has the multicast bit: no hardware address.
  EXPECT_TRUE(node.left(2).toInt(nullptr, 16) & 0x01);
}

TEST(BridgeCall, OutcomesReadStatusAndMessageOfMapsOnly) {
  struct Row {
    Json reply;
    const char* status;
    const char* message;
  };
  const Row rows[] = {
      {Json{{"status", 0}, {"message", "x"}}, "0", "x"},
      {Json{{"status", "2"}}, "2", "--"},
      {Json{{"message", "m"}}, "1", "m"},
      {Json{{"status", nullptr}, {"message", nullptr}}, "1", "--"},
      {Json("text"), "1", "--"},
      {Json(12), "1", "--"},
      {Json(), "1", "--"},
      {Json::array({1}), "1", "--"},
  };
  for (const Row& r : rows) {
    const BridgeOutcome o = bridgeOutcomeOf(r.reply);
    EXPECT_EQ(o.status, QString::fromUtf8(r.status)) << r.reply.dump();
    EXPECT_EQ(o.message, QString::fromUtf8(r.message)) << r.reply.dump();
  }
}

TEST(BridgeReport, PayloadsOver30CodePointsAreCut) {
  const QString thirty = QString(30, QLatin1Char('a'));
  EXPECT_EQ(reportedPayload(thirty), thirty);
  EXPECT_EQ(reportedPayload(thirty + QLatin1Char('b')), QString(20, QLatin1Char('a')) + QStringLiteral("****~"));
  // Characters outside the basic plane count once.
  const QString emoji = QString::fromUtf8("😀");
  QString mixed;
  for (int i = 0; i < 30; ++i) mixed += emoji;
  EXPECT_EQ(reportedPayload(mixed), mixed);
  QString cut;
  for (int i = 0; i < 20; ++i) cut += emoji;
  EXPECT_EQ(reportedPayload(mixed + QLatin1Char('x')), cut + QStringLiteral("****~"));
}

TEST(BridgeReport, SecretParametersAreMaskedInQueryAndFragment) {
  struct Row {
    const char* in;
    const char* out;
  };
  const Row rows[] = {
      {"https://m.qorvigroup.test/crpq?token=abc&lang=zhCN", "https://m.qorvigroup.test/crpq?token=****&lang=zhCN"},
      {"https://a.test/p?x=1&jwt=j&secretKey=s&password=p&sign=g&ticket=t&userSession=u&openSessionId=o",
       "https://a.test/p?x=1&jwt=****&secretKey=****&password=****&sign=****&ticket=****&userSession=****&openSessionId=****"},
      {"https://a.test/#/deposit?token=abc&from=app", "https://a.test/#/deposit?token=****&from=app"},
      {"https://a.test/?Token=1#/x?sign=2", "https://a.test/?Token=****#/x?sign=****"},
      {"https://a.test/plain", "https://a.test/plain"},
      {"https://a.test/?tokens=1&signature=2", "https://a.test/?tokens=1&signature=2"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(redactedUrl(QString::fromUtf8(r.in)), QString::fromUtf8(r.out)) << r.in;
  }
}

TEST(WebViewAgent, UserAgentAndCodes) {
  EXPECT_EQ(customUserAgent({}, {}, {}), QStringLiteral("DUDI_VIZOZE_APP/v1.2.0-11"));
  EXPECT_EQ(customUserAgent(QStringLiteral("D1"), QStringLiteral("U2"), QStringLiteral("A3")),
            QStringLiteral("DUDI_VIZOZE_APP/v1.2.0-11 X-Hardware_Id/D1 X-Uid/U2 X-Account_No/A3"));
  EXPECT_EQ(customUserAgent({}, QStringLiteral("U2"), {}), QStringLiteral("DUDI_VIZOZE_APP/v1.2.0-11 X-Uid/U2"));

  using l10n::AppLocale;
  EXPECT_EQ(getLangTypeByLocale(AppLocale::zhCN()), QStringLiteral("zhCN"));
  EXPECT_EQ(getLangTypeByLocale(AppLocale::zhHK()), QStringLiteral("zhHK"));
  EXPECT_EQ(getLangTypeByLocale(AppLocale::enUS()), QStringLiteral("enUS"));
  EXPECT_EQ(getLangTypeByLocale(AppLocale{QStringLiteral("zh"), {}}), QStringLiteral("zhCN"));
  EXPECT_EQ(getLangTypeByLocale(AppLocale{QStringLiteral("en"), QStringLiteral("GB")}), QStringLiteral("zhCN"));

  const char* const names[] = {"Android", "IOS", "WindowsPhone", "Windows", "Mac"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(getDeviceOsType(QString::number(i)), QString::fromLatin1(names[i]));
  for (const char* other : {"5", "-1", "", "4a", "04"}) EXPECT_EQ(getDeviceOsType(QString::fromLatin1(other)), QString());
}

}  // namespace

namespace {

TEST(CancelTokenManager, ClosingAPageCancelsItsRequestsInOrderAndOnlyItsOwn) {
  using qorvi::app_core::request::CancelToken;
  auto& manager = qorvi::webview::CancelTokenManager::instance();
  int pageA = 0;
  int pageB = 0;
  std::vector<int> order;
  std::vector<CancelToken> tokens;
  for (int i = 0; i < 3; ++i) {
    tokens.push_back(CancelToken::create());
    tokens.back().onCancel([&order, i] { order.push_back(i); });
  }
  const CancelToken other = CancelToken::create();
  for (const auto& t : tokens) manager.add(&pageA, t);
  manager.add(&pageB, other);
  manager.remove(&pageA, tokens[1]);
  manager.remove(&pageB, tokens[0]);  // not this page's: nothing
  EXPECT_EQ(manager.pendingFor(&pageA), 2u);
  manager.cancelAll(&pageA);
  EXPECT_EQ(order, (std::vector<int>{0, 2}));
  EXPECT_FALSE(tokens[1].isCancelled());
  EXPECT_FALSE(other.isCancelled());
  EXPECT_EQ(manager.pendingFor(&pageA), 0u);
  manager.cancelAll(&pageA);  // a second close does nothing
  manager.cancelAll(&pageB);
  EXPECT_TRUE(other.isCancelled());
}

}  // namespace
