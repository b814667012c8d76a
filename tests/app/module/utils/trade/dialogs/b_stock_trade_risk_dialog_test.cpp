// The B-share risk notice over a window's navigator: alert and confirm modes,
// the per-account opt-out written as soon as the tick changes, the links
// opened only when the system can, and both themes' colours.
#include "../../../../widgets/dialog/dialog_fixture.h"
#include "app/core/storage/app_storage.h"
#include "app/module/utils/trade/dialogs/b_stock_trade_risk_dialog.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/models/account.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "app_theme/trade_form_style.h"
#include "error_guard/error_guard.h"
#include "json/json.h"
#include "storage/preferences.h"
#include "support/painted_texts.h"

#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

using qorvi::test::start;
using qorvi::test::waitUntil;

class BStockRiskTest : public qorvi::test::DialogWindowTest, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    core::AppStorage::instance().setFolder(dir.path());
    DialogWindowTest::SetUp();
    setAccount(QStringLiteral("80000001"));
  }
  void TearDown() override {
    providers::AccountManager::shared().resetForTesting();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }

  static void setAccount(const QString& accountNo) {
    providers::AccountManager& accounts = providers::AccountManager::shared();
    if (accountNo.isEmpty()) {
      accounts.updateCurrentAccount(nullptr);
      return;
    }
    auto account = std::make_shared<providers::Account>();
    account->accountNo = accountNo;
    accounts.updateAccountList({account});
    accounts.updateCurrentAccount(account);
  }
  static std::shared_ptr<storage::Preferences> prefs() { return *core::AppStorage::instance().preferences(); }

  // The open notice (a closed one may wait for its deletion).
  [[nodiscard]] BStockTradeRiskDialog* notice() const {
    for (auto* n : window.findChildren<BStockTradeRiskDialog*>()) {
      if (n->isVisible()) return n;
    }
    return nullptr;
  }
  [[nodiscard]] QList<ui::QORVDialogAction*> actions() const {
    QList<ui::QORVDialogAction*> out;
    for (auto* a : window.findChildren<ui::QORVDialogAction*>()) {
      if (a->isVisible()) out << a;
    }
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x(); });
    return out;
  }
  void pressAction(const QString& text) {
    for (auto* a : actions()) {
      if (a->button()->options().text == text) {
        QTest::mouseClick(a->button(), Qt::LeftButton);
        return;
      }
    }
    ADD_FAILURE() << "no action " << text.toStdString();
  }
  void tick() {
    QWidget* t = notice()->notRemindTick();
    ASSERT_NE(t, nullptr);
    QTest::mouseClick(t, Qt::LeftButton, Qt::NoModifier, QPoint(t->width() - 4, t->height() / 2));
  }
  // Until the closed notice has gone (its route leaves with a transition).
  void settle() {
    EXPECT_TRUE(waitUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return window.findChildren<BStockTradeRiskDialog*>().isEmpty();
    }));
  }

  QTemporaryDir dir;
};

TEST_P(BStockRiskTest, AlertAlwaysShowsWithOneConfirmButton) {
  ASSERT_TRUE(prefs()->setString(BStockTradeRiskDialog::remindKey(QStringLiteral("80000001")), QStringLiteral("1")));
  auto out = start(BStockTradeRiskDialog::show(home, QORVDialogType::alert));
  ASSERT_TRUE(waitUntil([&] { return notice() != nullptr; }));
  EXPECT_EQ(notice()->notRemindTick(), nullptr);
  ASSERT_EQ(actions().size(), 1);
  EXPECT_EQ(actions()[0]->button()->options().text, QStringLiteral("确认"));
  EXPECT_EQ(actions()[0]->button()->options().width, 88);
  // The header is the dialog's default and there is no close button.
  auto* dialog = window.findChild<ui::QORVDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->closeButton(), nullptr);
  EXPECT_EQ(dialog->cancelAction(), nullptr);
  press(Qt::Key_Escape);  // Escape does nothing without the close button
  QTest::qWait(50);
  EXPECT_FALSE(out->done);
  pressAction(QStringLiteral("确认"));
  ASSERT_TRUE(waitUntil([&] { return out->done; }));
  EXPECT_EQ(out->value, true);
}

TEST_P(BStockRiskTest, ConfirmGivesTheButtonsChoiceAndATickedCancelStillOptsOut) {
  auto cancelled = start(BStockTradeRiskDialog::show(home, QORVDialogType::confirm));
  ASSERT_TRUE(waitUntil([&] { return notice() != nullptr; }));
  ASSERT_EQ(actions().size(), 2);
  EXPECT_EQ(actions()[0]->button()->options().text, QStringLiteral("取消"));
  EXPECT_EQ(actions()[1]->button()->options().text, QStringLiteral("继续"));
  EXPECT_FALSE(notice()->notRemind());  // the tick starts off
  pressAction(QStringLiteral("取消"));
  ASSERT_TRUE(waitUntil([&] { return cancelled->done; }));
  EXPECT_EQ(cancelled->value, false);
  settle();

  auto continued = start(BStockTradeRiskDialog::show(home, QORVDialogType::confirm));
  ASSERT_TRUE(waitUntil([&] { return notice() != nullptr; }));
  pressAction(QStringLiteral("继续"));
  ASSERT_TRUE(waitUntil([&] { return continued->done; }));
  EXPECT_EQ(continued->value, true);
  settle();

  // Tick, then Cancel: false, and the opt-out is stored at once.
  setAccount(QStringLiteral("80000001"));
  auto ticked = start(BStockTradeRiskDialog::show(home, QORVDialogType::confirm));
  ASSERT_TRUE(waitUntil([&] { return notice() != nullptr; }));
  tick();
  EXPECT_TRUE(notice()->notRemind());
  EXPECT_EQ(notice()->accountNo(), QStringLiteral("80000001"));
  EXPECT_EQ(prefs()->getString(QStringLiteral("bStockTradeRiskRemind_80000001")), QStringLiteral("1"));
  pressAction(QStringLiteral("取消"));
  ASSERT_TRUE(waitUntil([&] { return ticked->done; }));
  EXPECT_EQ(ticked->value, false);
  settle();

  // The next confirm passes silently; another account is still asked.
  setAccount(QStringLiteral("80000001"));
  auto silent = start(BStockTradeRiskDialog::show(home, QORVDialogType::confirm));
  EXPECT_TRUE(silent->done);
  EXPECT_EQ(silent->value, true);
  EXPECT_TRUE(BStockTradeRiskDialog::isNotRemind(QStringLiteral("80000001")));
  EXPECT_FALSE(BStockTradeRiskDialog::isNotRemind(QStringLiteral("80000002")));
}

