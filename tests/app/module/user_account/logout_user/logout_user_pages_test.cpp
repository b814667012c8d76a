// The log-off page, its success dialog, the developer pages and the account
// test page drawn in both themes without a broker: their texts, colours and
// sizes, the success dialog's one sign-out, the chart demonstration's data
// and percent label, and the test page's rows by user and account state.
#include "app/config/deployment_settings.h"
#include "app/core/window/window_manager.h"
#include "app/module/mine/pages/developer/developer_page.h"
#include "app/module/user_account/pages/logout_user/logout_user_page.h"
#include "app/module/user_account/pages/logout_user/logout_user_succ_page.h"
#include "app/module/user_account/pages/logout_user/logout_user_view_model.h"
#include "app/module/user_account/pages/test_home/home.h"
#include "app/module/user_account/windows/logout_internet_user_window_info.h"
#include "app/module/utils/finance/charts/bar_line_chart.h"
#include "app/module/utils/finance/charts/chart_value_label.h"
#include "app/module/utils/user_account/info_tile.h"
#include "app/module/utils/user_account/logout_internet_user_window.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/logout_user_style.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "navigator/navigator.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::module::user_account {
namespace {

using Value = config::DeploymentSettings::Value;

bool closeTo(QColor a, QColor b, int tolerance = 8) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

const theme::ThemeType* themes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};

QStringList treeTexts(QWidget* root) { return qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(root)); }

QColor pixelAt(QWidget* root, QWidget* inner, QPoint at) {
  return root->grab().toImage().pixelColor(inner->mapTo(root, at));
}

class LogoutUserPages : public ::testing::Test {
protected:
  void SetUp() override { l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN()); }
  void TearDown() override { theme::AppTheme::instance().setThemeType(theme::pcLightTheme()); }
};

TEST_F(LogoutUserPages, TheRiskNoticeAndItsTwoButtonsInBothThemes) {
  const l10n::L10n texts = l10n::L10nHelper::l10n();
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    LogoutUserContainer container(QStringLiteral("86-13800000042"));
    container.resize(418, 787);
    container.show();
    qorvi::test::drainEvents();
    // Wrapped texts paint line by line.
    const QString painted = treeTexts(&container).join(QString());
    for (const QString& expected : {texts.title_risk_tips(), texts.content_risk_tips(), texts.title_logout_rules(),
                                    texts.logout_rules_1(), texts.logout_rules_2(), texts.logout_rules_3(),
                                    texts.title_accept_rules_not(), texts.title_accept_rules()}) {
      EXPECT_TRUE(painted.contains(expected)) << expected.toStdString() << " in " << painted.toStdString();
    }
    LogoutUserPage* page = container.page();
    const theme::LogoutUserPageStyle st = theme::logoutUserStyles(t).page;
    EXPECT_TRUE(closeTo(pixelAt(&container, page, QPoint(4, 4)), t.color().panelBackground))
        << pixelAt(&container, page, QPoint(4, 4)).name().toStdString() << " "
        << t.color().panelBackground.name().toStdString();
    // Two buttons of one width and the bar's height; "同意" outlined in its text colour.
    ui::PrimaryButton* decline = page->declineButton();
    ui::QORVButton* accept = page->acceptButton();
    EXPECT_EQ(decline->height(), st.buttonHeight);
    EXPECT_EQ(accept->height(), st.buttonHeight);
    EXPECT_LE(std::abs(decline->width() - accept->width()), 1);
    EXPECT_LT(decline->geometry().right(), accept->geometry().left());
    EXPECT_TRUE(closeTo(pixelAt(&container, accept, QPoint(accept->width() / 2, 0)), t.color().primary))
        << pixelAt(&container, accept, QPoint(accept->width() / 2, 0)).name().toStdString();
    // Beside the label, inside the rounded end.
    EXPECT_TRUE(closeTo(pixelAt(&container, decline, QPoint(decline->height() / 2 + 2, decline->height() / 2)),
                        t.color().primary));
    EXPECT_EQ(container.viewModel().mobileNo(), QStringLiteral("86-13800000042"));
  }
}

