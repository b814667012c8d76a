// The checks after a trade login against the simulated broker: the mainland
// investor declaration, the BCAN consent check and its pages, the CRPQ status
// with its reminder, prompt and questionnaire window, and the sequence that
// runs them in the main window (one sequence at a time; none in a sub-window).
#include "../utils/broker_sim_fixture.h"
#include "dialog_keys.h"
#include "../../providers/session_test_support.h"
#include "app/root/routes/module_list.h"
#include "app/module/example/config/routes.h"
#include "app/module/main/config/routes.h"
#include "app/module/user_account/config/routes.h"
#include "app/config/settings.h"
#include "app/core/cache/global_cache.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/root/shell/launch_popups_binding.h"
#include "app/module/launch_manager/after_account_login_popup_manager.h"
#include "app/module/user_account/pages/bcan/bcan_page.h"
#include "app/module/user_account/pages/trade_login/mainland_investor_declaration.h"
#include "app/module/utils/user_account/bcan_manager.h"
#include "app/module/utils/user_account/check_button.h"
#include "app/module/utils/user_account/crpq.h"
#include "app/module/user_account/pages/trade_login/trade_login_container.h"
#include "app_core/log/qorv_log.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/layout/macos_close_button.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/loading_controller.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "navigator/navigator.h"
#include "navigator/route.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/method_channel.h"
#include "simulator/account_check_routes.h"
#include "simulator/fund_page_routes.h"
#include "simulator/user_book.h"
#include "support/test_support.h"
#include "webview/cef_web_view_controller.h"

#include <QApplication>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace qorvi::module::user_account {
namespace {

// Qt's own messages (the browser windows' log goes there) while a test looks.
QStringList* qtMessages = nullptr;
void keepQtMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (qtMessages) *qtMessages << message;
}

using providers::AccountManager;
using sim::AccountCheckRoutes;
using sim::UserBook;
using CrpqState = AccountCheckRoutes::CrpqState;

const QString kMobile = QStringLiteral("86-13800000062");
const QString kAccount = QStringLiteral("80006201");

// The browser plug-in's side of "webview_cef", for the whole run.
struct Browser {
  QWidget root;
  host::HostMessenger host{&root};
  host::EngineMessenger app{host.abi()};
  host::MethodChannel native{host.pluginSide(), QStringLiteral("webview_cef")};
};

Browser& browser() {
  static Browser* b = new Browser();
  return *b;
}

