// The trade tab's account card: its figures (live over server, masks with
// the locked test first, two decimals from the shortest text), the eye that
// turns private mode off, the info icon and its 40 x 40 area opening the
// buying power's explanation, and the card drawn in both themes.
#include "app/module/_main/pages/trade/account_card.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "app_theme/account_card_style.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "navigator/navigator.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

using providers::AccountManager;
using providers::TradeManager;

providers::TradeMainAssets server() {
  providers::TradeMainAssets m;
  m.mainAsset = 2500000.456;
  m.todayProfit = -1234.565;
  m.mktValue = 2.675;
  m.accountProfit = 10;
  m.purchasingPower = 286540.35;
  return m;
}

TEST(AccountCardFigures, LiveOverServerMasksLockedFirstAndTwoDecimalsFromTheShortestText) {
  const providers::TradeMainAssets m = server();
  const AccountCardFigures shown = accountCardFigures(true, false, m, {});
  EXPECT_EQ(shown.mainAsset, QStringLiteral("2,500,000.46"));
  EXPECT_EQ(shown.todayProfit, QStringLiteral("-1,234.57")) << "a negative keeps its sign, away from zero";
  EXPECT_EQ(shown.marketValue, QStringLiteral("2.68")) << "2.675 from its text, not its binary value";
  EXPECT_EQ(shown.positionProfit, QStringLiteral("10.00")) << "no plus sign";
  EXPECT_EQ(shown.purchasingPower, QStringLiteral("286,540.35"));
  // Live mode with no positions: zero live figures win over the server's.
  providers::AssetSnapshot live;
  live.mktValue = 0;
  live.accountProfit = 0;
  live.todayProfit = 0;
  const AccountCardFigures liveShown = accountCardFigures(true, false, m, live);
  EXPECT_EQ(liveShown.todayProfit, QStringLiteral("0.00"));
  EXPECT_EQ(liveShown.marketValue, QStringLiteral("0.00"));
  EXPECT_EQ(liveShown.positionProfit, QStringLiteral("0.00"));
  EXPECT_EQ(liveShown.purchasingPower, QStringLiteral("286,540.35")) << "buying power is always the server's";
  EXPECT_EQ(accountCardFigures(true, false, {}, {}).mainAsset, QStringLiteral("0.00"));

  const AccountCardFigures locked = accountCardFigures(false, true, m, {});
  EXPECT_TRUE(locked.locked);
  EXPECT_FALSE(locked.masked) << "the locked test comes first";
  for (const QString& v : {locked.todayProfit, locked.marketValue, locked.positionProfit, locked.purchasingPower}) {
    EXPECT_EQ(v, QStringLiteral("--"));
  }
  const AccountCardFigures hidden = accountCardFigures(true, true, m, live);
  for (const QString& v :
       {hidden.mainAsset, hidden.todayProfit, hidden.marketValue, hidden.positionProfit, hidden.purchasingPower}) {
    EXPECT_EQ(v, QStringLiteral("* * * *"));
  }
}

// "/main2/doc_detail_webview" as a page that keeps what it was given.
class DocumentPages final : public controller::Module {
public:
  DocumentPages() {
    define(QStringLiteral("/doc_detail_webview"), [](QWidget* parent, const controller::RouteArguments& args) {
      auto* w = new QWidget(parent);
      w->setProperty("received", args.value());
      return w;
    });
  }
};

class AccountCardTest : public ::testing::TestWithParam<const theme::ThemeType*> {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    theme::AppTheme::instance().setThemeType(*GetParam());
    AccountManager::shared().resetForTesting();
    TradeManager::shared().resetForTesting();
    modules->define(QStringLiteral("/main2"), std::make_shared<DocumentPages>());
    controller::AppController& app = controller::AppController::init({}, {}, nullptr, modules, key);
    navigator.setRouteFactory(app.generator());
    (void)navigator.pushNamed(QStringLiteral("/"));
  }
  void TearDown() override {
    controller::AppController::resetInstance();
    AccountManager::shared().resetForTesting();
    TradeManager::shared().resetForTesting();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }
  static providers::AccountPtr account(bool signedIn, bool privateMode) {
    auto a = std::make_shared<providers::Account>();
    a->accountNo = QStringLiteral("80000001");
    a->accountType = QStringLiteral("1");
    a->lastLoginTime = qorvi::test::now().toLocalTime();
    a->isPrivateMode = privateMode;
    if (signedIn) a->updateSession(*a->lastLoginTime, QStringLiteral("s"));
    AccountManager::shared().updateAccountList({a});
    AccountManager::shared().updateCurrentAccount(a);
    return a;
  }
  std::unique_ptr<AccountCard> card(const providers::AccountPtr& a) {
    auto c = std::make_unique<AccountCard>(a, server(), [] {
      AccountManager& accounts = AccountManager::shared();
      accounts.updatePrivateMode(!accounts.account()->isPrivateMode);
    });
    c->resize(420, c->sizeHint().height());
    c->show();
    qorvi::test::drainEvents();
    return c;
  }
  static QStringList texts(QWidget* w) { return qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(w)); }

  navigator::NavigatorKey key;
  std::shared_ptr<controller::Modules> modules = std::make_shared<controller::Modules>();
  navigator::Navigator navigator{&key};
};

