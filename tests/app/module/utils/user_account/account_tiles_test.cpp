// The account cards offscreen: the text forms of the account records (no
// key, no session), the card's hover bar and secondary clicks, its colours
// by list place in both themes, and the account list card's "log in first"
// question before unbinding a signed-out account.
#include "app/module/utils/user_account/account_list_tile.h"
#include "app/module/utils/user_account/account_tile.h"
#include "app/module/utils/user_account/account_manage_row.h"
#include "app/providers/account_manager.h"
#include "app/providers/models/user.h"
#include "app/providers/user_manager.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "biometric_auth/biometric_auth.h"
#include "dialog_fixture.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QTest>

namespace qorvi::module {
namespace {

using providers::Account;
using providers::AccountManager;
using providers::AccountPtr;

AccountPtr makeAccount(const QString& no, bool signedIn, qint64 loginSecsAgo = 60) {
  auto a = std::make_shared<Account>();
  a->accountNo = no;
  a->accountAlias = QStringLiteral("alias-") + no;
  a->accountType = QStringLiteral("1");
  a->lastLoginTime = qorvi::test::now().toLocalTime().addSecs(-loginSecsAgo);
  if (signedIn) a->updateSession(*a->lastLoginTime, QStringLiteral("session-") + no, QStringLiteral("KEYBODY") + no);
  return a;
}

TEST(AccountTextForms, AnAccountShowsTheKeyMaskedAndNeverItsSessionOrToken) {
  Account a = *makeAccount(QStringLiteral("80000001"), true);
  a.token = QStringLiteral("BIOTOKEN");
  a.accountProp = QStringLiteral("2");
  a.expireConfig = 60;
  const QString text = a.toString();
  EXPECT_EQ(text, QStringLiteral("    { \n"
                                 "      \"accountNo\": 80000001,\n"
                                 "      \"accountAlias\": alias-80000001,\n"
                                 "      \"isPrivateMode\": false,\n"
                                 "      \"currencyType\": HKD,\n"
                                 "      \"accountType\": 1,\n"
                                 "      \"accountProp\": 2,\n"
                                 "      \"tradePrivateKey\": ") +
                      providers::kTradeKeyMask +
                      QStringLiteral(",\n"
                                     "      \"expireTime\": 60,\n"
                                     "      \"biology2FA\": false,\n"
                                     "    }\n"
                                     "     "));
  for (const char* secret : {"KEYBODY", "session-", "BIOTOKEN"}) EXPECT_FALSE(text.contains(QLatin1String(secret)));
  Account bare;
  bare.accountNo = QStringLiteral("1");
  EXPECT_TRUE(bare.toString().contains(QStringLiteral("\"tradePrivateKey\": null,")));
  EXPECT_TRUE(bare.toString().contains(QStringLiteral("\"accountType\": null,")));
}

TEST(AccountTextForms, AUserShowsItsProfileAndTheInvitingUserButNoSession) {
  providers::User inviter;
  inviter.uid = QStringLiteral("u0");
  providers::User u;
  u.uid = QStringLiteral("u1");
  u.mobileNo = QStringLiteral("852-61234567");
  u.userSession = QStringLiteral("USERSESSION");
  u.secretKey = QStringLiteral("USERKEY");
  u.invUserInfo = std::make_shared<const providers::User>(inviter);
  const QString text = u.toString();
  EXPECT_TRUE(text.startsWith(QStringLiteral("    { \n      \"hasSetupUserInfo\": null,\n      \"userType\": null,\n"
                                             "      \"uid\": u1,\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("      \"mobileNo\": 852-61234567,\n      \"invUserInfo\": {    { \n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\"uid\": u0,")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("}\n    }\n     ")));
  EXPECT_FALSE(text.contains(QStringLiteral("USERSESSION")));
  EXPECT_FALSE(text.contains(QStringLiteral("USERKEY")));
  EXPECT_TRUE(providers::User{}.toString().contains(QStringLiteral("\"invUserInfo\": {null}")));
  EXPECT_EQ(biometric::toString(biometric::BiometryType::faceId), QStringLiteral("BiometryType.faceId"));
  EXPECT_EQ(biometric::toString(biometric::BiometryType::touchId), QStringLiteral("BiometryType.touchId"));
  EXPECT_EQ(biometric::toString(biometric::BiometryType::none), QStringLiteral("BiometryType.none"));
}

class AccountTilesTest : public qorvi::test::DialogWindowTest {
protected:
  void SetUp() override {
    DialogWindowTest::SetUp();
    AccountManager::shared().resetForTesting();
  }
  void TearDown() override {
    AccountManager::hooks().invokeAction = {};
    AccountManager::shared().resetForTesting();
    providers::UserManager::shared().resetForTesting();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
    DialogWindowTest::TearDown();
  }
  AccountListTile* tile(const AccountPtr& account, std::optional<std::vector<AccountTileAction>> actions) {
    AccountListTile::Options o;
    o.account = account;
    o.actions = std::move(actions);
    o.onTap = [this] { ++taps; };
    o.onSecondaryTapDown = [this](QPoint at) { secondaryDown = at; };
    o.onSecondaryTap = [this] { ++secondaryTaps; };
    auto* t = new AccountListTile(std::move(o), home);
    t->resize(t->sizeHint());
    t->show();
    return t;
  }
  static QColor pixel(QWidget* w, QPoint at) { return w->grab().toImage().pixelColor(at); }