class AfterLoginChecks : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    webview::resetWebViewEngineForTest();
    host::setDefaultMessenger(&browser().app);
    browser().native.setMethodCallHandler([this](const host::MethodCall& call, const host::MethodResult& r) {
      if (call.method == QLatin1String("createWindow")) {
        created << QString::fromStdString(call.arguments["initialUrl"].get<std::string>());
        r.success(++lastId);
      } else {
        r.success();
      }
    });
    QObject::connect(&loading, &ui::LoadingController::changed, [this] {
      const auto& content = loading.content();
      if (content && content->status && content->indicator != ui::LoadingIndicatorKind::spinner) toasts << *content->status;
    });
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    // One set of session stores for the run: the global cache keeps the
    // user-data file they open.
    static providers::test::SessionStores* stores = new providers::test::SessionStores();
    (void)stores;
    users = std::make_unique<UserBook>(*sim);
    users->addUser(kMobile, QStringLiteral("u62"), 6201, {kAccount});
    pages = std::make_unique<sim::FundPageRoutes>(*sim, *users);
    checks = std::make_unique<AccountCheckRoutes>(*sim, *users, *pages);
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    BCanManager::shared().reset();
    AfterAccountLoginPopupManager::reset();
    (void)navigatorWidget.push(navigator::Route::page(
        navigator::RouteSettings{QStringLiteral("/"), {}},
        [](QWidget* parent, const navigator::RouteSettings&) { return new QWidget(parent); },
        navigator::TransitionType::none));
    navigatorWidget.resize(1200, 900);
    navigatorWidget.show();
    controller::AppController::init({}, {}, list->main->home, list, controller::globalNavigatorKey());
    ASSERT_TRUE(async::blockingWait(providers::UserManager::shared().login(kMobile, UserBook::kSmsCode, 1)).isSuccess());
    ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(kAccount, QStringLiteral("pw-") + kAccount)).isSuccess());
    // The session stores above reopen the user-data file: the cache opens after them.
    ASSERT_TRUE(async::blockingWait(cache::GlobalCache::instance().init()).ok());
    async::blockingWait(BcanTimestamp::write(0));
  }
  void TearDown() override {
    MainlandInvestorDeclarationDialog::setExitHandler({});
    AfterAccountLoginPopupManager::clearSteps();
    AfterAccountLoginPopupManager::reset();
    controller::AppController::resetInstance();
    webview::resetWebViewEngineForTest();
    browser().native.setMethodCallHandler({});
    host::setDefaultMessenger(nullptr);
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    checks.reset();
    pages.reset();
    users.reset();
    BrokerSimFixture::TearDown();
  }

  AccountCheckRoutes::Account& script() { return checks->account(kAccount); }

  template <class W>
  [[nodiscard]] W* shown(const QString& name = QString()) {
    for (W* w : navigatorWidget.findChildren<W*>()) {
      if (w->isVisible() && (name.isEmpty() || w->objectName() == name)) return w;
    }
    return nullptr;
  }
  [[nodiscard]] ui::QORVDialog* dialog(const char* name) { return shown<ui::QORVDialog>(QString::fromLatin1(name)); }
  [[nodiscard]] static QStringList actionTexts(ui::QORVDialog* d) {
    QStringList out;
    for (auto* a : d->findChildren<ui::QORVDialogAction*>()) out << a->button()->options().text;
    return out;
  }
  static void press(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
  [[nodiscard]] bool escapeIn(const QWidget* dialog) {
    return qorvi::test::pressKeyIn(navigatorWidget, dialog, Qt::Key_Escape);
  }
  static void pressAction(ui::QORVDialog* d, int index) {
    auto actions = d->findChildren<ui::QORVDialogAction*>();
    ASSERT_LT(index, actions.size());
    press(actions[index]->button());
  }
  // The CRPQ window's controller, reported closed by the native side.
  void closeQuestionnaire() {
    for (const auto& c : webview::registeredWebViewControllers()) {
      if (c->isWindow() && c->windowTag() == CrpqWindow::kTag) c->onDisposed();
    }
  }
  // What the questionnaire page makes of its address: route and token checked once.
  [[nodiscard]] Json pageVerdict(const QString& url) {
    const QString base = config::Settings::crpqUrl();
    EXPECT_TRUE(url.startsWith(base)) << url.toStdString();
    const QString rest = url.mid(base.size());
    const qsizetype q = rest.indexOf(u'?');
    const QUrlQuery query(rest.mid(q + 1));
    return pages->check(rest.left(q), query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded));
  }

  ui::LoadingController loading;
  QStringList toasts;
  QStringList created;
  qint64 lastId = 0;
  std::unique_ptr<UserBook> users;
  std::unique_ptr<sim::FundPageRoutes> pages;
  std::unique_ptr<AccountCheckRoutes> checks;
  std::shared_ptr<config::ModuleList> list = std::make_shared<config::ModuleList>();
  navigator::Navigator navigatorWidget{&controller::globalNavigatorKey()};
};

TEST(CrpqStatusForm, ReadsTolerantlyAndWritesEveryValueAsText) {
  const Json in = Json::parse(R"({"completedCrpq": "true", "forceToCompleteCrpq": true, "maxPopUpCount": "3",
      "needPromptToCompleteCrpq": 1, "popUpCount": 5, "accountNum": 80000001, "showReminder": null,
      "expiredDate": "2027-01-31", "popMessage": "m", "popUpType": "assetInconsistent"})");
  const CrpqStatus s = CrpqStatus::fromJson(in);
  EXPECT_TRUE(s.forceToCompleteCrpq);
  EXPECT_EQ(s.maxPopUpCount, 3);
  EXPECT_EQ(s.popUpCount, 5);
  EXPECT_FALSE(s.showReminder);
  EXPECT_TRUE(s.isAssetInconsistent());
  // More skips used than allowed: none left, never negative.
  EXPECT_EQ(s.remainingSkips(), 0);
  const Json out = s.toJson();
  EXPECT_EQ(out["forceToCompleteCrpq"], "true");
  EXPECT_EQ(out["showReminder"], "false");
  EXPECT_EQ(out["popUpCount"], "5");
  EXPECT_EQ(out["expiredDateTimestamp"], "");
  EXPECT_EQ(out.size(), 11u);
}