TEST_P(BStockRiskTest, TickingTwiceStoresNothingAndNoAccountHasAKeyOfItsOwn) {
  auto out = start(BStockTradeRiskDialog::show(home, QORVDialogType::confirm));
  ASSERT_TRUE(waitUntil([&] { return notice() != nullptr; }));
  tick();
  tick();
  EXPECT_FALSE(notice()->notRemind());
  EXPECT_FALSE(prefs()->containsKey(QStringLiteral("bStockTradeRiskRemind_80000001")));
  pressAction(QStringLiteral("继续"));
  ASSERT_TRUE(waitUntil([&] { return out->done; }));
  settle();

  setAccount(QString());
  auto none = start(BStockTradeRiskDialog::show(home, QORVDialogType::confirm));
  ASSERT_TRUE(waitUntil([&] { return notice() != nullptr; }));
  EXPECT_EQ(notice()->accountNo(), QString());
  tick();
  EXPECT_EQ(prefs()->getString(QStringLiteral("bStockTradeRiskRemind_")), QStringLiteral("1"));
  pressAction(QStringLiteral("继续"));
  ASSERT_TRUE(waitUntil([&] { return none->done; }));
  EXPECT_FALSE(BStockTradeRiskDialog::isNotRemind(QStringLiteral("80000001")));
}

TEST_P(BStockRiskTest, LinksOpenTheExchangePagesOnlyWhenTheSystemCan) {
  QList<QUrl> asked;
  QList<QUrl> opened;
  bool can = true;
  BStockTradeRiskDialog::Links links;
  links.canLaunch = [&](QUrl url) -> QCoro::Task<bool> {
    asked << url;
    co_return can;
  };
  links.launch = [&](QUrl url) -> QCoro::Task<bool> {
    opened << url;
    co_return true;
  };
  BStockTradeRiskDialog content(QORVDialogType::confirm, QStringLiteral("80000001"), links);
  content.openLink(QStringLiteral("sh"));
  content.openLink(QStringLiteral("sz"));
  ASSERT_TRUE(waitUntil([&] { return opened.size() == 2; }));
  EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
  EXPECT_EQ(opened[0].path(), QStringLiteral("/tips/risk2/"));
  EXPECT_EQ(opened[1].scheme(), QStringLiteral("http"));
  EXPECT_EQ(opened[1].path(), QStringLiteral("/institute/rules/index.html"));
  can = false;
  content.openLink(QStringLiteral("sh"));
  ASSERT_TRUE(waitUntil([&] { return asked.size() == 3; }));
  QTest::qWait(20);
  EXPECT_EQ(opened.size(), 2);

  // The texts and the link colour of the theme.
  const QString html = content.linksLabel()->text();
  EXPECT_TRUE(html.contains(QStringLiteral("上海证券交易所")));
  EXPECT_TRUE(html.contains(QStringLiteral("深圳证券交易所")));
  EXPECT_TRUE(html.contains(theme::tradeFormStyles(&content).bStockRisk.linkFg.name()));
}

TEST_P(BStockRiskTest, RendersTheTitleParagraphsAndTheTick) {
  auto out = start(BStockTradeRiskDialog::show(home, QORVDialogType::confirm));
  ASSERT_TRUE(waitUntil([&] { return notice() != nullptr; }));
  auto* dialog = window.findChild<ui::QORVDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_LE(dialog->boxRect().width(), 400);
  const QString joined = test::textsOf(test::paintedTextsOfTree(dialog)).join(QString());
  QTest::qWait(50);
  // Runs of one script are painted apart: read joined.
  EXPECT_TRUE(joined.contains(QStringLiteral("投资者风险提示"))) << joined.toStdString();
  EXPECT_TRUE(joined.contains(QStringLiteral("下次不再提醒")));
  EXPECT_TRUE(joined.contains(QStringLiteral("提示")));
  // The unticked box shows the "no" picture, the ticked one the filled "yes".
  QWidget* t = notice()->notRemindTick();
  const QImage off = t->grab().toImage();
  tick();
  const QImage on = t->grab().toImage();
  EXPECT_NE(off.pixelColor(10, 10), on.pixelColor(10, 10));
  pressAction(QStringLiteral("继续"));
  ASSERT_TRUE(waitUntil([&] { return out->done; }));
}

INSTANTIATE_TEST_SUITE_P(Themes, BStockRiskTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Light" : "Dark"; });

}  // namespace
}  // namespace qorvi::module::trade
