// The user, contact and about pages and the menu's log-out, offscreen with
// recorded senders: the nickname field's sends, the contact document's
// safety, the single upgrade check, the addresses, and the log-out's order.
#include "app/module/main/pages/desktop_main_layout/settings/contact_us_content.h"
#include "app/module/main/pages/desktop_main_layout/settings/setting_logout.h"
#include "app/module/main/pages/desktop_main_layout/settings/setting_url.h"
#include "app/module/main/pages/desktop_main_layout/settings/settings_tap_label.h"
#include "app/module/main/pages/desktop_main_layout/settings/settings_view_model.h"
#include "app/module/main/pages/desktop_main_layout/settings/user_info_content.h"
#include "app/module/main/pages/desktop_main_layout/settings/version_info_content.h"
#include "app/module/main/click_records.h"
#include "app/providers/dynamic_config/config_new/contact_us_info_manager.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/loading/qorv_toast.h"
#include "app/widgets/overlay/overlay_host.h"
#include "async/spawn.h"
#include "main_engine_fixture.h"
#include "navigator/navigator.h"
#include "support/test_support.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

Json userInfo(const QString& name) {
  return Json{{"avatar", ""}, {"userName", name.toStdString()}, {"mobileNo", "138****0000"}, {"uid", "1001"}};
}

class NicknameTest : public testing::Test {
protected:
  static void SetUpTestSuite() { window::wtest::MainEngine::instance(); }

  void open(const QString& name, bool answer) {
    model = std::make_unique<SettingsViewModel>(
        SettingCategory::userInfo, [name]() -> QCoro::Task<Json> { co_return userInfo(name); },
        [this, answer](QString nickname) -> QCoro::Task<bool> {
          sent << nickname;
          co_return answer;
        });
    async::spawn(model->getUserInfo());
    ASSERT_TRUE(qorvi::test::waitUntil([this] { return model->userInfo().has_value(); }));
    page = std::make_unique<UserInfoContent>(nullptr, model.get(), [this](QWidget*) { ++unregistered; });
    page->resize(448, 470);
    page->show();
  }

  // The edit glyph, then the field left with `text`.
  void edit(const std::optional<QString>& text) {
    qorvi::test::sendClick(page->editButton(), page->editButton()->rect().center());
    ASSERT_NE(page->nicknameInput(), nullptr);
    if (text) page->nicknameInput()->setText(*text);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(page->nicknameInput(), &out);
  }

  std::optional<QString> toast() const {
    const auto& content = loading.content();
    return content ? content->status : std::nullopt;
  }

  std::unique_ptr<SettingsViewModel> model;
  std::unique_ptr<UserInfoContent> page;
  QStringList sent;
  int unregistered = 0;
  ui::LoadingController loading;
  test::ClickRecords records;
};

TEST_F(NicknameTest, AnUnchangedFieldSendsNothingAlsoWithoutANickname) {
  for (const QString& name : {QStringLiteral("Amy"), QStringLiteral("--")}) {
    SCOPED_TRACE(name.toStdString());
    sent.clear();
    records.clear();
    open(name, true);
    EXPECT_EQ(page->nicknameLabel()->text(), name);
    edit(std::nullopt);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(model->isEditingNickname());
    ASSERT_TRUE(qorvi::test::waitUntil([this] { return page->nicknameInput() == nullptr; }));
    EXPECT_FALSE(records.keys().contains(QStringLiteral("changeUsername")));
  }
}