TEST_F(AfterLoginChecks, CrpqShowsWhatTheStatusAsksFor) {
  struct Case {
    CrpqState state;
    const char* first;  // the dialog shown, or none
  };
  const Case cases[] = {{CrpqState::nothingDue, nullptr},
                        {CrpqState::reminder, "crpq_reminder"},
                        {CrpqState::prompt, "crpq_prompt"},
                        {CrpqState::compulsory, "crpq_prompt"},
                        {CrpqState::assetInconsistent, "crpq_reminder"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    script().crpq = c.state;
    const int before = sim->hits(QString::fromLatin1(sim::kCrpqStatusPath));
    bool done = false;
    async::spawn([&]() -> QCoro::Task<void> {
      co_await Crpq::showCRPQStatusDialog();
      done = true;
    });
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(QString::fromLatin1(sim::kCrpqStatusPath)) > before; }));
    if (!c.first) {
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }));
      EXPECT_EQ(dialog("crpq_reminder"), nullptr);
      EXPECT_EQ(dialog("crpq_prompt"), nullptr);
      continue;
    }
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialog(c.first) != nullptr; }));
    // The asset-mismatch reminder runs on its own: the step is already over.
    if (c.state == CrpqState::assetInconsistent) {
      EXPECT_TRUE(qorvi::test::waitUntil([&] { return done; }));
      // Cancelling the reminder leads to the prompt.
      pressAction(dialog("crpq_reminder"), 0);
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialog("crpq_prompt") != nullptr; }));
    }
    if (ui::QORVDialog* prompt = dialog("crpq_prompt")) {
      const bool force = c.state == CrpqState::compulsory;
      EXPECT_EQ(prompt->closeButton() == nullptr, force);
      // Skips: maximum 3, one used.
      EXPECT_TRUE(actionTexts(prompt).join('|').contains(u"2/3")) << actionTexts(prompt).join('|').toStdString();
      if (force) {
        ASSERT_TRUE(escapeIn(prompt));
        QTest::qWait(50);
        EXPECT_NE(dialog("crpq_prompt"), nullptr);
      }
      pressAction(prompt, 0);  // skip (disabled when compulsory)
      QCoreApplication::processEvents();
      if (force) {
        EXPECT_NE(dialog("crpq_prompt"), nullptr);
        ui::DialogContext::of(prompt).pop();
      }
    } else if (ui::QORVDialog* reminder = dialog("crpq_reminder")) {
      EXPECT_TRUE(reminder->closeButton() != nullptr);
      EXPECT_TRUE(actionTexts(reminder).join('|').contains(u"取消"));
      pressAction(reminder, 0);
    }
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return done && !dialog("crpq_prompt") && !dialog("crpq_reminder"); }));
    script().crpqDone = false;
  }
}

