// The service windows of the function centre and the record groups of the
// main window, against the simulated broker with the browser's native side
// scripted: what each opener asks the browser for, values that cannot break
// out of their query parameter, the "/function" rows around the deposit
// check, and the statement and rollover queries that always go with the
// signed-in account's own session.
#include "web_window_fixture.h"
#include "app/root/routes/module_list.h"
#include "app/config/settings.h"
#include "app/config/web_settings.h"
#include "app/core/controller/action.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/root/shell/layer_binding.h"
#include "app/module/main/config/function_routes.h"
#include "app/module/utils/base/function_utils.h"
#include "app/widgets/utils/trade_account_util.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/function/capital_flow_window.h"
#include "app/module/utils/function/my_statement.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/module/utils/function/ods_business.h"
#include "app/module/utils/function/rollover_record.h"
#include "app/module/utils/function/service_windows.h"
#include "app/module/utils/quotes/quote_window_openers.h"
#include "navigator/navigator.h"
#include "navigator/route.h"
#include "simulator/fund_page_routes.h"
#include "simulator/statement_routes.h"
#include "support/test_support.h"

#include <QUrlQuery>
#include <functional>

namespace qorvi::module::function {
namespace {

using providers::AccountManager;

class ServiceWindows : public test::WebWindowFixture {
protected:
  void installRoutes() override {
    pages = std::make_unique<sim::FundPageRoutes>(*sim, *users);
    statements = std::make_unique<sim::StatementRoutes>(*sim, *users);
  }
  void dropRoutes() override {
    statements.reset();
    pages.reset();
  }

  // The last window asked for, once it was.
  const Json& waitForWindow(std::size_t count) {
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return windows.size() >= count; }, 5000));
    static const Json none = Json::object();
    return windows.size() >= count ? windows[count - 1] : none;
  }
  [[nodiscard]] QString session() const { return AccountManager::shared().account()->tradeSession.value_or(QString()); }
  [[nodiscard]] QList<sim::RecordedRequest> sent(const char* path) const { return sim->requests(QString::fromLatin1(path)); }

  std::unique_ptr<sim::FundPageRoutes> pages;
  std::unique_ptr<sim::StatementRoutes> statements;
};

QString text(const Json& json, const char* key) {
  const auto it = json.find(key);
  return it != json.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

TEST_F(ServiceWindows, EachOpenerAsksForAFixedWindowOfItsAddressTagAndTitle) {
  struct Case {
    const char* name;
    std::function<QCoro::Task<void>()> open;
    QString url;
    QString tag;
    QString title;
    int height;
    bool canChangeTitle;
  };
  const QString general = config::Settings::generalWebUrl();
  const std::vector<Case> cases = {
      {"exchange", [] { return ExchangeWindow::show(); }, general + "/ex_rate", "exchange", "参考汇率", 700, false},
      {"currency", [] { return CurrencyExchangeWindow::show(QStringLiteral("T31"), nullptr); },
       config::WebSettings::exchangeUrl() + "/list?accountNo=T31", "CurrencyExchange", "货币兑换", 700, false},
      {"screener", [] { return StockSelectionWindow::show(QString(), nullptr); },
       config::WebSettings::selectionUrl() + "/list?accountNo=", "StockSelection", "选股选息", 700, false},
      {"rollover", [] { return RolloverRecordWindow::show(nullptr); }, general + "/rollover_record", "rolloverRecord",
       "转仓记录", 728, false},
      {"statement", [] { return MyStatementWindow::show(nullptr); }, general + "/my_statement", "myStatement", "我的结单",
       728, false},
  };
  std::size_t count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    async::blockingWait(c.open());
    const Json& args = waitForWindow(++count);
    EXPECT_EQ(text(args, "initialUrl"), c.url);
    EXPECT_EQ(text(args, "windowTag"), c.tag);
    EXPECT_EQ(text(args, "title"), c.title);
    EXPECT_EQ(args.value("width", 0.0), 375);
    EXPECT_EQ(args.value("height", 0.0), c.height);
    EXPECT_EQ(args.value("canResize", true), false);
    EXPECT_EQ(args.value("canChangeTitle", !c.canChangeTitle), c.canChangeTitle);
  }
  // Every business page: its path as the tag, after the platform address.
  for (OdsBusinessType type : utils::enumValues<OdsBusinessType>()) {
    SCOPED_TRACE(utils::enumText(type).toStdString());
    async::blockingWait(OdsBusinessProcessorWindow::show(nullptr, type));
    const Json& args = waitForWindow(++count);
    const QString path = OdsBusinessPath::path(type);
    EXPECT_TRUE(text(args, "initialUrl").startsWith(config::WebSettings::odsPlatformUrl() + path));
    EXPECT_EQ(text(args, "windowTag"), path);
    EXPECT_EQ(text(args, "title"), OdsBusinessPath::displayName(type));
    EXPECT_EQ(args.value("canResize", true), false);
  }
  EXPECT_EQ(OdsBusinessPath::url(OdsBusinessType::depositMoney),
            config::WebSettings::odsPlatformUrl() + QStringLiteral("business/11001"));
  EXPECT_EQ(OdsBusinessPath::displayName(OdsBusinessType::moneyInterestRate), QStringLiteral("提前还息"));
}