TEST_F(LogoutUserPages, TheWindowTakesTheNumberOfItsStartArgumentsOrNone) {
  EXPECT_EQ(LogoutInternetUserWindow::arguments(QStringLiteral("852-61234567")),
            (Json{{"type", "logout_internet_user"}, {"mobileNo", "852-61234567"}}));
  EXPECT_EQ(LogoutInternetUserWindow::arguments(QString()), (Json{{"type", "logout_internet_user"}}));
  const struct {
    Json arguments;
    std::optional<QString> mobileNo;
  } cases[] = {
      {Json{{"type", "logout_internet_user"}, {"mobileNo", "86-13800000042"}}, QStringLiteral("86-13800000042")},
      {Json{{"type", "logout_internet_user"}}, std::nullopt},
      {Json{{"type", "logout_internet_user"}, {"mobileNo", 13800000042LL}}, std::nullopt},
      {Json("not a map"), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.dump());
    const auto info = std::dynamic_pointer_cast<LogoutInternetUserWindowInfo>(logoutInternetUserWindowInfoCreator(c.arguments));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->mobileNo(), c.mobileNo);
    EXPECT_EQ(info->type(), QStringLiteral("logout_internet_user"));
    EXPECT_EQ(info->title(nullptr), l10n::L10nHelper::l10n().window_unregister_title());
    const window::MethodGroupTable groups = info->methodGroups();
    EXPECT_TRUE(groups.contains(QStringLiteral("ChangeNotifierShared")));
    EXPECT_TRUE(groups.contains(QStringLiteral("logoff_internet_user")));
  }
  const window::WindowOptions o = LogoutInternetUserWindow::windowOptions();
  EXPECT_EQ(o.size, QSize(418, 787));
  EXPECT_EQ(o.minimumSize, QSize(418, 787));
  EXPECT_EQ(o.maximumSize, QSize(627, 1180));
  EXPECT_EQ(o.fullScreenable, false);
  EXPECT_DOUBLE_EQ(o.aspectRatio.value_or(0), 418.0 / 787.0);
  EXPECT_TRUE(o.center);
}

TEST_F(LogoutUserPages, SubmittingWithoutACodeOrACaptchaIdSendsNothing) {
  int shown = 0;
  LogoutUserViewModel vm(QStringLiteral("13800000042"), [&shown]() -> QCoro::Task<void> {
    ++shown;
    co_return;
  });
  QWidget page;
  EXPECT_FALSE(async::blockingWait(vm.submitCode(&page, QString(), 5)));
  EXPECT_FALSE(async::blockingWait(vm.submitCode(&page, QStringLiteral("246810"), 0)));
  EXPECT_FALSE(vm.submitting());
  EXPECT_EQ(shown, 0);
}

TEST_F(LogoutUserPages, TheSuccessDialogShowsTheHotlinesAndSignsOutOnce) {
  const l10n::L10n texts = l10n::L10nHelper::l10n();
  const config::DeploymentSettings& settings = config::DeploymentSettings::shared();
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    int done = 0;
    auto* page = new LogoutUserSuccPage(nullptr, [&done] { ++done; });
    ui::DesktopDialog dialog(page, QString(), LogoutUserSuccPage::kDialogSize.width(),
                             LogoutUserSuccPage::kDialogSize.height(), {.showCloseIcon = false});
    dialog.QWidget::show();
    qorvi::test::drainEvents();
    EXPECT_EQ(dialog.size(), QSize(344, 300));
    const QString painted = treeTexts(&dialog).join(QString());
    for (const QString& expected :
         {texts.title_logout_succ(), texts.title_contact_manager(), texts.title_contact_hot_line(),
          texts.title_hk_hot_line() + settings.value(Value::customerServicePhone),
          texts.title_main_land_hot_line() + settings.value(Value::contactMainlandPhone), texts.i_know()}) {
      EXPECT_TRUE(painted.contains(expected)) << expected.toStdString() << " in " << painted.toStdString();
    }
    // Everything fits the dialog: the button ends inside it.
    ui::QORVButton* button = page->doneButton();
    EXPECT_LE(button->mapTo(&dialog, QPoint(0, button->height())).y(), 300);
    EXPECT_TRUE(closeTo(pixelAt(&dialog, button, QPoint(6, button->height() / 2)), t.color().primary));
    page->done();
    page->done();
    EXPECT_EQ(done, 1);
  }
  EXPECT_EQ(LogoutUserSuccPage::telLink(QStringLiteral("+852 2345 6789")), QStringLiteral("tel:+85223456789"));
  EXPECT_EQ(LogoutUserSuccPage::telLink(QStringLiteral("400-000 0000")), QStringLiteral("tel:4000000000"));
}

TEST_F(LogoutUserPages, TheChartLabelIsASignedPercentNotMultiplied) {
  EXPECT_EQ(finance::chartPercentLabel(1.234), QStringLiteral("+1.23%"));
  EXPECT_EQ(finance::chartPercentLabel(-12.5), QStringLiteral("-12.50%"));
  EXPECT_EQ(finance::chartPercentLabel(std::nullopt), QStringLiteral("--"));
}

