// The IPO window as a real `qorvi multi_window` child of the signed-in shell
// under Xvfb (the main window in this process, the simulated broker over
// TLS), read through its probe library: the trade login asked for first,
// declined, then given (the window waits for the pop-ups after it); one centred window with exactly the centre's arguments and its
// limits, a second opening bringing it forward and moving it to a tab, two
// quick openings making one window, the forms and records sent to an open
// window, the method group's refusals, and a new user's roads in: the
// function action, the centre's tab and card, and the detail page's button.
#include "../../main/shell_x11_fixture.h"
#include "../ipo_shell_broker.h"
#include "app/core/controller/app_controller.h"
#include "app/core/window/window_manager.h"
#include "app/module/ipo/pages/ipo_detail/bottom_subscription_btn.h"
#include "app/module/launch_manager/after_account_login_popup_manager.h"
#include "app/module/user_account/pages/trade_login/trade_login_container.h"
#include "app/module/utils/ipo/after_login_flow.h"
#include "app/module/utils/ipo/ipo_window.h"
#include "app/module/utils/ipo/ipo_window_method.h"
#include "app/providers/account_manager.h"
#include "app/quote/ipo/available_item.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "async/completer.h"
#include "async/spawn.h"
#include "simulator/market_feed.h"
#include "simulator/quote_rule_routes.h"
#include "support/x11_stacking.h"

#include "navigator/route.h"
#include "support/test_support.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

using qorvi::test::MainWindowApp;
using qorvi::test::waitUntil;
using window::WindowManager;

const QString kAccount = QString::fromLatin1(sim::kDemoCashAccount);
constexpr int kWaitMs = 60000;

class IpoWindowX11Test : public main::test::ShellX11Fixture {
protected:
  static void SetUpTestSuite() {
    startShell({QORVI_BINARY, QORVI_IPO_WINDOW_PROBE_LIBRARY, false, [](sim::Simulator& s, sim::UserBook& users) {
                  book = test::IpoShellBroker::install(s, users, kAccount).book;
                  feed = new sim::MarketFeed(s);
                  // Real-time Hong Kong quotes: the live prices are pushed.
                  auto* rules = new sim::QuoteRuleBook(s);
                  const sim::QuoteRuleBook::Levels levels{QStringLiteral("LV2"), QStringLiteral("LV1"),
                                                          QStringLiteral("LV1")};
                  rules->setRule(QStringLiteral("u42"), levels, levels);
                }});
    if (!started()) return;
    providers::AccountManager& accounts = providers::AccountManager::shared();
    ASSERT_TRUE(waitUntil([&] { return accounts.getAccount(kAccount) != nullptr; }, kWaitMs));
  }
  static void TearDownTestSuite() { stopShell(); }
  void SetUp() override {
    ShellX11Fixture::SetUp();
    ASSERT_TRUE(MainWindowApp::closeSubWindows());
  }

  // Signed in for trading with the cash account, as the later tests need.
  static void signInForTrading() {
    providers::AccountManager& accounts = providers::AccountManager::shared();
    if (accounts.isAccountLogin()) return;
    ASSERT_TRUE(window::wtest::await(accounts.login(kAccount, QStringLiteral("pw-") + kAccount)).isSuccess());
    (void)accounts.switchToAccount(kAccount);
    ASSERT_TRUE(waitUntil([&] { return accounts.isAccountLogin(); }, kWaitMs));
  }
  static quote::ipo::AvailableItem item(const char* code) {
    return quote::ipo::AvailableItem::fromJson(
        book->availableItem(*book->offer(QString::fromLatin1(code)), kAccount, sim::IpoBook::now()));
  }