TEST_F(ServiceWindows, TheProfileOpensWithAFreshTokenAndMayBeRenamed) {
  async::blockingWait(PersonProfileWindow::show(nullptr));
  const Json& args = waitForWindow(1);
  const QString url = text(args, "initialUrl");
  EXPECT_TRUE(url.startsWith(config::WebSettings::profileUrl() + QStringLiteral("/home?token="))) << url.toStdString();
  const QUrlQuery query(QUrl(url).query());
  EXPECT_EQ(pages->accountOf(query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded)), kAccount);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("locale")), QStringLiteral("zh_CN"));
  EXPECT_EQ(text(args, "windowTag"), QStringLiteral("person_profile"));
  EXPECT_EQ(text(args, "title"), QStringLiteral("个人资料"));
  EXPECT_EQ(args.value("canChangeTitle", false), true);
  // No token, no window.
  sim->enqueue(QString::fromLatin1(sim::kBssTokenPath), sim::HttpReply::failure(QStringLiteral("60010"), QStringLiteral("x")));
  async::blockingWait(PersonProfileWindow::show(nullptr));
  EXPECT_EQ(windows.size(), 1u);
}

// Values from pages and lists go in as one query value each: no extra
// parameter, path or fragment.
TEST_F(ServiceWindows, QueryValuesStayOneParameter) {
  const QString hostile = QStringLiteral("HK&x=1#/../business/11002?y=2");
  async::blockingWait(CurrencyExchangeWindow::show(hostile, nullptr));
  const QUrl exchange(text(waitForWindow(1), "initialUrl"));
  EXPECT_EQ(exchange.path(), QStringLiteral("/static/exchange/list"));
  EXPECT_FALSE(exchange.hasFragment());
  const QUrlQuery exchangeQuery(exchange.query());
  EXPECT_EQ(exchangeQuery.queryItems().size(), 1);
  EXPECT_EQ(exchangeQuery.queryItemValue(QStringLiteral("accountNo"), QUrl::FullyDecoded), hostile);

  // The quote screens' invest item, through the engine's binding.
  bindOdsBusiness();
  QuoteWindowOpeners::odsBusiness(QStringLiteral("OdsBusinessType.specificInvestment"),
                                  Json{{"market", "HK&x=1"}, {"stockCode", "00700#frag"}});
  const QString ods = text(waitForWindow(2), "initialUrl");
  const QString prefix = config::WebSettings::odsPlatformUrl() + QStringLiteral("business/19520/create_drip?");
  ASSERT_TRUE(ods.startsWith(prefix)) << ods.toStdString();
  // The page reads the part after "?" of its hash route.
  const QUrlQuery plan(ods.mid(prefix.size()));
  EXPECT_EQ(plan.queryItems().size(), 2);
  EXPECT_EQ(plan.queryItemValue(QStringLiteral("market"), QUrl::FullyDecoded), QStringLiteral("HK&x=1"));
  EXPECT_EQ(plan.queryItemValue(QStringLiteral("stockCode"), QUrl::FullyDecoded), QStringLiteral("00700#frag"));
  EXPECT_EQ(text(windows[1], "windowTag"), QStringLiteral("business/19520/create_drip"));
  // An unknown kind opens nothing.
  QuoteWindowOpeners::odsBusiness(QStringLiteral("OdsBusinessType.nothing"), Json::object());
  QTest::qWait(50);
  EXPECT_EQ(windows.size(), 2u);
  QuoteWindowOpeners::bindOdsBusiness({});
}