TEST_P(AccountCardTest, SignedInShowsTheFiguresOnTheRedCard) {
  auto c = card(account(true, false));
  EXPECT_EQ(c->height(), 149) << "148.5 rounded up";
  const QStringList painted = texts(c.get());
  for (const char* expected : {"2,500,000.46", "今日盈亏", "-1,234.57", "持仓市值", "2.68", "持仓盈亏", "10.00",
                               "最大购买力", "286,540.35", "证券持仓市值"}) {
    EXPECT_TRUE(painted.contains(QString::fromUtf8(expected))) << expected << painted.join(u',').toStdString();
  }
  EXPECT_TRUE(c->showsEye());
  const theme::AccountCardStyle s;
  const QImage image = c->grab().toImage();
  // Between the main asset and today's profit: the gradient, whatever the theme.
  const QColor at = image.pixelColor(image.width() / 2, 8);
  EXPECT_GT(at.red(), 180);
  EXPECT_LT(at.green(), 120);
  EXPECT_LT(at.blue(), 120);
  (void)s;
}

TEST_P(AccountCardTest, LockedAndPrivateShowsDashesAndThePillWithoutTheEye) {
  auto c = card(account(false, true));
  const QStringList painted = texts(c.get());
  EXPECT_TRUE(painted.contains(QStringLiteral("解锁查看")));
  EXPECT_EQ(painted.count(QStringLiteral("--")), 4);
  EXPECT_FALSE(painted.contains(QStringLiteral("* * * *")));
  EXPECT_FALSE(c->showsEye());
  // The pill is white on the red card.
  const QImage image = c->grab().toImage();
  const QRectF pill = c->pillRect();
  const QColor fill = image.pixelColor(int(pill.left() + 6), int(pill.center().y()));
  EXPECT_GT(fill.green(), 230) << fill.name().toStdString();
  // A click on the eye's place does nothing while locked.
  QTest::mouseClick(c.get(), Qt::LeftButton, {}, c->eyeRect().center().toPoint());
  EXPECT_TRUE(AccountManager::shared().account()->isPrivateMode);
}

TEST_P(AccountCardTest, PrivateMasksAllFiveAndTheEyeTurnsItOff) {
  const providers::AccountPtr a = account(true, true);
  auto c = card(a);
  EXPECT_EQ(texts(c.get()).count(QStringLiteral("* * * *")), 5);
  QTest::mouseClick(c.get(), Qt::LeftButton, {}, c->eyeRect().center().toPoint());
  qorvi::test::drainEvents();
  EXPECT_FALSE(AccountManager::shared().account()->isPrivateMode);
  c->setData(AccountManager::shared().account(), server());
  qorvi::test::drainEvents();
  const QStringList painted = texts(c.get());
  EXPECT_EQ(painted.count(QStringLiteral("* * * *")), 0);
  EXPECT_TRUE(painted.contains(QStringLiteral("2,500,000.46")));
}

TEST_P(AccountCardTest, TheInfoIconAndItsAreaOpenTheExplanationTheValueDoesNot) {
  auto c = card(account(true, false));
  const auto opened = [this] { return navigator.routes().size() - 1; };
  // Left of the 40-wide area, on the value: nothing.
  const QRectF value = c->purchasingPowerValueRect();
  QTest::mouseClick(c.get(), Qt::LeftButton, {}, QPoint(int(value.left() + 4), int(value.center().y())));
  qorvi::test::drainEvents();
  EXPECT_EQ(opened(), 0u);
  const QRectF area = c->infoTapRect();
  EXPECT_EQ(area.size(), QSizeF(40, 40));
  for (const QPointF at : {c->infoRect().center(), area.bottomLeft() + QPointF(2, -2)}) {
    QTest::mouseClick(c.get(), Qt::LeftButton, {}, at.toPoint());
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return opened() == 1; }, 3000));
    EXPECT_EQ(navigator.topRoute()->widget()->property("received"),
              QVariant(QVariantMap{{QStringLiteral("documentConfigId"),
                                    QStringLiteral("computationInstructionTradeAccount")}}));
    navigator.pop();
    qorvi::test::drainEvents();
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, AccountCardTest, ::testing::Values(&theme::pcLightTheme(), &theme::pcDarkTheme()),
                         [](const auto& info) { return info.index == 0 ? std::string("Light") : std::string("Dark"); });

}  // namespace
}  // namespace qorvi::module::main2