  // The trade login dialog once it is up.
  static ui::DesktopDialog* loginDialog() {
    ui::DesktopDialog* dialog = nullptr;
    waitUntil(
        [&] {
          for (auto* d : view().findChildren<ui::DesktopDialog*>()) {
            if (d->isVisible() && d->findChild<user_account::TradeLoginContainer*>()) dialog = d;
          }
          return dialog != nullptr;
        },
        kWaitMs);
    return dialog;
  }
  // The centre of the first painted text of the window that `match` takes
  // (its screen position), or nothing.
  static std::optional<QPoint> textAt(const std::function<bool(const QString&)>& match) {
    const Json painted = call(QStringLiteral("ipo_window_texts"));
    if (!painted.is_array()) return std::nullopt;
    for (const Json& t : painted) {
      if (match(json::qstr(t["text"]))) return QPoint(t["x"].get<int>(), t["y"].get<int>());
    }
    return std::nullopt;
  }
  // The pill of the card showing `code`: the pill text nearest to the code.
  static std::optional<QPoint> pillOf(const QString& code, const QString& pill) {
    const Json painted = call(QStringLiteral("ipo_window_texts"));
    std::optional<QPoint> codeAt;
    std::vector<QPoint> pills;
    for (const Json& t : painted.is_array() ? painted : Json::array()) {
      const QString text = json::qstr(t["text"]);
      const QPoint at(t["x"].get<int>(), t["y"].get<int>());
      if (!codeAt && text.contains(code)) codeAt = at;
      if (text == pill) pills.push_back(at);
    }
    if (!codeAt || pills.empty()) return std::nullopt;
    return *std::min_element(pills.begin(), pills.end(), [&](QPoint a, QPoint b) {
      return std::abs(a.y() - codeAt->y()) < std::abs(b.y() - codeAt->y());
    });
  }
  static bool clickScreen(QPoint at) {
    const bool moved = qorvi::test::xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                             QString::number(at.x()), QString::number(at.y())});
    settle(150);
    return moved && qorvi::test::xdotool({QStringLiteral("click"), QStringLiteral("1")});
  }
  // The IPO detail page pushed in the main window, its bottom bar once it shows the label.
  static BottomSubscriptionBtn* openDetail(const char* code, const QString& label) {
    const quote::ipo::AvailableItem offer = item(code);
    async::spawn(controller::AppController::instance()->push(
        QStringLiteral("/ipo/ipo_detail"),
        QVariantMap{{QStringLiteral("assetId"), QString::fromLatin1(code) + QStringLiteral(".hk")},
                    {QStringLiteral("name"), offer.stockName},
                    {QStringLiteral("availableItem"), QVariant::fromValue(offer)}}));
    BottomSubscriptionBtn* bar = nullptr;
    waitUntil(
        [&] {
          bar = nullptr;
          for (auto* b : view().findChildren<BottomSubscriptionBtn*>()) {
            if (b->isVisible() && b->button().label == label && !b->buttonRect().isEmpty()) bar = b;
          }
          return bar != nullptr;
        },
        kWaitMs);
    settle(500);
    return bar;
  }
  static void closeDetail() {
    controller::AppController::instance()->popUntil([](const navigator::Route& r) { return r.name() != "ipo/ipo_detail"; });
    settle(300);
  }

  static std::optional<qint64> child() {
    return window::wtest::await(WindowManager::instance().windowIdFor(IPOWindow::kType));
  }
  static Json call(const QString& name, Json data = Json::object()) {
    const std::optional<qint64> id = child();
    if (!id) return Json::object();
    try {
      return window::wtest::await(
          WindowManager::instance().invokeMethod(window::WMethod{name, QStringLiteral("common"), std::move(data)}, *id));
    } catch (const std::exception&) {
      return Json::object();
    }
  }
  static Json probe() { return call(QStringLiteral("ipo_window_probe")); }
  // The window's state once `ok` holds (or the last one read).
  static Json until(const std::function<bool(const Json&)>& ok, int ms = kWaitMs) {
    Json state;
    waitUntil([&] {
      state = probe();
      return state.value("kind", std::string()) == "ipo_window" && ok(state);
    }, ms);
    return state;
  }
  static std::size_t pageCount(const Json& state) { return state.contains("pages") ? state["pages"].size() : 0; }
  static const Json& top(const Json& state) { return state["pages"].back(); }
  static bool settled(const Json& state, std::size_t pages) {
    return pageCount(state) == pages && top(state).contains("kind");
  }
  static void settle(int ms) {
    QTest::qWait(ms);
    qorvi::test::drainEvents();
  }
  static int windowCount() {
    settle(300);
    return static_cast<int>(WindowManager::instance().readySubWindowIds().size());
  }

  static inline sim::IpoBook* book = nullptr;
  static inline sim::MarketFeed* feed = nullptr;
};