TEST_F(NicknameTest, AChangeIsSentReportedAndAnsweredByAToast) {
  struct Case {
    QString typed;
    bool accepted;
    QString shownAfter;
    QString toast;
  };
  for (const Case& c : {Case{QString(), true, QString(), QStringLiteral("修改昵称成功")},
                        Case{QStringLiteral("Bea"), false, QStringLiteral("Amy"), QStringLiteral("修改昵称失败")}}) {
    SCOPED_TRACE(c.typed.toStdString());
    sent.clear();
    records.clear();
    open(QStringLiteral("Amy"), c.accepted);
    edit(c.typed);
    ASSERT_EQ(sent, QStringList{c.typed});
    EXPECT_EQ(records.keys(), QStringList{QStringLiteral("changeUsername")});
    ASSERT_TRUE(qorvi::test::waitUntil([this] { return toast().has_value(); }));
    EXPECT_EQ(toast(), c.toast);
    EXPECT_EQ(model->userName(), c.shownAfter);
    EXPECT_FALSE(model->isEditingNickname());
    ASSERT_TRUE(qorvi::test::waitUntil([this] { return page->nicknameInput() == nullptr; }));
    EXPECT_EQ(page->nicknameLabel()->text(), c.shownAfter);
    loading.dismiss();
  }
}

// The field is left the ways a user leaves it, in a window where nothing
// else takes the focus: Return, Tab, a click elsewhere on the page. Each
// sends the change once.
TEST_F(NicknameTest, ReturnTabOrAClickElsewhereOnThePageSendsTheChangeOnce) {
  const std::vector<std::pair<const char*, std::function<void(UserInfoContent&)>>> ways = {
      {"Return", [](UserInfoContent& p) { QTest::keyClick(p.nicknameInput(), Qt::Key_Return); }},
      {"Tab", [](UserInfoContent& p) { QTest::keyClick(p.nicknameInput(), Qt::Key_Tab); }},
      {"a click on the page",
       [](UserInfoContent& p) { QTest::mouseClick(p.mobileLabel(), Qt::LeftButton, {}, QPoint(2, 2)); }},
  };
  for (const auto& [name, leave] : ways) {
    SCOPED_TRACE(name);
    sent.clear();
    open(QStringLiteral("Amy"), true);
    qorvi::test::sendClick(page->editButton(), page->editButton()->rect().center());
    ASSERT_NE(page->nicknameInput(), nullptr);
    page->nicknameInput()->setText(QStringLiteral("Bea"));
    leave(*page);
    ASSERT_TRUE(qorvi::test::waitUntil([this] { return page->nicknameInput() == nullptr; }));
    // Whatever else follows (the field going, the window's focus) sends nothing more.
    qorvi::test::drainEvents();
    EXPECT_EQ(sent, QStringList{QStringLiteral("Bea")});
    loading.dismiss();
  }
}

// The avatar starts where the other values do and sits in the middle of its row.
TEST_F(NicknameTest, TheAvatarLinesUpWithTheOtherValues) {
  open(QStringLiteral("Amy"), true);
  qorvi::test::drainEvents();
  QWidget* avatar = page->avatar();
  const QPoint avatarAt = avatar->mapTo(page.get(), QPoint());
  EXPECT_EQ(avatarAt.x(), page->nicknameLabel()->mapTo(page.get(), QPoint()).x());
  EXPECT_EQ(avatarAt.x(), page->mobileLabel()->mapTo(page.get(), QPoint()).x());
  const QWidget* row = avatar->parentWidget();
  EXPECT_NEAR(avatar->geometry().center().y(), row->rect().center().y(), 1);
}

TEST_F(NicknameTest, TheAccountClosingLinkStartsAndReports) {
  open(QStringLiteral("Amy"), true);
  records.clear();
  static_cast<SettingsTapLabel*>(page->unregisterLink())->tap();
  EXPECT_EQ(unregistered, 1);
  EXPECT_EQ(records.keys(), QStringList{QStringLiteral("logoffUser")});
  // No avatar: the placeholder.
  EXPECT_FALSE(page->avatar()->showsPicture());
}

struct Opened {
  QList<QUrl> asked;
  QList<QUrl> launched;
  bool can = true;