TEST_F(AfterLoginChecks, CrpqFollowsTheServersFlagsAndTheMismatchReminderLeadsToItsPrompt) {
  // Completed says nothing: the prompt flag alone decides.
  Json output = checks->crpqOutput(kAccount);
  output["completedCrpq"] = true;
  output["needPromptToCompleteCrpq"] = true;
  output["forceToCompleteCrpq"] = false;
  output["showReminder"] = false;
  output["popUpType"] = "crpqExpired";
  sim->enqueue(QString::fromLatin1(sim::kCrpqStatusPath), sim::HttpReply::success({{"output", output}}));
  bool done = false;
  async::spawn([&]() -> QCoro::Task<void> {
    co_await Crpq::showCRPQStatusDialog();
    done = true;
  });
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialog("crpq_prompt") != nullptr; }));
  pressAction(dialog("crpq_prompt"), 0);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done && dialog("crpq_prompt") == nullptr; }));

  // The asset-mismatch reminder closed by its close mark leads to the prompt, as its cancel does.
  script().crpq = CrpqState::assetInconsistent;
  async::spawn(Crpq::showCRPQStatusDialog());
  ui::QORVDialog* reminder = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return (reminder = dialog("crpq_reminder")) != nullptr; }));
  ASSERT_NE(reminder->closeButton(), nullptr);
  press(reminder->closeButton());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialog("crpq_prompt") != nullptr; }));
  EXPECT_EQ(dialog("crpq_reminder"), nullptr);
  EXPECT_TRUE(created.isEmpty()) << "no questionnaire without asking";
  // The prompt of the mismatch opens the questionnaire in its mismatch scene.
  pressAction(dialog("crpq_prompt"), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return created.size() == 1; }));
  EXPECT_TRUE(created.last().startsWith(config::Settings::crpqUrl() + QStringLiteral("/#/crpq?crpqScene=assetMismatch&token=")))
      << created.last().toStdString();
  EXPECT_EQ(pageVerdict(created.last())["token"], "valid");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialog("crpq_prompt") == nullptr; }));
  closeQuestionnaire();

  // "现在填写" on the reminder: the plain questionnaire; closed, the status is asked again
  // and the prompt follows while the mismatch stays.
  QTest::qWait(350);  // past the buttons' 300-ms guard
  async::spawn(Crpq::showCRPQStatusDialog());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return (reminder = dialog("crpq_reminder")) != nullptr; }));
  pressAction(reminder, 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return created.size() == 2; }));
  EXPECT_TRUE(created.last().startsWith(config::Settings::crpqUrl() + QStringLiteral("/#/crpq?token=")))
      << created.last().toStdString();
  EXPECT_EQ(dialog("crpq_prompt"), nullptr);
  const int asked = sim->hits(QString::fromLatin1(sim::kCrpqStatusPath));
  closeQuestionnaire();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialog("crpq_prompt") != nullptr; }));
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kCrpqStatusPath)), asked + 1);
  pressAction(dialog("crpq_prompt"), 0);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialog("crpq_prompt") == nullptr; }));

  // Escape on the reminder counts as its cancel too.
  async::spawn(Crpq::showCRPQStatusDialog());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return (reminder = dialog("crpq_reminder")) != nullptr; }));
  ASSERT_TRUE(escapeIn(reminder));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialog("crpq_prompt") != nullptr; }));
  EXPECT_EQ(dialog("crpq_reminder"), nullptr);
  EXPECT_EQ(created.size(), 2);
  pressAction(dialog("crpq_prompt"), 0);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialog("crpq_prompt") == nullptr; }));
}

TEST_F(AfterLoginChecks, CompulsoryPromptClosesOnlyAfterTheQuestionnaireWasSubmitted) {
  script().crpq = CrpqState::compulsory;
  script().popUpCount = 7;  // beyond the maximum: 0 left
  bool done = false;
  async::spawn([&]() -> QCoro::Task<void> {
    co_await Crpq::showCRPQStatusDialog();
    done = true;
  });
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialog("crpq_prompt") != nullptr; }));
  ui::QORVDialog* prompt = dialog("crpq_prompt");
  EXPECT_TRUE(actionTexts(prompt).join('|').contains(u"0/3"));
  // "风险测评": the window opens with a fresh token, the prompt stays.
  pressAction(prompt, 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return created.size() == 1; }));
  const QString url = created.first();
  EXPECT_TRUE(url.startsWith(config::Settings::crpqUrl() + QStringLiteral("/#/crpq?token="))) << url.toStdString();
  EXPECT_TRUE(url.endsWith(QStringLiteral("&locale=zh_CN")));
  const Json verdict = pageVerdict(url);
  EXPECT_EQ(verdict["token"], "valid");
  EXPECT_EQ(verdict["accountNo"], kAccount.toStdString());
  EXPECT_NE(dialog("crpq_prompt"), nullptr);

  // Closed without submitting: asked again, still due, the prompt stays.
  const int before = sim->hits(QString::fromLatin1(sim::kCrpqStatusPath));
  closeQuestionnaire();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(QString::fromLatin1(sim::kCrpqStatusPath)) > before; }));
  QTest::qWait(100);
  EXPECT_NE(dialog("crpq_prompt"), nullptr);
  EXPECT_FALSE(done);

  // Submitted (the page's "提交"), then closed: the prompt goes.
  QTest::qWait(350);  // past the button's 300-ms guard
  pressAction(dialog("crpq_prompt"), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return created.size() == 2; }));
  const QString token = QUrlQuery(created[1].mid(created[1].indexOf(u'?') + 1)).queryItemValue(QStringLiteral("token"));
  (void)pageVerdict(created[1]);
  EXPECT_EQ(pages->accountOf(token), kAccount);
  script().crpqDone = true;
  closeQuestionnaire();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done && dialog("crpq_prompt") == nullptr; }));
}