// Before any trading login: the dialog comes first, and closing it opens
// nothing; signing in there opens the window once the pop-ups after the
// login are done.
TEST_F(IpoWindowX11Test, WithoutATradeLoginTheDialogComesFirstAndTheWindowWaitsForThePopUps) {
  providers::AccountManager& accounts = providers::AccountManager::shared();
  ASSERT_FALSE(accounts.isAccountLogin());
  async::spawn(IPOWindow::showCenter());
  ui::DesktopDialog* dialog = loginDialog();
  ASSERT_NE(dialog, nullptr) << "no trade login dialog";
  settle(300);
  clickOn(dialog->closeTarget(), dialog->closeTarget()->rect().center());
  ASSERT_TRUE(waitUntil([&] { return view().findChild<user_account::TradeLoginContainer*>() == nullptr; }, kWaitMs));
  settle(2000);
  EXPECT_FALSE(child().has_value());
  EXPECT_EQ(windowCount(), 0);

  // The pop-ups after the login hold the window back until they are done.
  async::Completer<void> popUps;
  AfterLoginFlow::bind([done = popUps.future()]() -> QCoro::Task<void> { co_await done; });
  async::spawn(IPOWindow::showCenter());
  dialog = loginDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(window::wtest::await(accounts.login(kAccount, QStringLiteral("pw-") + kAccount)).isSuccess());
  (void)accounts.switchToAccount(kAccount);
  ASSERT_TRUE(accounts.isAccountLogin());
  dialog->pop();
  settle(2000);
  EXPECT_TRUE(window::wtest::await(WindowManager::instance().channel().subWindowIds()).isEmpty())
      << "made before the pop-ups were done";
  popUps.complete();
  const Json state = until([](const Json& s) { return settled(s, 1); });
  EXPECT_EQ(top(state)["kind"], "center") << state.dump();
  AfterLoginFlow::bind([]() -> QCoro::Task<void> {
    const async::SharedFuture<void> flow = AfterAccountLoginPopupManager::flowCompleter().future();
    co_await flow;
  });
}

TEST_F(IpoWindowX11Test, OneCentredWindowWithTheCentresArgumentsAndItsLimits) {
  signInForTrading();
  async::blockingWait(IPOWindow::showCenter());
  Json state = until([](const Json& s) { return settled(s, 1); });
  ASSERT_EQ(state.value("kind", std::string()), "ipo_window") << state.dump();
  EXPECT_EQ(state["arguments"], R"({"type":"ipo_center"})");
  EXPECT_EQ(state["entryType"], "center");
  EXPECT_EQ(state["title"], "新股中心");
  EXPECT_EQ(top(state)["kind"], "center") << state.dump();
  const Json& frame = state["frame"];
  EXPECT_EQ(frame["width"], 380);
  EXPECT_EQ(frame["height"], 725);
  EXPECT_EQ(frame["minWidth"], 380);
  EXPECT_EQ(frame["minHeight"], 725);
  EXPECT_EQ(frame["maxWidth"], 570);
  EXPECT_EQ(frame["maxHeight"], 1087);
  EXPECT_NEAR(frame["x"].get<int>(), (state["screen"]["width"].get<int>() - 380) / 2, 2) << state.dump();
  EXPECT_NEAR(frame["y"].get<int>(), (state["screen"]["height"].get<int>() - 725) / 2, 40) << state.dump();

  // Resizes stay within the limits; full screen is refused.
  (void)call(QStringLiteral("ipo_window_resize"), Json{{"width", 1400}, {"height", 1400}});
  state = until([](const Json& s) { return s["frame"]["width"] != 380; }, 5000);
  EXPECT_EQ(state["frame"]["width"], 570);
  EXPECT_EQ(state["frame"]["height"], 1087);
  (void)call(QStringLiteral("ipo_window_resize"), Json{{"width", 100}, {"height", 100}});
  state = until([](const Json& s) { return s["frame"]["width"] != 570; }, 5000);
  EXPECT_EQ(state["frame"]["width"], 380);
  EXPECT_EQ(state["frame"]["height"], 725);
  (void)call(QStringLiteral("ipo_window_full_screen"));
  settle(1000);
  EXPECT_FALSE(probe()["fullScreen"].get<bool>());
  EXPECT_EQ(windowCount(), 1);
}