  int taps = 0;
  int secondaryTaps = 0;
  std::optional<QPoint> secondaryDown;
};

TEST_F(AccountTilesTest, TheActionBarShowsUnderThePointerOnlyWithActionsAndSecondaryClicksReachTheOwner) {
  AccountManager::shared().updateAccountList({makeAccount(QStringLiteral("1"), true)});
  const AccountPtr a = AccountManager::shared().accountList().front();
  int ran = 0;
  for (const bool withActions : {false, true}) {
    const int tapsBefore = taps;
    std::optional<std::vector<AccountTileAction>> actions;
    if (withActions) actions = std::vector<AccountTileAction>{{QStringLiteral("设置"), [&] { ++ran; }}, {QStringLiteral("解绑"), [] {}}};
    AccountListTile* t = tile(a, withActions ? actions : std::vector<AccountTileAction>{});
    EXPECT_EQ(t->size(), QSize(312, 80));
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(t, &enter);
    EXPECT_EQ(t->actionBarShown(), withActions);
    if (withActions) {
      const std::vector<QRect> rects = t->actionRects();
      ASSERT_EQ(rects.size(), 2u);
      EXPECT_LT(rects[0].right(), rects[1].left());
      EXPECT_EQ(rects[1].right(), 312 - 12 - 1);
      EXPECT_EQ(rects[0].top(), 56);
      QTest::mouseClick(t, Qt::LeftButton, {}, rects[0].center());
      QTest::mouseClick(t, Qt::LeftButton, {}, rects[0].center());  // within 300 ms: dropped
      EXPECT_EQ(ran, 1);
      EXPECT_EQ(taps, tapsBefore);
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(t, &leave);
    EXPECT_FALSE(t->actionBarShown());
    QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mousePress(t, Qt::RightButton, {}, QPoint(30, 30));
    QTest::mouseRelease(t, Qt::RightButton, {}, QPoint(30, 30));
    EXPECT_EQ(secondaryDown, t->mapToGlobal(QPoint(30, 30)));
    delete t;
  }
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(secondaryTaps, 2);
}

TEST_F(AccountTilesTest, CardsTakeTheColourOfTheirPlaceInTheLoginOrderInBothThemes) {
  const AccountPtr older = makeAccount(QStringLiteral("1"), true, 600);
  const AccountPtr newer = makeAccount(QStringLiteral("2"), true, 60);
  const AccountPtr out = makeAccount(QStringLiteral("3"), false, 6000);
  AccountManager::shared().updateAccountList({older, newer, out});
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    theme::AppTheme::instance().setThemeType(*type);
    AccountListTile* first = tile(newer, std::nullopt);
    AccountListTile* second = tile(older, std::nullopt);
    AccountListTile* grey = tile(out, std::nullopt);
    EXPECT_EQ(first->listIndex(), 0);
    EXPECT_EQ(second->listIndex(), 1);
    // Just inside the top-left corner: the gradient's start.
    const auto near = [](QColor a, QRgb b) {
      const QColor c = QColor::fromRgb(b);
      return std::abs(a.red() - c.red()) < 12 && std::abs(a.green() - c.green()) < 12 && std::abs(a.blue() - c.blue()) < 12;
    };
    EXPECT_TRUE(near(pixel(first, QPoint(4, 40)), 0xF24C45)) << pixel(first, QPoint(4, 40)).name().toStdString();
    EXPECT_TRUE(near(pixel(second, QPoint(4, 40)), 0xA18A8A)) << pixel(second, QPoint(4, 40)).name().toStdString();
    const QRgb greyStart = type->isLight() ? 0xEEEEEE : 0x464A56;
    EXPECT_TRUE(near(pixel(grey, QPoint(4, 40)), greyStart)) << pixel(grey, QPoint(4, 40)).name().toStdString();
    EXPECT_EQ(first->paintedTexts(), (QStringList{QStringLiteral("2"), QStringLiteral("alias-2"), QStringLiteral("已登录")}));
    EXPECT_EQ(grey->paintedTexts().last(), QStringLiteral("未登录"));
    // The badge, flush top right: gold signed in, grey signed out.
    EXPECT_TRUE(near(pixel(first, QPoint(308, 3)), 0xEFC37F) || near(pixel(first, QPoint(308, 3)), 0xF0C480))
        << pixel(first, QPoint(308, 3)).name().toStdString();
    EXPECT_TRUE(near(pixel(grey, QPoint(308, 3)), 0xB4B4B4)) << pixel(grey, QPoint(308, 3)).name().toStdString();

    // Signing the older one in again puts it first and recolours both.
    older->updateSession(qorvi::test::now().toLocalTime(), QStringLiteral("again"));
    AccountManager::shared().updateAccountList({older, newer, out});
    EXPECT_EQ(second->listIndex(), 0);
    EXPECT_TRUE(near(pixel(second, QPoint(4, 40)), 0xF24C45));
    EXPECT_TRUE(near(pixel(first, QPoint(4, 40)), 0xA18A8A));
    older->lastLoginTime = qorvi::test::now().toLocalTime().addSecs(-600);
    AccountManager::shared().updateAccountList({older, newer, out});
    delete first;
    delete second;
    delete grey;
  }
}

TEST_F(AccountTilesTest, UnbindingASignedOutAccountAsksToLogInFirstAndADismissStartsNothing) {
  providers::UserManager::shared().updateSession(QStringLiteral("us"), QStringLiteral("os"), QStringLiteral("k"));
  std::vector<QVariantMap> opened;
  AccountManager::hooks().invokeAction = [&](QString, QVariantMap arguments) -> QCoro::Task<QVariant> {
    opened.push_back(arguments);
    co_return QVariant();
  };
  const AccountPtr a = makeAccount(QStringLiteral("7"), false);
  AccountManager::shared().updateAccountList({a});
  auto* card = new AccountTile(a, home);
  card->resize(400, 76);
  card->show();
  EXPECT_EQ(card->loginAction()->title(), QStringLiteral("登录"));
  for (const bool login : {false, true}) {
    card->onUnbindAction();
    ui::QORVDialog* dialog = nullptr;
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return (dialog = window.findChild<ui::QORVDialog*>()) && dialog->isVisible(); }));
    EXPECT_EQ(dialog->options().content, QStringLiteral("请先登录后再解绑"));
    EXPECT_EQ(dialog->options().width, 400);
    if (login) {
      window.findChild<ui::QORVDialogAction*>(QStringLiteral("accountLoginNow"))->button()->press();
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return !opened.empty(); }));
      EXPECT_EQ(opened.front().value(QStringLiteral("account")).value<AccountPtr>(), a);
    } else {
      dialog->closeDialog();
      QTest::qWait(50);
      EXPECT_TRUE(opened.empty());
    }
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return routeCount() == 1u; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The log-in action of a signed-out card opens the trade login for it.
  opened.clear();
  card->onLoginAction();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !opened.empty(); }));
  EXPECT_EQ(opened.front().value(QStringLiteral("account")).value<AccountPtr>(), a);
  a->updateSession(qorvi::test::now().toLocalTime(), QStringLiteral("s"));
  AccountManager::shared().updateAccountList({a});
  EXPECT_EQ(card->loginAction()->title(), QStringLiteral("退出"));
}