TEST_F(AfterLoginChecks, BcanCheckOpensWhatTheAnswerAndTheSkipTimeCallFor) {
  const qint64 now = qorvi::test::nowMs() * 1000;
  const qint64 yesterday = qorvi::test::now().toLocalTime().addDays(-1).toMSecsSinceEpoch() * 1000;
  struct Case {
    const char* name;
    QString clientType;
    bool consent;
    bool asked;
    qint64 skipTime;
    const char* opens;  // object name of the page, or none
    const char* toast;
  };
  const Case cases[] = {
      {"auto, skipped today", "I", false, false, now, nullptr, nullptr},
      {"auto, skipped yesterday", "I", false, false, yesterday, "bcanPage", nullptr},
      {"auto, never skipped", "J", false, false, 0, "bcanPage", nullptr},
      {"asked, skipped today", "I", false, true, now, "bcanPage", nullptr},
      {"asked, consented", "I", true, true, 0, "bcanAgreePage", nullptr},
      {"auto, consented", "I", true, false, 0, nullptr, nullptr},
      {"asked, corporate", "C", false, true, 0, nullptr, "公司账户暂不支持在线授权, 请联系客服处理"},
      {"auto, corporate", "C", false, false, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    toasts.clear();
    script().clientType = c.clientType;
    script().consent = c.consent;
    async::blockingWait(BcanTimestamp::write(c.skipTime));
    BCanManager::shared().setAskedFor(c.asked);
    bool done = false;
    async::spawn([&]() -> QCoro::Task<void> {
      co_await BCanManager::shared().getBcanProtocolStatus();
      done = true;
    });
    if (c.opens) {
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return shown<QWidget>(QString::fromLatin1(c.opens)) != nullptr; }));
      EXPECT_FALSE(done);
      // The close mark: the check ends, the flag is cleared.
      shown<ui::DesktopDialog>()->pop(false);
    }
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }));
    EXPECT_FALSE(BCanManager::shared().askedFor());
    EXPECT_EQ(shown<BcanPage>(), nullptr);
    if (c.toast) {
      EXPECT_TRUE(toasts.contains(QString::fromUtf8(c.toast))) << toasts.join('|').toStdString();
    } else {
      EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
    }
  }
  // An answer without either key keeps the corporate client of the last one.
  EXPECT_EQ(BCanManager::shared().clientType(), AccountClientType::corporate);
  async::blockingWait(BCanManager::shared().bcanResultCheckProcess(core::Success<Json>{Json::object()}, true));
  EXPECT_EQ(BCanManager::shared().clientType(), AccountClientType::corporate);
  // A failed check the user asked for says so, with the server's message.
  toasts.clear();
  async::blockingWait(BCanManager::shared().bcanResultCheckProcess(
      core::Failure<core::CError>{core::CError{.msg = QStringLiteral("服务繁忙")}}, true));
  async::blockingWait(BCanManager::shared().bcanResultCheckProcess(core::Failure<core::CError>{core::CError{}}, true));
  async::blockingWait(BCanManager::shared().bcanResultCheckProcess(core::Failure<core::CError>{core::CError{}}, false));
  EXPECT_EQ(toasts, QStringList({"服务繁忙", "获取授权状态失败"}));
}