TEST_F(IpoWindowX11Test, ASecondOpeningComesForwardAndMovesToTheTabOnlyWhenForced) {
  signInForTrading();
  async::blockingWait(IPOWindow::showCenter());
  Json state = until([](const Json& s) { return settled(s, 1); });
  const qint64 id = *child();
  const qint64 native = state["winId"].get<qint64>();
  const qint64 mainWindow = static_cast<qint64>(view().window()->winId());

  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("windowraise"), QString::number(mainWindow)}));
  ASSERT_TRUE(waitUntil([&] { return qorvi::test::stackedAbove(mainWindow, native); }, 10000)) << qorvi::test::stackingText();
  async::blockingWait(IPOWindow::showCenter(false));
  EXPECT_TRUE(waitUntil([&] { return qorvi::test::stackedAbove(native, mainWindow); }, 10000)) << qorvi::test::stackingText();
  settle(1000);
  EXPECT_EQ(pageCount(probe()), 1u) << "force false only brings it forward";

  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("windowraise"), QString::number(mainWindow)}));
  ASSERT_TRUE(waitUntil([&] { return qorvi::test::stackedAbove(mainWindow, native); }, 10000));
  async::blockingWait(IPOWindow::showCenter(true, 2));
  EXPECT_TRUE(waitUntil([&] { return qorvi::test::stackedAbove(native, mainWindow); }, 10000));
  state = until([](const Json& s) { return settled(s, 2); });
  EXPECT_EQ(top(state)["name"], "ipo/ipo_center") << state.dump();
  EXPECT_EQ(top(state)["tabIndex"], 2);
  EXPECT_EQ(top(state)["kind"], "center");
  // The window keeps its own arguments; the same route again replaces the page.
  async::blockingWait(IPOWindow::showCenter(true, 3));
  state = until([](const Json& s) { return settled(s, 2) && s["pages"][1]["tabIndex"] == 3; });
  EXPECT_EQ(top(state)["tabIndex"], 3) << state.dump();
  EXPECT_EQ(state["arguments"], R"({"type":"ipo_center"})");
  EXPECT_EQ(*child(), id);
  EXPECT_EQ(windowCount(), 1);
}

TEST_F(IpoWindowX11Test, TheFunctionActionOpensTheCentreAndLaterOnlyBringsItForward) {
  signInForTrading();
  (void)window::wtest::await(controller::AppController::invokePath(QStringLiteral("/function/ipo_center"), {}));
  Json state = until([](const Json& s) { return settled(s, 1); });
  EXPECT_EQ(state["arguments"], R"({"type":"ipo_center"})") << state.dump();
  (void)window::wtest::await(controller::AppController::invokePath(QStringLiteral("/function/ipo_center"), {}));
  settle(1500);
  EXPECT_EQ(pageCount(probe()), 1u);
  EXPECT_EQ(windowCount(), 1);
}

TEST_F(IpoWindowX11Test, TwoQuickOpeningsMakeOneWindow) {
  signInForTrading();
  async::spawn(IPOWindow::showCenter(true, 0));
  async::spawn(IPOWindow::showCenter(true, 2));
  // The second waited for the first window, then moved it to its tab.
  Json state = until([](const Json& s) { return settled(s, 2); });
  EXPECT_EQ(state["arguments"], R"({"type":"ipo_center","tabIndex":0})") << state.dump();
  EXPECT_EQ(top(state)["tabIndex"], 2);
  settle(1500);
  EXPECT_EQ(windowCount(), 1);
}

TEST_F(IpoWindowX11Test, FormsSentToAnOpenWindowReplaceOneAnotherAboveAFirstPageForm) {
  signInForTrading();
  const quote::ipo::AvailableItem offer = item("02476");
  async::blockingWait(IPOWindow::showApply(QStringLiteral("02476"), offer));
  Json state = until([](const Json& s) { return settled(s, 1); });
  const Json expected = IPOWindow::applyArguments(QStringLiteral("02476"), offer);
  EXPECT_EQ(state["arguments"], json::dump(expected));
  EXPECT_EQ(top(state)["kind"], "apply") << state.dump();
  EXPECT_EQ(top(state)["stockCode"], "02476.hk");
  EXPECT_EQ(state["title"], "新股中心");

  // The first page is not a route page: the form sent is pushed above it.
  async::blockingWait(IPOWindow::showApply(QStringLiteral("02476"), offer));
  state = until([](const Json& s) { return settled(s, 2); });
  EXPECT_EQ(top(state)["name"], "ipo/ipo_apply") << state.dump();
  EXPECT_EQ(top(state)["stockCode"], "02476") << "this road keeps the code as sent";
  // A record above it, then another form: the form and every page above it go.
  async::blockingWait(IPOWindow::showRecodeDetail(QStringLiteral("00000001"), QStringLiteral("01519"), QStringLiteral("名")));
  state = until([](const Json& s) { return settled(s, 3); });
  EXPECT_EQ(top(state)["name"], "ipo/ipo_record_detail") << state.dump();
  EXPECT_EQ(top(state)["showAppBar"], true);
  async::blockingWait(IPOWindow::showApply(QStringLiteral("02476"), offer));
  state = until([](const Json& s) { return settled(s, 2) && s["pages"][1]["name"] == "ipo/ipo_apply"; });
  EXPECT_EQ(pageCount(state), 2u) << state.dump();
  EXPECT_EQ(windowCount(), 1);
}

