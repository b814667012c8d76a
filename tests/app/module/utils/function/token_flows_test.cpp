// The money windows' one-time-token flows against the simulated broker: the
// deposit check, the window open already, one run per kind, a missing token,
// the stand-in page's verdict on the token in the address, and logs that
// never carry the token. The browser's native side is scripted.
#include "web_window_fixture.h"
#include "app/config/settings.h"
#include "app/module/utils/function/deposit_enable_checker.h"
#include "app/module/utils/function/entry/entry_collect.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/loading/loading_controller.h"
#include "app_core/log/qorv_log.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "clock/fake_clock.h"
#include "native_bridge/device_platform.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/method_channel.h"
#include "simulator/fund_page_routes.h"
#include "simulator/user_book.h"
#include "support/test_support.h"
#include "webview/cef_web_view_controller.h"

#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace qorvi::module::function {
namespace {

using providers::AccountManager;
using sim::UserBook;

class TokenFlows : public test::WebWindowFixture {
protected:
  void installRoutes() override { pages = std::make_unique<sim::FundPageRoutes>(*sim, *users); }
  void dropRoutes() override { pages.reset(); }

  void run(const QString& route) { async::blockingWait(EntryCollect::requestEddaToken(nullptr, route)); }
  [[nodiscard]] int tokenHits() const { return sim->hits(QString::fromLatin1(sim::kBssTokenPath)); }
  [[nodiscard]] int checkHits() const { return sim->hits(QString::fromLatin1(sim::kCheckDomesticPath)); }
  // What the stand-in page does with its address: the route before the query
  // and the token of the query (after "#" for the hash routes).
  [[nodiscard]] Json pageVerdict(const QString& url) {
    const QString base = config::Settings::fundIoUrl();
    EXPECT_TRUE(url.startsWith(base)) << url.toStdString();
    const QString rest = url.mid(base.size());
    const qsizetype q = rest.indexOf(u'?');
    const QUrlQuery query(rest.mid(q + 1));
    locale = query.queryItemValue(QStringLiteral("locale"), QUrl::FullyDecoded);
    return pages->check(rest.left(q), query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded));
  }

  QString locale;
  std::unique_ptr<sim::FundPageRoutes> pages;
};

TEST_F(TokenFlows, EachMoneyPageOpensWithAFreshTokenThePageAccepts) {
  struct Case {
    QString route;
    QString tag;
    QString page;
    int checks;
  };
  const Case cases[] = {{QStringLiteral("/"), QStringLiteral("cashInOut"), QStringLiteral("cashInOut"), 1},
                        {QStringLiteral("/#/eddaHome"), QStringLiteral("edda"), QStringLiteral("edda"), 1},
                        // The records need no deposit check.
                        {QStringLiteral("/#/inquiry"), QStringLiteral("cashInOutLog"), QStringLiteral("cashInOutLog"), 0}};
  int checks = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route.toStdString());
    // The checker's second passes between cases.
    QTest::qWait(1100);
    run(c.route);
    checks += c.checks;
    EXPECT_EQ(checkHits(), checks);
    ASSERT_EQ(tags.size(), created.size());
    ASSERT_FALSE(tags.isEmpty());
    EXPECT_EQ(tags.last(), c.tag);
    EXPECT_TRUE(created.last().startsWith(config::Settings::fundIoUrl() + c.route + QStringLiteral("?token=")))
        << created.last().toStdString();
    const Json verdict = pageVerdict(created.last());
    EXPECT_EQ(verdict["page"], c.page.toStdString());
    EXPECT_EQ(verdict["token"], "valid");
    EXPECT_EQ(verdict["accountNo"], kAccount.toStdString());
    EXPECT_EQ(locale, QStringLiteral("zh_CN"));
    // Single use: the same address a second time is turned away.
    EXPECT_EQ(pageVerdict(created.last())["token"], "used");
  }
  EXPECT_EQ(tokenHits(), 3);
  EXPECT_FALSE(ui::LoadingController::instance().isShow()) << "the overlay is dismissed";
}

TEST_F(TokenFlows, DepositRefusedShowsTheServersMessageAndOpensNothing) {
  pages->setDepositCheck(std::pair{QStringLiteral("50203"), QStringLiteral("您的账户暂不支持此操作")});
  run(QStringLiteral("/"));
  EXPECT_TRUE(overlayToasts.contains(QStringLiteral("您的账户暂不支持此操作")));
  EXPECT_EQ(tokenHits(), 0);
  EXPECT_TRUE(created.isEmpty());
  // Any other failure of the check lets the deposit go on.
  QTest::qWait(1100);
  pages->setDepositCheck(std::pair{QStringLiteral("50500"), QStringLiteral("系统繁忙")});
  run(QStringLiteral("/"));
  EXPECT_EQ(tokenHits(), 1);
  EXPECT_EQ(created.size(), 1);
}

TEST_F(TokenFlows, TwoQuickTapsOpenOneWindowAndATapOnAnOpenWindowRaisesIt) {
  async::spawn(EntryCollect::requestEddaToken(nullptr, QStringLiteral("/#/eddaHome")));
  async::spawn(EntryCollect::requestEddaToken(nullptr, QStringLiteral("/#/eddaHome")));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !EntryCollect::running(QStringLiteral("edda")); }, 10000));
  EXPECT_EQ(tokenHits(), 1);
  EXPECT_EQ(created.size(), 1);
  // Open already: raised, no second token; the deposit check still runs first.
  const int checks = checkHits();
  QTest::qWait(1100);
  run(QStringLiteral("/#/eddaHome"));
  EXPECT_EQ(tokenHits(), 1);
  EXPECT_EQ(created.size(), 1);
  EXPECT_TRUE(calls.contains(QStringLiteral("showWindow")));
  EXPECT_EQ(checkHits(), checks + 1);
}