TEST_F(AfterLoginChecks, ConsentPageSendsOneConsentAndKeepsTheSkipTime) {
  for (const auto& [locale, marker] : {std::pair{l10n::AppLocale::zhCN(), "证券帐户协议"},
                                       std::pair{l10n::AppLocale::zhHK(), "證券帳戶協議"},
                                       std::pair{l10n::AppLocale::enUS(), "SAA"}}) {
    l10n::L10nProvider::shared().setLocale(locale);
    BcanViewModel model;
    EXPECT_TRUE(BcanPage::getBcanString(model).contains(QString::fromUtf8(marker))) << marker;
  }
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());

  // Skip: closes with false and stores the click time.
  script().consent = false;
  QVariant result;
  bool done = false;
  // The consent page opened through its action, its result kept.
  const auto openConsentPage = [&] {
    done = false;
    async::spawn([&]() -> QCoro::Task<void> {
      result = co_await controller::AppController::invokePath(QStringLiteral("userAccount/bcan_page"), {});
      done = true;
    });
    return qorvi::test::waitUntil([&] { return shown<BcanPage>() != nullptr; });
  };
  ASSERT_TRUE(openConsentPage());
  const qint64 before = qorvi::test::nowMs() * 1000;
  shown<BcanPage>()->skipButton()->click();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }));
  EXPECT_EQ(result, QVariant(false));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return BcanTimestamp::read() >= before; }));

  // Confirm: nothing while unticked; ticked, two quick clicks send one consent.
  ASSERT_TRUE(openConsentPage());
  BcanPage* page = shown<BcanPage>();
  EXPECT_FALSE(page->consent()->ticked());
  page->confirmButton()->click();
  QTest::qWait(50);
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kBcanAgreePath)), 0);
  press(page->consent());
  EXPECT_TRUE(page->consent()->ticked());
  sim->enqueue(QString::fromLatin1(sim::kBcanAgreePath), sim::HttpReply::success(nullptr).after(400));
  page->confirmButton()->click();
  QTest::qWait(320);
  page->confirmButton()->click();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return shown<BcanAgreePage>() != nullptr; }));
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kBcanAgreePath)), 1);
  EXPECT_EQ(BcanTimestamp::read(), 0);
  shown<BcanAgreePage>()->doneButton()->click();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }));
  EXPECT_EQ(result, QVariant(true));

  // A refused consent: the server's message, the dialog closes with false.
  toasts.clear();
  ASSERT_TRUE(openConsentPage());
  press(shown<BcanPage>()->consent());
  sim->enqueue(QString::fromLatin1(sim::kBcanAgreePath), sim::HttpReply::failure(QStringLiteral("30009"), QStringLiteral("授权失败了")));
  shown<BcanPage>()->confirmButton()->click();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }));
  EXPECT_EQ(result, QVariant(false));
  EXPECT_TRUE(toasts.contains(QStringLiteral("授权失败了"))) << toasts.join('|').toStdString();

  // Refused without a message: the page's own text. A second tap clears the tick.
  toasts.clear();
  ASSERT_TRUE(openConsentPage());
  press(shown<BcanPage>()->consent());
  press(shown<BcanPage>()->consent());
  EXPECT_FALSE(shown<BcanPage>()->consent()->ticked());
  press(shown<BcanPage>()->consent());
  sim->enqueue(QString::fromLatin1(sim::kBcanAgreePath), sim::HttpReply::failure(QStringLiteral("30009"), QString()));
  shown<BcanPage>()->confirmButton()->click();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }));
  EXPECT_EQ(result, QVariant(false));
  EXPECT_TRUE(toasts.contains(l10n::L10nHelper::l10n().bcan_agree_error())) << toasts.join('|').toStdString();

  // Consented, then the notice closed by its icon: the consent page closes too, with false.
  ASSERT_TRUE(openConsentPage());
  press(shown<BcanPage>()->consent());
  shown<BcanPage>()->confirmButton()->click();
  BcanAgreePage* notice = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return (notice = shown<BcanAgreePage>()) != nullptr; }));
  ui::DesktopDialogControl::of(notice)->dialog()->pop(false);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }));
  EXPECT_EQ(result, QVariant(false));
  EXPECT_EQ(shown<BcanPage>(), nullptr);
}