// The capital flow is a sub-window kind of its own: one fixed 375 × 700
// frame, centred, never resized or full screen; its entry is the page.
TEST(CapitalFlowWindowTest, AFixedFrameAroundTheCapitalPage) {
  const window::WindowOptions options = CapitalFlowWindow::windowOptions();
  EXPECT_EQ(options.size, QSize(375, 700));
  EXPECT_EQ(options.minimumSize, QSize(375, 700));
  EXPECT_EQ(options.maximumSize, QSize(375, 700));
  EXPECT_EQ(options.resizable, false);
  EXPECT_EQ(options.fullScreenable, false);
  ASSERT_TRUE(options.aspectRatio);
  EXPECT_DOUBLE_EQ(*options.aspectRatio, 375.0 / 700.0);
  EXPECT_TRUE(options.center);
  // The frame survives the trip to the window plug-in.
  const window::WindowOptions sent = window::WindowOptions::fromJson(options.toJson());
  EXPECT_EQ(sent.maximumSize, options.maximumSize);
  EXPECT_EQ(sent.resizable, false);

  const std::shared_ptr<window::WindowInfo> info = capitalFlowWindowInfoCreator(Json{{"type", "capitalFlow"}});
  EXPECT_EQ(info->type(), QStringLiteral("capitalFlow"));
  EXPECT_EQ(info->title(nullptr), QStringLiteral("资金流水"));
  QWidget host;
  auto* page = qobject_cast<webview::DesktopWebView*>(info->windowEntry(&host));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->url().value_or(QString()), config::Settings::generalWebUrl() + QStringLiteral("/capital"));
}

class FunctionRows : public ServiceWindows {
protected:
  void SetUp() override {
    ServiceWindows::SetUp();
    (void)navigatorWidget.push(navigator::Route::page(
        navigator::RouteSettings{QStringLiteral("/"), {}},
        [](QWidget* parent, const navigator::RouteSettings&) { return new QWidget(parent); },
        navigator::TransitionType::none));
    navigatorWidget.resize(400, 300);
    navigatorWidget.show();
  }
  void run(const QString& path) {
    auto action = std::dynamic_pointer_cast<controller::Action>(list.function->find(QStringLiteral("function") + path));
    ASSERT_TRUE(action) << path.toStdString();
    (void)async::blockingWait(action->callback()({}));
  }
  config::ModuleList list;
  navigator::Navigator navigatorWidget{&controller::globalNavigatorKey()};
};

TEST_F(FunctionRows, ADepositRefusedByTheCheckShowsItsReasonAndOpensNothing) {
  pages->setDepositCheckFor(kAccount, std::pair{QStringLiteral("50203"), QStringLiteral("您的账户暂未开通港币存款服务")});
  run(QStringLiteral("/deposit"));
  EXPECT_TRUE(overlayToasts.contains(QStringLiteral("您的账户暂未开通港币存款服务")));
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kCheckDomesticPath)), 1);
  QTest::qWait(50);
  EXPECT_TRUE(windows.empty());
  // Allowed: the deposit page of the business platform.
  QTest::qWait(1100);
  pages->setDepositCheckFor(kAccount, std::nullopt);
  run(QStringLiteral("/deposit"));
  EXPECT_EQ(text(waitForWindow(1), "windowTag"), QStringLiteral("business/11001"));
  EXPECT_EQ(text(windows[0], "title"), QStringLiteral("存款"));
  // The other money rows open without a check.
  run(QStringLiteral("/withdraw"));
  EXPECT_EQ(text(waitForWindow(2), "windowTag"), QStringLiteral("business/11002"));
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kCheckDomesticPath)), 2);
}

