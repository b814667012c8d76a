// The client-data page and the account list page against the simulated
// broker, with a signed-in user and three bound accounts: the masking of the
// bank account, a partial answer, the request without a current account,
// the log line of the answer; the list's cards in the manager's order and
// its bind button.
#include "pages/trade_login/trade_login_fixture.h"

#include "app/module/user_account/pages/account_unbind/account_unbinad.h"
#include "app/module/user_account/pages/trade_account_info/trade_account_info_model.h"
#include "app/module/user_account/pages/trade_account_info/trade_account_info_page.h"
#include "app/module/utils/user_account/account_tile.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::user_account::test {
namespace {

using providers::AccountManager;
using qorvi::test::waitUntil;

TEST(TradeAccountInfoModelTest, FormatValueMasksAllButTheLastCharactersAndShowsDashesForNothing) {
  struct Case {
    QString text;
    std::optional<int> plain;
    QString shown;
  };
  const Case cases[] = {
      {QStringLiteral("0041234567"), 4, QStringLiteral("******4567")},
      {QStringLiteral("4567"), 4, QStringLiteral("4567")},
      {QStringLiteral("567"), 4, QStringLiteral("567")},
      {QString(), 4, QStringLiteral("--")},
      {QString(), std::nullopt, QStringLiteral("--")},
      {QStringLiteral("陈大文"), std::nullopt, QStringLiteral("陈大文")},
      {QStringLiteral("0041234567"), 0, QStringLiteral("0041234567")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TradeAccountInfoViewModel::formatValue(c.text, c.plain), c.shown) << c.text.toStdString();
  }
}

TEST(TradeAccountInfoModelTest, APartialAnswerFillsWhatItHasAndTheJsonKeepsTheBrokersOrder) {
  const auto m = TradeAccountInfoModel::fromJson(Json::parse(R"({"clientNameEng": "CHAN", "bankAcctNo": 41234567, "fax": null})"));
  EXPECT_EQ(m.clientNameEng, QStringLiteral("CHAN"));
  EXPECT_EQ(m.bankAcctNo, QStringLiteral("41234567"));
  EXPECT_TRUE(m.fax.isEmpty());
  EXPECT_TRUE(m.clientNameChn.isEmpty());
  std::vector<std::string> keys;
  const Json written = m.toJson();
  for (auto it = written.begin(); it != written.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"address", "bankAcctNo", "bankName", "ccy", "clientNameChn", "clientNameEng",
                                            "email", "fax", "homeTel", "mobile", "officeTel"}));
}

class AccountPagesTest : public TradeLoginFixture {
protected:
  void TearDown() override {
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
    TradeLoginFixture::TearDown();
  }
  static void signInForTrading(const QString& accountNo) {
    ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(accountNo, QStringLiteral("pw-") + accountNo))
                    .isSuccess());
  }
  std::unique_ptr<TradeAccountInfoContainer> openInfo() {
    auto c = std::make_unique<TradeAccountInfoContainer>();
    c->resize(375, 700);
    c->show();
    return c;
  }
};