TEST_F(TokenFlows, AnAnswerWithoutATokenOpensNothing) {
  sim->enqueue(QString::fromLatin1(sim::kBssTokenPath), sim::HttpReply::success(Json{{"token", ""}}));
  run(QStringLiteral("/#/inquiry"));
  EXPECT_TRUE(overlayToasts.contains(QStringLiteral("用户认证失败")));
  EXPECT_TRUE(created.isEmpty());
  sim->enqueue(QString::fromLatin1(sim::kBssTokenPath), sim::HttpReply::success(nullptr));
  run(QStringLiteral("/#/inquiry"));
  EXPECT_TRUE(created.isEmpty());
  // A refusal shows the server's message.
  overlayToasts.clear();
  sim->enqueue(QString::fromLatin1(sim::kBssTokenPath), sim::HttpReply::failure(QStringLiteral("60010"), QStringLiteral("令牌服务暂停")));
  run(QStringLiteral("/#/inquiry"));
  EXPECT_TRUE(overlayToasts.contains(QStringLiteral("令牌服务暂停")));
  EXPECT_TRUE(created.isEmpty());
}

TEST_F(TokenFlows, ATokenHoldingQuerySignsReachesThePageWhole) {
  pages->setNextToken(QStringLiteral("a&locale=en_US#b"));
  run(QStringLiteral("/#/inquiry"));
  ASSERT_EQ(created.size(), 1);
  const Json verdict = pageVerdict(created.last());
  EXPECT_EQ(verdict["token"], "valid");
  EXPECT_EQ(locale, QStringLiteral("zh_CN"));
}

TEST_F(TokenFlows, WithoutASignedInAccountNothingIsAsked) {
  providers::test::SessionStores::reset();
  run(QStringLiteral("/#/inquiry"));
  EXPECT_TRUE(overlayToasts.contains(QStringLiteral("请先登录")));
  EXPECT_EQ(tokenHits(), 0);
  bool called = false;
  async::blockingWait(EntryCollect::requestGeneralToken(nullptr, [&](const QString&) { called = true; }));
  EXPECT_FALSE(called);
}

TEST_F(TokenFlows, TheRiskProfileAddressCarriesAnUnusedToken) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhHK());
  QString token;
  async::blockingWait(EntryCollect::requestGeneralToken(nullptr, [&](const QString& t) { token = t; }));
  ASSERT_EQ(token.size(), 32);
  const QString url = EntryCollect::generateUrl(config::Settings::crpqUrl(), QStringLiteral("/#/crpq"), token);
  const QUrlQuery query(url.mid(url.indexOf(u'?') + 1));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("locale")), QStringLiteral("zh_TW"));
  const Json verdict = pages->check(QStringLiteral("/#/crpq"), query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded));
  EXPECT_EQ(verdict["page"], "crpq");
  EXPECT_EQ(verdict["token"], "valid");
  // A failed request ends in the authentication text, nothing called.
  sim->enqueue(QString::fromLatin1(sim::kBssTokenPath), sim::HttpReply::failure(QStringLiteral("60010"), QStringLiteral("x")));
  bool called = false;
  async::blockingWait(EntryCollect::requestGeneralToken(nullptr, [&](const QString&) { called = true; }));
  EXPECT_FALSE(called);
  EXPECT_EQ(overlayToasts.last(), l10n::L10n().tradeTab_auth_failure()) << "in the window's language";
}

TEST_F(TokenFlows, DepositChecksWithinASecondShareOneAnswer) {
  clock::FakeClock fake;
  DepositEnableChecker checker(fake);
  EXPECT_TRUE(async::blockingWait(checker.check())) << "the first check always asks";
  EXPECT_EQ(checkHits(), 1);
  fake.advance(std::chrono::milliseconds(500));
  EXPECT_TRUE(async::blockingWait(checker.check()));
  EXPECT_EQ(checkHits(), 1);
  fake.advance(std::chrono::milliseconds(1000));
  pages->setDepositCheck(std::pair{QStringLiteral("50203"), QString()});
  EXPECT_FALSE(async::blockingWait(checker.check()));
  EXPECT_EQ(checkHits(), 2);
  EXPECT_TRUE(overlayToasts.contains(QString())) << "the code with no message shows an empty toast";
}

QStringList& captured() {
  static QStringList lines;
  return lines;
}

TEST_F(TokenFlows, NoLogLineCarriesTheToken) {
  captured().clear();
  app_core::Logger& logger = app_core::QORVLog::logger();
  logger.setFilter([](app_core::LogLevel) { return true; });
  logger.setOutput([](app_core::LogLevel, const QString& line) { captured() << line; });
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& message) { captured() << message; });
  run(QStringLiteral("/"));
  async::blockingWait(EntryCollect::requestGeneralToken(nullptr, [](const QString&) {}));
  qInstallMessageHandler(previous);
  logger.reset();
  ASSERT_EQ(pages->issuedTokens().size(), 2);
  ASSERT_FALSE(captured().isEmpty());
  for (const QString& token : pages->issuedTokens()) {
    for (const QString& line : captured()) EXPECT_FALSE(line.contains(token)) << line.toStdString();
  }
  EXPECT_TRUE(std::any_of(captured().begin(), captured().end(),
                          [](const QString& line) { return line.contains(QStringLiteral("window=cashInOut")); }));
}

}  // namespace
}  // namespace qorvi::module::function