TEST_F(FunctionRows, TheInvitationOpensTheCustomerPortalAndAFailureStaysInTheRow) {
  QList<QUrl> opened;
  bool accept = true;
  ui::TradeAccountUtil::setOpenerForTesting([&](const QUrl& url) {
    opened << url;
    return accept;
  });
  run(QStringLiteral("/invite_user"));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].toString(), ui::TradeAccountUtil::customerPortalUrl(u"/cis/#/?_k=k83f4i"));
  EXPECT_EQ(opened[0].path(), QStringLiteral("/cis/"));
  EXPECT_EQ(opened[0].fragment(), QStringLiteral("/?_k=k83f4i"));
  // The system cannot open it: the row logs and ends quietly.
  accept = false;
  EXPECT_THROW(async::blockingWait(FunctionUtils::launchUrlStr()), std::runtime_error);
  run(QStringLiteral("/invite_user"));
  EXPECT_EQ(opened.size(), 3);
  ui::TradeAccountUtil::setOpenerForTesting({});
}

TEST_F(FunctionRows, RowsOpenTheirWindowsForTheCurrentAccount) {
  struct Case {
    const char* path;
    QString tag;
    QString url;
  };
  const Case cases[] = {
      {"/selection_stock", "StockSelection", config::WebSettings::selectionUrl() + "/list?accountNo=T31"},
      {"/exchange_currency", "CurrencyExchange", config::WebSettings::exchangeUrl() + "/list?accountNo=T31"},
      {"/refer_currency_rate", "exchange", config::Settings::generalWebUrl() + "/ex_rate"},
      {"/stock_invest", "business/19520/business_accept",
       config::WebSettings::odsPlatformUrl() + "business/19520/business_accept"},
      {"/account_rollover", "rolloverRecord", config::Settings::generalWebUrl() + "/rollover_record"},
      {"/my_statement", "myStatement", config::Settings::generalWebUrl() + "/my_statement"},
      {"/business_processing", "business/", config::WebSettings::odsPlatformUrl() + "business/"},
      {"/money-transfer-in", "business/11003", config::WebSettings::odsPlatformUrl() + "business/11003"},
      {"/moneyRate", "business/11021", config::WebSettings::odsPlatformUrl() + "business/11021"},
  };
  std::size_t count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    run(QString::fromLatin1(c.path));
    const Json& args = waitForWindow(++count);
    EXPECT_EQ(text(args, "windowTag"), c.tag);
    EXPECT_EQ(text(args, "initialUrl"), c.url);
  }
  // Closing the early-repayment window reads the main assets again, past the cache.
  const QString assets = QStringLiteral("/account/mainAsset/v2");
  const int before = sim->hits(assets);
  (void)async::blockingWait(test::browser().native.invoke(QStringLiteral("onDispose"), Json{{"textureId", lastId}}));
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(assets) == before + 1; }, 5000));
  EXPECT_TRUE(list.function->moneyRate);
  EXPECT_EQ(list.function->moneyRate, list.function->find(QStringLiteral("function/moneyRate")));
}

TEST_F(ServiceWindows, TheRolloverGroupAsksForTheSignedInAccountWithItsOwnSession) {
  RolloverRecordMethodGroup group;
  // The page's data carries the placeholder it was given for the session.
  const Json answer = async::blockingWait(group.onCall(
      7, RolloverRecordMethodGroup::kFetch, Json{{"accountNumber", "T31"}, {"tradeSession", "•"}}));
  ASSERT_TRUE(answer.is_object()) << answer.dump();
  EXPECT_EQ(answer["isSuccess"], true);
  const Json& result = answer["realResult"];
  EXPECT_EQ(result["current"], 1);
  EXPECT_GE(result["pages"].get<int>(), 3);
  EXPECT_EQ(result["dataList"].size(), 10u);
  const QList<sim::RecordedRequest> requests = sent(sim::kRolloverPath);
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].json()->dump(),
            R"({"pageSize":10,"accountNumber":"T31","market":"ALL","pageNum":1,"rolloverType":"ALL"})");
  EXPECT_EQ(QString::fromUtf8(requests[0].header("Trade-Session")), session());

  // Filters reach the server; a session the caller chose is not used.
  const Json usa = async::blockingWait(group.onCall(
      7, RolloverRecordMethodGroup::kFetch,
      Json{{"accountNumber", "T31"}, {"market", "USA"}, {"pageNum", 1}, {"rolloverType", "W"}, {"tradeSession", "forged"}}));
  ASSERT_TRUE(usa.is_object());
  for (const Json& record : usa["realResult"]["dataList"]) {
    EXPECT_EQ(record["marketCode"], "USA");
    EXPECT_EQ(record["rolloverType"], "W");
  }
  EXPECT_EQ(QString::fromUtf8(sent(sim::kRolloverPath).last().header("Trade-Session")), session());

  // Another account of the user, not signed in for trading: refused here.
  EXPECT_EQ(async::blockingWait(group.onCall(7, RolloverRecordMethodGroup::kFetch, Json{{"accountNumber", "T32"}})), Json(""));
  EXPECT_EQ(async::blockingWait(group.onCall(7, RolloverRecordMethodGroup::kFetch, Json::object())), Json(""));
  EXPECT_EQ(sent(sim::kRolloverPath).size(), 2);
  // A refused request, data that is no map, an unknown name.
  sim->enqueue(QString::fromLatin1(sim::kRolloverPath), sim::HttpReply::failure(QStringLiteral("60001"), QStringLiteral("系统繁忙")));
  EXPECT_EQ(async::blockingWait(group.onCall(7, RolloverRecordMethodGroup::kFetch, Json{{"accountNumber", "T31"}})), Json(""));
  EXPECT_EQ(async::blockingWait(group.onCall(7, RolloverRecordMethodGroup::kFetch, Json::array())), Json(""));
  EXPECT_TRUE(async::blockingWait(group.onCall(7, QStringLiteral("fetchMyStatementList"), Json::object())).is_null());
  // The sender, in the main window, gets the same answer.
  const Json again = async::blockingWait(RolloverRecordMethods::fetchRolloverRecord(Json{{"accountNumber", "T31"}}));
  EXPECT_EQ(again, answer);
}