TEST_F(IpoWindowX11Test, ARecordWindowAndTheGroupsRefusals) {
  signInForTrading();
  async::blockingWait(
      IPOWindow::showRecodeDetail(QStringLiteral("00000001"), QStringLiteral("01519"), QStringLiteral("名")));
  Json state = until([](const Json& s) { return settled(s, 1); });
  EXPECT_EQ(state["arguments"],
            R"({"type":"ipo_center","entryType":"record","orderNumber":"00000001","stockName":"名","stockCode":"01519"})");
  EXPECT_EQ(state["title"], "认购详情");
  EXPECT_EQ(top(state)["kind"], "record") << state.dump();
  EXPECT_EQ(top(state)["showAppBar"], false);

  const qint64 id = *child();
  WindowManager& manager = WindowManager::instance();
  const auto send = [&](const QString& name, Json data) {
    return window::wtest::await(manager.invokeMethod(window::WMethod{name, IPOWindowMethod::kGroup, std::move(data)}, id));
  };
  // A record needs all three texts; an unknown name does nothing.
  EXPECT_TRUE(send(IPOWindowMethod::kToRecordDetail, Json{{"stockCode", "01519"}, {"orderNumber", "00000001"}}).is_null());
  EXPECT_TRUE(send(QStringLiteral("toNowhere"), Json::object()).is_null());
  // A form needs its item: the call fails.
  EXPECT_THROW((void)send(IPOWindowMethod::kToApply, Json{{"stockCode", "02476"}}), std::exception);
  settle(1000);
  EXPECT_EQ(pageCount(probe()), 1u);
  // Numbers read as text, and the index as an integer.
  EXPECT_TRUE(send(IPOWindowMethod::kToRecordDetail,
                   Json{{"stockCode", 1519}, {"orderNumber", 1}, {"stockName", "名"}})
                  .is_null());
  state = until([](const Json& s) { return settled(s, 2); });
  EXPECT_EQ(top(state)["name"], "ipo/ipo_record_detail");
  EXPECT_TRUE(send(IPOWindowMethod::kToCenter, Json{{"index", "2"}}).is_null());
  state = until([](const Json& s) { return settled(s, 3); });
  EXPECT_EQ(top(state)["tabIndex"], 2) << state.dump();
}


// Opened on the newly listed tab (as the quote centre's IPO page asks), the
// window's first page shows that table.
TEST_F(IpoWindowX11Test, OpenedOnTheNewlyListedTabTheFirstPageShowsItsTable) {
  signInForTrading();
  async::spawn(IPOWindow::showCenter(true, 3));
  Json table;
  EXPECT_TRUE(waitUntil(
      [&] {
        table = call(QStringLiteral("ipo_window_new_listed"));
        return table.contains("symbol");
      },
      kWaitMs))
      << table.dump();
  EXPECT_EQ(table["tab"], 3);
  EXPECT_EQ(probe()["arguments"], R"({"type":"ipo_center","tabIndex":3})");
}