TEST_F(LogoutUserPages, TheDeveloperPagesInBothThemes) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    navigator::Navigator nav;
    (void)nav.push(navigator::Route::page(
        navigator::RouteSettings{QStringLiteral("/mine/developer"), {}},
        [](QWidget* parent, const navigator::RouteSettings&) { return new mine::DeveloperPage(parent); },
        navigator::TransitionType::none));
    nav.resize(800, 600);
    nav.show();
    qorvi::test::drainEvents();
    auto* page = qobject_cast<mine::DeveloperPage*>(nav.topRoute()->widget());
    ASSERT_NE(page, nullptr);
    const QStringList painted = treeTexts(page);
    for (const char* expected : {"开发者选项", "BarLineChartDemo", "PDF Online", "test PDF"}) {
      EXPECT_TRUE(painted.contains(QString::fromUtf8(expected))) << expected << " in " << painted.join('|').toStdString();
    }
    // Below the two rows the page's own background, not the toolkit's grey.
    const QPoint below(page->width() / 2, page->pdfEntry()->mapTo(page, QPoint(0, page->pdfEntry()->height())).y() + 20);
    EXPECT_TRUE(closeTo(page->grab().toImage().pixelColor(below), theme::AppTheme::instance().color().background))
        << page->grab().toImage().pixelColor(below).name().toStdString();
    const QVariantMap pdf = mine::DeveloperPage::pdfArguments();
    EXPECT_EQ(pdf.value(QStringLiteral("url")).toString(),
              config::DeploymentSettings::shared().value(Value::developerTestPdfUrl));
    EXPECT_FALSE(pdf.value(QStringLiteral("url")).toString().isEmpty());
    EXPECT_EQ(pdf.value(QStringLiteral("title")).toString(), QStringLiteral("测试PDF"));

    page->chartEntry()->press();
    nav.finishTransitions();
    qorvi::test::drainEvents();
    auto* demo = qobject_cast<mine::BarLineChartDemo*>(nav.topRoute()->widget());
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(treeTexts(demo).contains(QStringLiteral("BarLineChartDemo")));
    const finance::BarLineChart::Config& config = demo->chart()->config();
    ASSERT_EQ(config.data.size(), 5u);
    EXPECT_EQ(config.data.front().label(), QStringLiteral("2016"));
    EXPECT_EQ(config.data.back().values(), (std::vector<std::optional<double>>{19.0, 48.0}));
    ASSERT_EQ(config.series.size(), 2u);
    EXPECT_EQ(config.series[0].name, QStringLiteral("xxx"));
    EXPECT_FALSE(config.series[0].isLine || config.series[0].showDots || config.series[0].rightAxis ||
                 config.series[0].riseFallColor);
    EXPECT_EQ(config.series[1].name, QStringLiteral("同比增长率"));
    EXPECT_TRUE(config.series[1].isLine && config.series[1].showDots && config.series[1].rightAxis &&
                config.series[1].riseFallColor);
    EXPECT_EQ(config.height, 200);
    EXPECT_EQ(config.leftAxisWidth, 40);
    EXPECT_EQ(config.rightAxisWidth, 45);
    EXPECT_EQ(config.rightFormatter(1.234, 1), QStringLiteral("+1.23%"));
    EXPECT_EQ(config.leftFormatter(40, 0), QStringLiteral("40.00"));
  }
}

TEST_F(LogoutUserPages, TheTestPageListsTheUserAndTheAccountsByState) {
  providers::UserManager& users = providers::UserManager::shared();
  providers::AccountManager& accounts = providers::AccountManager::shared();
  users.resetForTesting();
  accounts.updateAccountList({});
  Home home;
  home.resize(400, 700);
  home.show();
  qorvi::test::drainEvents();
  QStringList rows = home.rowTexts();
  ASSERT_FALSE(rows.isEmpty());
  EXPECT_EQ(rows.first(), QStringLiteral("去登录"));
  EXPECT_TRUE(home.actionsOf(0).isEmpty()) << "nothing to slide without a session";
  // "重置密码" without an account opens nothing (no controller needed).
  home.tapRow(int(rows.indexOf(l10n::L10nHelper::l10n().accountFind_reset_password())));

  providers::User user;
  user.uid = QStringLiteral("u1");
  users.setUser(user);
  users.updateSession(QStringLiteral("session"), QStringLiteral("open"), std::nullopt);
  auto online = std::make_shared<providers::Account>();
  online->accountNo = QStringLiteral("80001");
  online->accountAlias = QStringLiteral("主账户");
  online->updateSession(qorvi::test::now().toLocalTime(), QStringLiteral("s1"), QStringLiteral("k1"));
  auto offline = std::make_shared<providers::Account>();
  offline->accountNo = QStringLiteral("80002");
  offline->accountAlias = QStringLiteral("副账户");
  accounts.updateAccountList({online, offline});
  qorvi::test::drainEvents();
  rows = home.rowTexts();
  EXPECT_EQ(rows.value(0), QStringLiteral("当前用户：unknow"));
  EXPECT_EQ(home.actionsOf(0), QStringList{l10n::L10nHelper::l10n().mineInfo_logout()});
  EXPECT_EQ(rows.value(1), QStringLiteral("主账户 80001 (在线)"));
  EXPECT_EQ(home.actionsOf(1), (QStringList{l10n::L10nHelper::l10n().tradeTab_entryName14(), QStringLiteral("清除Session")}));
  EXPECT_EQ(rows.value(2), QStringLiteral("副账户 80002 (离线)"));
  EXPECT_TRUE(home.actionsOf(2).isEmpty());
  EXPECT_TRUE(rows.contains(QStringLiteral("添加证券账户")));
  EXPECT_TRUE(rows.contains(QStringLiteral("修改用户别名")));

  accounts.updateAccountList({});
  users.resetForTesting();
}

}  // namespace
}  // namespace qorvi::module::user_account