TEST_F(AfterLoginChecks, DeclarationNeedsTheTickAndSendsOneAcceptAtATime) {
  script().declare = true;
  bool done = false;
  async::spawn([&]() -> QCoro::Task<void> {
    co_await MainlandInvestorDeclarationDialog::showIfNeeded();
    done = true;
  });
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return shown<MainlandInvestorDeclarationDialog>() != nullptr; }));
  auto* page = shown<MainlandInvestorDeclarationDialog>();
  CheckButton* confirm = page->buttons()->confirmButton();
  EXPECT_FALSE(confirm->isActive());
  confirm->click();
  QTest::qWait(50);
  EXPECT_EQ(script().accepts, 0);
  // Escape does not close it: it has no close icon.
  ASSERT_TRUE(escapeIn(ui::DesktopDialogControl::of(page)->dialog()));
  QTest::qWait(50);
  EXPECT_NE(shown<MainlandInvestorDeclarationDialog>(), nullptr);

  press(page->agreement()->row());
  EXPECT_TRUE(page->model().agreed.value());
  EXPECT_TRUE(confirm->isActive());
  // A refused accept: the toast, the dialog stays ticked.
  script().acceptFails = true;
  confirm->click();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return toasts.contains(QStringLiteral("系统异常，请联系客服")); }));
  EXPECT_NE(shown<MainlandInvestorDeclarationDialog>(), nullptr);
  EXPECT_TRUE(page->model().agreed.value());

  // A slow answer: clicks within and after the 300 ms send one accept.
  script().acceptFails = false;
  sim->enqueue(MainlandInvestorAcceptApi::kPath, sim::HttpReply::success(true).after(500));
  QTest::qWait(320);
  confirm->click();
  confirm->click();
  QTest::qWait(320);
  if (shown<MainlandInvestorDeclarationDialog>()) confirm->click();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return shown<AcceptSuccessDialog>() != nullptr; }));
  // The refused one and one more.
  EXPECT_EQ(sim->hits(MainlandInvestorAcceptApi::kPath), 2);
  EXPECT_FALSE(done);
  shown<AcceptSuccessDialog>()->confirmButton()->click();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }));
}

TEST_F(AfterLoginChecks, DeclarationExitEndsTheApplicationTheNormalWay) {
  script().declare = true;
  int exits = 0;
  MainlandInvestorDeclarationDialog::setExitHandler([&] { ++exits; });
  async::spawn(MainlandInvestorDeclarationDialog::showIfNeeded());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return shown<MainlandInvestorDeclarationDialog>() != nullptr; }));
  shown<MainlandInvestorDeclarationDialog>()->buttons()->exitButton()->click();
  EXPECT_EQ(exits, 1);
}

TEST_F(AfterLoginChecks, SequenceRunsTheStepsInOrderOneSequenceAtATime) {
  registerAfterLoginSteps();
  ASSERT_EQ(AfterAccountLoginPopupManager::stepCount(), 3u);
  script().declare = true;
  script().consent = false;
  script().crpq = CrpqState::prompt;
  // Two logins in quick succession.
  async::spawn(AfterAccountLoginPopupManager::showAfterAccountLoginDialog());
  async::spawn(AfterAccountLoginPopupManager::showAfterAccountLoginDialog());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return shown<MainlandInvestorDeclarationDialog>() != nullptr; }));
  QTest::qWait(100);
  EXPECT_EQ(navigatorWidget.findChildren<MainlandInvestorDeclarationDialog*>().size(), 1);
  EXPECT_EQ(sim->hits(MainlandInvestorQueryApi::kPath), 1);
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kBcanStatusPath)), 0);
  EXPECT_FALSE(AfterAccountLoginPopupManager::isFlowCompleted());

  auto* page = shown<MainlandInvestorDeclarationDialog>();
  press(page->agreement()->row());
  page->buttons()->confirmButton()->click();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return shown<AcceptSuccessDialog>() != nullptr; }));
  shown<AcceptSuccessDialog>()->confirmButton()->click();
  // Then the consent page, then the questionnaire prompt.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return shown<BcanPage>() != nullptr; }));
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kCrpqStatusPath)), 0);
  shown<BcanPage>()->skipButton()->click();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialog("crpq_prompt") != nullptr; }));
  pressAction(dialog("crpq_prompt"), 0);
  // The first sequence opened the gate; the second now runs: no declaration
  // (accepted), no consent page (skipped today), the prompt again.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return AfterAccountLoginPopupManager::isFlowCompleted(); }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialog("crpq_prompt") != nullptr; }));
  EXPECT_EQ(sim->hits(MainlandInvestorQueryApi::kPath), 2);
  EXPECT_EQ(shown<BcanPage>(), nullptr);
  pressAction(dialog("crpq_prompt"), 0);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !AfterAccountLoginPopupManager::isRunning(); }));
  EXPECT_TRUE(AfterAccountLoginPopupManager::isFlowCompleted());
}