TEST_F(ServiceWindows, TheStatementGroupPagesMonthsWithTheDefaultsAndFilters) {
  MyStatementMethodGroup group;
  const Json answer = async::blockingWait(group.onCall(7, MyStatementMethodGroup::kFetch, Json{{"accountNumber", "T31"}}));
  ASSERT_TRUE(answer.is_object()) << answer.dump();
  EXPECT_EQ(answer["isSuccess"], true);
  const Json& result = answer["realResult"];
  EXPECT_GE(result["pages"].get<int>(), 10) << "thirteen months, 20 statements a page";
  std::size_t shown = 0;
  for (const Json& month : result["dataList"]) shown += month.value("statements", Json::array()).size();
  EXPECT_EQ(shown, 20u);
  const QList<sim::RecordedRequest> requests = sent(sim::kStatementPath);
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].json()->dump(),
            R"({"pageSize":20,"accountNumber":"T31","stmtType":"all","pageNum":1,"startDate":"","endDate":""})");
  EXPECT_EQ(QString::fromUtf8(requests[0].header("Trade-Session")), session());
  // Monthly only, within a range; each statement's PDF is a real document.
  const Json monthly = async::blockingWait(group.onCall(
      7, MyStatementMethodGroup::kFetch,
      Json{{"accountNumber", "T31"}, {"stmtType", "monthly"}, {"pageNum", 1}, {"startDate", "2000-01-01"}, {"endDate", "2099-12-31"}}));
  ASSERT_TRUE(monthly.is_object());
  int pdfs = 0;
  for (const Json& month : monthly["realResult"]["dataList"]) {
    for (const Json& s : month.value("statements", Json::array())) {
      EXPECT_EQ(s["stmtType"], "monthly");
      if (pdfs++ == 0) {
        const QByteArray pdf = statements->statementPdf(
            kAccount, QDate::fromString(text(s, "date"), Qt::ISODate), QStringLiteral("monthly"));
        EXPECT_TRUE(pdf.startsWith("%PDF-1.4"));
        EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
        EXPECT_TRUE(text(s, "pdfUrl").startsWith(QString::fromLatin1(sim::kStatementPdfPrefix)));
      }
    }
  }
  EXPECT_GT(pdfs, 10);
  // Another account answers the empty text, an unknown name nothing.
  EXPECT_EQ(async::blockingWait(group.onCall(7, MyStatementMethodGroup::kFetch, Json{{"accountNumber", "T32"}})), Json(""));
  EXPECT_EQ(sent(sim::kStatementPath).size(), 2);
  EXPECT_TRUE(async::blockingWait(group.onCall(7, QStringLiteral("fetchMyStatement"), Json::object())).is_null());
}

}  // namespace
}  // namespace qorvi::module::function