  SettingUrlOpener opener() {
    return {.canLaunch = [this](QUrl url) -> QCoro::Task<bool> {
              asked << url;
              co_return can;
            },
            .launch = [this](QUrl url) -> QCoro::Task<bool> {
              launched << url;
              co_return true;
            }};
  }
};

TEST(ContactUsTest, RawHtmlAndImagesStayTextAndOnlySafeLinksOpen) {
  window::wtest::MainEngine::instance();
  providers::ContactUsInfoManager manager;
  dynamic_config::MarkDownModel model{
      .titleHans = QStringLiteral("联系我们"),
      .titleHant = QStringLiteral("聯繫我們"),
      .contentMdHans = QStringLiteral("热线 <b>bold</b> <img src=\"http://127.0.0.1:9/x.png\">\n\n"
                                      "![pic](http://127.0.0.1:9/y.png)\n\n"
                                      "[电话](tel:+85212345678) [邮件](mailto:cs@example.com) "
                                      "[官网](https://example.com) [文件](file:///etc/passwd) "
                                      "[脚本](javascript:alert(1))"),
      .contentMdHant = QStringLiteral("繁"),
      .contentMdUs = QStringLiteral("English")};
  Json shared = Json::object();
  shared["data"] = model.toJson().dump();
  manager.onDataShared(shared);
  ASSERT_TRUE(manager.data().has_value());

  Opened opened;
  ContactUsContent page(nullptr, &manager, opened.opener());
  page.resize(448, 470);
  page.show();
  QTextDocument* document = page.browser()->document();
  EXPECT_TRUE(page.markdown().startsWith(QStringLiteral("热线")));
  EXPECT_TRUE(document->toHtml().contains(QStringLiteral("热线")));
  // No markup took effect and no picture is left to fetch.
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      EXPECT_FALSE(format.isImageFormat()) << it.fragment().text().toStdString();
      if (it.fragment().text().contains(QStringLiteral("bold"))) EXPECT_NE(format.fontWeight(), QFont::Bold);
      if (format.isAnchor()) {
        const QUrl target(format.anchorHref());
        EXPECT_TRUE(ContactUsContent::isOpenable(target)) << target.toString().toStdString();
        EXPECT_EQ(format.fontUnderline(), target.scheme() == QLatin1String("https"));
      }
    }
  }
  for (const char* link : {"tel:+85212345678", "mailto:cs@example.com", "https://example.com", "file:///etc/passwd",
                           "javascript:alert(1)", ""}) {
    page.activate(QUrl(QString::fromUtf8(link)));
  }
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return opened.launched.size() == 3; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(opened.launched, (QList<QUrl>{QUrl(QStringLiteral("tel:+85212345678")),
                                          QUrl(QStringLiteral("mailto:cs@example.com")),
                                          QUrl(QStringLiteral("https://example.com"))}));
}

TEST(VersionInfoTest, ASecondTapDuringACheckSendsNothing) {
  window::wtest::MainEngine::instance();
  int checks = 0;
  Opened opened;
  VersionInfoContent page(
      nullptr,
      [&checks]() -> QCoro::Task<void> {
        ++checks;
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(100);
        co_await qCoro(timer).waitForTimeout();
      },
      opened.opener());
  page.show();
  VersionCheckItem* item = page.versionItem();
  item->tap();
  EXPECT_TRUE(item->isChecking());
  item->tap();
  EXPECT_EQ(checks, 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !item->isChecking(); }));
  item->tap();
  EXPECT_EQ(checks, 2);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !item->isChecking(); }));

  // The links ask first; an address the system cannot open is dropped.
  ASSERT_EQ(page.policyItem()->links().size(), 2);
  EXPECT_EQ(page.policyItem()->links()[0]->text(), QStringLiteral("《用户服务协议》"));
  EXPECT_EQ(page.policyItem()->links()[1]->text(), QStringLiteral("《隐私政策》"));
  page.policyItem()->links()[1]->tap();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return opened.launched.size() == 1; }));
  EXPECT_EQ(opened.launched.front(), SettingUrl::privacyPolicy());
  opened.can = false;
  page.moreItem()->links()[0]->tap();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return opened.asked.size() == 2; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(opened.launched.size(), 1);
}