TEST_F(AfterLoginChecks, TheFunctionEntriesAskForTheConsentAndOpenTheQuestionnaire) {
  // "/function/check_bcan": asked for, so the skip time of today does not hold the page back.
  script().consent = false;
  async::blockingWait(BcanTimestamp::write(qorvi::test::nowMs() * 1000));
  bool done = false;
  async::spawn([&]() -> QCoro::Task<void> {
    (void)co_await controller::AppController::invokePath(QStringLiteral("function/check_bcan"), {});
    done = true;
  });
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return shown<BcanPage>() != nullptr; }));
  EXPECT_TRUE(BCanManager::shared().askedFor());
  shown<ui::DesktopDialog>()->pop(false);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }));
  EXPECT_FALSE(BCanManager::shared().askedFor());
  // Consented: the notice.
  script().consent = true;
  done = false;
  async::spawn([&]() -> QCoro::Task<void> {
    (void)co_await controller::AppController::invokePath(QStringLiteral("function/check_bcan"), {});
    done = true;
  });
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return shown<BcanAgreePage>() != nullptr; }));
  shown<BcanAgreePage>()->doneButton()->click();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }));

  // "/function/crpq" signed in: the questionnaire with a one-time token that no log line holds.
  QStringList lines;
  app_core::Logger& logger = app_core::QORVLog::logger();
  logger.setFilter([](app_core::LogLevel) { return true; });
  logger.setOutput([&lines](app_core::LogLevel, const QString& line) { lines << line; });
  qtMessages = &lines;
  const QtMessageHandler previous = qInstallMessageHandler(keepQtMessage);
  done = false;
  async::spawn([&]() -> QCoro::Task<void> {
    (void)co_await controller::AppController::invokePath(QStringLiteral("function/crpq"), {});
    done = true;
  });
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done && created.size() == 1; }));
  qInstallMessageHandler(previous);
  qtMessages = nullptr;
  logger.reset();
  const QString url = created.first();
  const QString token = QUrlQuery(url.mid(url.indexOf(u'?') + 1)).queryItemValue(QStringLiteral("token"));
  ASSERT_FALSE(token.isEmpty()) << url.toStdString();
  EXPECT_EQ(pageVerdict(url)["token"], "valid");
  EXPECT_FALSE(lines.isEmpty());
  for (const QString& line : lines) EXPECT_FALSE(line.contains(token)) << line.toStdString();
  closeQuestionnaire();

  // Not signed in: the trade sign-in is asked for and the questionnaire does not follow.
  AccountManager::hooks().showModalTradeLogin = [](QWidget*, providers::AccountPtr account) -> QCoro::Task<bool> {
    QVariantMap arguments;
    arguments.insert(QStringLiteral("account"), QVariant::fromValue(account));
    QCoro::Task<QVariant> shown = controller::AppController::invokePath(AccountManager::kTradeLoginAction, arguments);
    (void)co_await std::move(shown);
    co_return true;
  };
  AccountManager::shared().handleSessionInvalid(kAccount);
  ASSERT_FALSE(AccountManager::shared().isAccountLogin());
  done = false;
  async::spawn([&]() -> QCoro::Task<void> {
    (void)co_await controller::AppController::invokePath(QStringLiteral("function/crpq"), {});
    done = true;
  });
  TradeLoginContainer* login = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return (login = shown<TradeLoginContainer>()) != nullptr; }));
  ui::DesktopDialogControl::of(login)->dialog()->pop(false);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }));
  QTest::qWait(50);
  EXPECT_EQ(created.size(), 1);
  AccountManager::hooks().showModalTradeLogin = {};
}

}  // namespace
}  // namespace qorvi::module::user_account