// The newly listed table's prices reach the window through the main
// window's quote relay.
TEST_F(IpoWindowX11Test, ASnapshotPushMovesAPriceInTheWindowsNewlyListedTable) {
  signInForTrading();
  async::spawn(IPOWindow::showCenter());
  Json state = until([](const Json& s) { return settled(s, 1); });
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("windowraise"), QString::number(state["winId"].get<qint64>())}));
  std::optional<QPoint> tab;
  ASSERT_TRUE(waitUntil([&] { return (tab = textAt([](const QString& t) { return t == u"已上市"; })).has_value(); },
                        kWaitMs));
  ASSERT_TRUE(clickScreen(*tab));
  Json table;
  ASSERT_TRUE(waitUntil(
      [&] {
        table = call(QStringLiteral("ipo_window_new_listed"));
        return table.contains("symbol");
      },
      kWaitMs))
      << table.dump() << probe().dump();
  const QString symbol = json::qstr(table["symbol"]);
  const std::string ahead =
      qorvi::test::now().addSecs(8 * 3600 + 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
  bool moved = false;
  int reached = 0;
  waitUntil(
      [&] {
        // Pushed again until the window's subscription has reached the feed.
        reached = feed->pushKind(sim::Market::hk, sim::FeedKind::snapshot, symbol,
                                 {{"last", 123.456}, {"change", -1.5}, {"time", ahead}});
        settle(200);
        table = call(QStringLiteral("ipo_window_new_listed"));
        for (const Json& cell : table.value("cells", Json::array())) {
          if (json::qstr(cell).contains(QStringLiteral("123.45"))) moved = true;
        }
        return moved;
      },
      kWaitMs);
  EXPECT_TRUE(moved) << symbol.toStdString() << " reached " << reached << " sessions: " << table.dump() << " "
                     << feed->subscriptionTexts(sim::Market::hk).join(u'|').left(800).toStdString();
}

// A new user's roads into the window: the function action, the tab
// "认购中" and the card's "立即认购" open the form in the window.
TEST_F(IpoWindowX11Test, FromTheFunctionActionTheTabAndTheCardsPillToTheForm) {
  signInForTrading();
  (void)window::wtest::await(controller::AppController::invokePath(QStringLiteral("/function/ipo_center"), {}));
  Json state = until([](const Json& s) { return settled(s, 1); });
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("windowraise"), QString::number(state["winId"].get<qint64>())}));
  std::optional<QPoint> tab;
  ASSERT_TRUE(waitUntil([&] { return (tab = textAt([](const QString& t) { return t.startsWith(u"认购中"); })).has_value(); },
                        kWaitMs));
  ASSERT_TRUE(clickScreen(*tab));
  std::optional<QPoint> pill;
  ASSERT_TRUE(waitUntil([&] { return (pill = pillOf(QStringLiteral("02476"), QStringLiteral("立即认购"))).has_value(); },
                        kWaitMs))
      << call(QStringLiteral("ipo_window_texts")).dump();
  ASSERT_TRUE(clickScreen(*pill));
  state = until([](const Json& s) { return settled(s, 2); });
  EXPECT_EQ(top(state)["name"], "ipo/ipo_apply") << state.dump();
  EXPECT_EQ(top(state)["kind"], "apply");
  EXPECT_EQ(top(state)["stockCode"], "02476.hk");
}

// From the detail page in the main window: "立即认购" opens the window on the
// form; with the window open, "认购详情" of an applied IPO moves it to the record.
TEST_F(IpoWindowX11Test, FromTheDetailPageToTheFormAndThenToTheRecord) {
  signInForTrading();
  BottomSubscriptionBtn* bar = openDetail("02476", QStringLiteral("立即认购"));
  ASSERT_NE(bar, nullptr) << "no subscribe button";
  clickOn(bar, bar->buttonRect().center().toPoint());
  Json state = until([](const Json& s) { return settled(s, 1); });
  EXPECT_EQ(state["entryType"], "apply") << state.dump();
  EXPECT_EQ(top(state)["kind"], "apply");
  EXPECT_EQ(top(state)["stockCode"], "02476.hk");
  closeDetail();

  bar = openDetail("01519", QStringLiteral("认购详情"));
  ASSERT_NE(bar, nullptr) << "no record button";
  clickOn(bar, bar->buttonRect().center().toPoint());
  state = until([](const Json& s) { return settled(s, 2); });
  EXPECT_EQ(top(state)["name"], "ipo/ipo_record_detail") << state.dump();
  EXPECT_EQ(top(state)["kind"], "record");
  EXPECT_EQ(windowCount(), 1);
  closeDetail();
}

}  // namespace
}  // namespace qorvi::module::ipo