// The sign-in badge stays whole inside its card, whatever the alias beside it
// (a long alias gives way), for both states and both card kinds.
TEST_F(AccountTilesTest, TheSignInBadgeIsNeverCutByALongAlias) {
  for (const bool signedIn : {false, true}) {
    const AccountPtr a = makeAccount(QStringLiteral("80001234"), signedIn);
    a->accountAlias = QStringLiteral("我的港股美股长线投资账户别名");
    AccountManager::shared().updateAccountList({a});
    auto* card = new AccountTile(a, home);
    card->resize(180, 76);
    card->show();
    auto* row = tile(a, std::nullopt);
    row->resize(180, row->height());
    qorvi::test::drainEvents();
    const QString badge = signedIn ? QStringLiteral("已登录") : QStringLiteral("未登录");
    for (QWidget* w : {static_cast<QWidget*>(card), static_cast<QWidget*>(row)}) {
      bool found = false;
      for (const qorvi::test::PaintedText& t : qorvi::test::paintedTexts(w)) {
        if (t.text != badge) continue;
        found = true;
        EXPECT_TRUE(QRectF(w->rect()).contains(t.rect)) << badge.toStdString() << " " << w->metaObject()->className();
      }
      EXPECT_TRUE(found) << badge.toStdString() << " " << w->metaObject()->className();
    }
    delete card;
    delete row;
  }
}

TEST_F(AccountTilesTest, AManageRowRunsItsActionAnywhereAndPlacesItsTrailingPart) {
  int tapped = 0;
  auto* trailing = new QWidget;
  trailing->setFixedSize(40, 20);
  AccountManageRow row({.title = QStringLiteral("账户别名"), .showDivider = true, .onTap = [&] { ++tapped; },
                        .trailing = trailing},
                       home);
  row.setGeometry(0, 0, 375, row.sizeHint().height());
  row.show();
  EXPECT_EQ(row.height(), 48);
  EXPECT_EQ(trailing->geometry().right(), row.width() - 15 - 16 - 1);
  QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(300, 10));
  QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(5, 40));
  EXPECT_EQ(tapped, 2);
}

}  // namespace
}  // namespace qorvi::module