TEST_F(AccountPagesTest, TheClientDataOfTheCurrentAccountShowsWithTheBankAccountMaskedAndNeverReachesTheLog) {
  QStringList lines;
  app_core::Logger& logger = app_core::QORVLog::logger();
  logger.setFilter([](app_core::LogLevel) { return true; });
  logger.setOutput([&lines](app_core::LogLevel, const QString& line) { lines << line; });
  signInForTrading(kA2);
  Json record = Json::parse(R"j({"clientNameChn": "陈大文", "clientNameEng": "CHAN TAI MAN", "bankName": "汇丰银行",
      "bankAcctNo": "004123456789", "ccy": "HKD", "address": "九龙弥敦道188号", "homeTel": "23456789",
      "officeTel": "29876543", "mobile": "852-61234567", "fax": "23450000", "email": "chan@example.com"})j");
  book->account(kA2)->clientRecord = record;
  auto c = openInfo();
  EXPECT_EQ(c->viewModel().bankAcctNo(), QStringLiteral("--"));  // until the answer
  ASSERT_TRUE(waitUntil([&] { return c->viewModel().clientNameChn() == QStringLiteral("陈大文"); }));
  EXPECT_EQ(c->viewModel().bankAcctNo(), QStringLiteral("********6789"));
  EXPECT_EQ(c->viewModel().email(), QStringLiteral("chan@example.com"));
  const auto requests = sim->requests(QStringLiteral("/account/custDetail/v1"));
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].json()->at("accountNo"), kA2.toStdString());
  EXPECT_EQ(QString::fromUtf8(requests[0].header("Trade-Session")), *AccountManager::shared().account()->tradeSession);
  const auto cells = c->page()->cells();
  EXPECT_TRUE(cells.contains({QStringLiteral("账号"), QStringLiteral("********6789")}) ||
              std::any_of(cells.begin(), cells.end(), [](const auto& cell) { return cell.second == QStringLiteral("********6789"); }));
  for (const QString& line : lines) {
    for (const char* personal : {"陈大文", "CHAN TAI MAN", "004123456789", "九龙弥敦道", "chan@example.com", "23456789"}) {
      EXPECT_FALSE(line.contains(QString::fromUtf8(personal))) << line.toStdString();
    }
  }
  logger.setOutput({});

  // A partial answer: the rest stays "--".
  sim->enqueue(QStringLiteral("/account/custDetail/v1"), sim::HttpReply::success({{"clientNameEng", "LEE"}}));
  auto partial = openInfo();
  ASSERT_TRUE(waitUntil([&] { return partial->viewModel().clientNameEng() == QStringLiteral("LEE"); }));
  EXPECT_EQ(partial->viewModel().clientNameChn(), QStringLiteral("--"));
  EXPECT_EQ(partial->viewModel().bankAcctNo(), QStringLiteral("--"));
}

TEST_F(AccountPagesTest, WithoutACurrentAccountTheRequestNamesNoneAndTheValuesStayDashes) {
  AccountManager::shared().updateCurrentAccount(nullptr);
  auto c = openInfo();
  ASSERT_TRUE(waitUntil([&] { return sim->hits(QStringLiteral("/account/custDetail/v1")) == 1; }));
  const auto request = sim->requests(QStringLiteral("/account/custDetail/v1")).front();
  EXPECT_EQ(request.body, QByteArray(R"({"accountNo":null})"));
  EXPECT_TRUE(request.header("Trade-Session").isEmpty());
  QTest::qWait(200);
  EXPECT_EQ(c->viewModel().clientNameChn(), QStringLiteral("--"));
  EXPECT_EQ(c->viewModel().bankAcctNo(), QStringLiteral("--"));
}

TEST_F(AccountPagesTest, TheAccountListShowsEveryAccountInTheManagersOrderAndFollowsIt) {
  signInForTrading(kA3);
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    theme::AppTheme::instance().setThemeType(*type);
    AccountUnbinad page;
    page.resize(400, 600);
    page.show();
    ASSERT_EQ(page.tiles().size(), 3u);
    EXPECT_EQ(page.tiles()[0]->account()->accountNo, kA3);  // the latest sign-in first
    EXPECT_EQ(page.tiles()[0]->loginAction()->title(), QStringLiteral("退出"));
    EXPECT_EQ(page.tiles()[1]->loginAction()->title(), QStringLiteral("登录"));
    EXPECT_EQ(page.tiles()[0]->paintedTexts().last(), QStringLiteral("已登录"));
    EXPECT_GT(page.bindButton()->mapTo(&page, QPoint(0, 0)).y(), page.tiles()[2]->mapTo(&page, QPoint(0, 0)).y());
    EXPECT_EQ(page.bindButton()->height(), 44);
  }
  AccountManager::shared().updateAccountList({AccountManager::shared().getAccount(kA1)});
  AccountUnbinad page;
  EXPECT_EQ(page.tiles().size(), 1u);
  std::vector<QVariantMap> opened;
  AccountManager::hooks().invokeAction = [&](QString, QVariantMap arguments) -> QCoro::Task<QVariant> {
    opened.push_back(arguments);
    co_return QVariant();
  };
  AccountUnbinad::bindAnotherAccount();
  ASSERT_TRUE(waitUntil([&] { return !opened.empty(); }));
  EXPECT_TRUE(opened.front().isEmpty());  // a new account: no arguments
  AccountManager::hooks().invokeAction = {};
}

}  // namespace
}  // namespace qorvi::module::user_account::test