TEST(SettingUrlTest, ProductionUsesThePublicSiteOtherwiseTheDocumentHost) {
  const QUrl prod = SettingUrl::document(QStringLiteral("user_agreement.html"), true);
  const QUrl dev = SettingUrl::document(QStringLiteral("privacy_agreement.html"), false);
  EXPECT_EQ(prod.scheme(), QStringLiteral("https"));
  EXPECT_EQ(prod.path(), QStringLiteral("/app-download/docs/user_agreement.html"));
  EXPECT_EQ(dev.path(), QStringLiteral("/static/docs/privacy_agreement.html"));
  EXPECT_NE(prod.host(), QString());
  EXPECT_NE(dev.host(), QString());
}

class LogoutTest : public testing::Test {
protected:
  static void SetUpTestSuite() { window::wtest::MainEngine::instance(); }
  void SetUp() override {
    (void)navigatorWidget.push(navigator::Route::page(
        navigator::RouteSettings{QStringLiteral("/"), {}},
        [this](QWidget* parent, const navigator::RouteSettings&) {
          home = new QWidget(parent);
          return home.data();
        },
        navigator::TransitionType::none));
    navigatorWidget.resize(560, 470);
    navigatorWidget.show();
    ASSERT_TRUE(qorvi::test::waitUntil([this] { return home != nullptr; }));
  }

  [[nodiscard]] ui::QORVDialogAction* dialogAction() const {
    for (auto* action : navigatorWidget.findChildren<ui::QORVDialogAction*>()) {
      if (ui::DialogContext::of(action).isActive()) return action;
    }
    return nullptr;
  }

  navigator::Navigator navigatorWidget;
  QPointer<QWidget> home;
  ui::LoadingController loading;
  test::ClickRecords records;
};

TEST_F(LogoutTest, WithoutASessionOnlyANote) {
  overlay::OverlayHost host;
  auto* page = new QWidget;
  host.setContent(page);
  host.resize(560, 470);
  host.show();
  int sends = 0;
  async::spawn(tapLogout(page, QStringLiteral("Amy"), {.hasSession = [] { return false; }, .send = [&] { ++sends; }}));
  QCoreApplication::processEvents();
  ASSERT_NE(ui::QORVToast::current(), nullptr);
  EXPECT_TRUE(ui::QORVToast::current()->mounted());
  EXPECT_EQ(dialogAction(), nullptr);
  EXPECT_EQ(sends, 0);
}

TEST_F(LogoutTest, ConfirmingReportsBeforeItSends) {
  // No user name: the two parts run together.
  EXPECT_EQ(logoutQuestion(home, QStringLiteral("--")), QStringLiteral("确定退出的账户吗?"));
  QStringList keysAtSend;
  async::spawn(tapLogout(home, QStringLiteral("Amy"),
                         {.hasSession = [] { return true; }, .send = [&] { keysAtSend = records.keys(); }}));
  ASSERT_TRUE(qorvi::test::waitUntil([this] { return dialogAction() != nullptr; }, 2000));
  EXPECT_EQ(dialogAction()->button()->width(), 88);
  auto* dialog = navigatorWidget.findChild<ui::QORVDialog*>();
  ASSERT_NE(dialog, nullptr);
  records.clear();
  QTest::mouseClick(dialogAction()->button(), Qt::LeftButton);
  EXPECT_EQ(keysAtSend, QStringList{QStringLiteral("logout")});
  const auto& content = loading.content();
  ASSERT_TRUE(content.has_value());
  EXPECT_EQ(content->status, QStringLiteral("退出登录中..."));
}

}  // namespace
}  // namespace qorvi::module::main
