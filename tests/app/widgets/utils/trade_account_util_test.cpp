// The account-opening and agreement links: what goes to the system browser,
// and the error an address the browser refuses (or one that is not a web
// address) raises for the error guard.
#include "app/widgets/utils/trade_account_util.h"

#include "async/blocking_wait.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace qorvi::ui {
namespace {

class TradeAccountUtilTest : public testing::Test {
protected:
  void SetUp() override {
    TradeAccountUtil::setOpenerForTesting([this](const QUrl& url) {
      opened << url.toString();
      return accept;
    });
  }
  void TearDown() override { TradeAccountUtil::setOpenerForTesting(nullptr); }

  // The error text of a launch, empty when it opened.
  QString failureOf(const QString& url) {
    try {
      async::blockingWait(TradeAccountUtil::launch(url));
    } catch (const std::exception& e) {
      return QString::fromStdString(e.what());
    }
    return {};
  }

  QStringList opened;
  bool accept = true;
};

TEST_F(TradeAccountUtilTest, TheFourAddressesAreWebAddressesAndOpen) {
  const QStringList urls{TradeAccountUtil::checkAccountCreateUrl(), TradeAccountUtil::accountCreateGuideUrl(),
                         TradeAccountUtil::createAccountUrl(), TradeAccountUtil::userLoginPolicyUrl()};
  for (const QString& url : urls) {
    const QUrl u(url);
    EXPECT_TRUE(u.scheme() == u"https" || u.scheme() == u"http") << url.toStdString();
    EXPECT_FALSE(u.host().isEmpty()) << url.toStdString();
    EXPECT_EQ(failureOf(url), QString());
  }
  EXPECT_EQ(opened, urls);
  EXPECT_TRUE(TradeAccountUtil::createAccountUrl().endsWith(QStringLiteral("/cis/#/?_k=ed8i72")));
}

TEST_F(TradeAccountUtilTest, ARefusedOrForeignAddressFailsWithTheLinkText) {
  accept = false;
  const QString url = TradeAccountUtil::checkAccountCreateUrl();
  EXPECT_EQ(failureOf(url), QStringLiteral("无法加载链接：") + url);
  // Not a web address: never handed to the browser.
  accept = true;
  opened.clear();
  for (const QString& bad : {QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"),
                             QStringLiteral("https://"), QString()}) {
    EXPECT_EQ(failureOf(bad), QStringLiteral("无法加载链接：") + bad) << bad.toStdString();
  }
  EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
}  // namespace qorvi::ui
