// The centre's four lists offscreen, over a store the test writes: the card
// and cell texts as tables of cases, the subscribable pill by state and
// login, card and row taps (the current security and the main window's
// "change_tab", recorded), the newly-listed headers' sort states and
// requests, their titles after a change of language, and the colours of the
// live prices.
#include "../../../../core/window/main_engine_fixture.h"
#include "../../../main/click_records.h"
#include "app/core/window/main_window_method_group.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_texts.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/providers/account_manager.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/table/grid_view.h"
#include "ipo_center_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

using quote::ipo::AvailableItem;
using quote::ipo::IpoRankItem;
using table::ColumnSortType;
using test::CentreOffscreen;

class IpoCenterLocale : public ::testing::Test {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  }
  void TearDown() override { l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN()); }
};

using IpoCenterTexts = IpoCenterLocale;

TEST_F(IpoCenterTexts, CardPricesFeesAndTimeLeft) {
  struct Case {
    const char* name;
    std::optional<double> low, high;
    double offerPrice;
    const char* price;
  };
  const Case cases[] = {
      {"a range", 3.1, 3.5, 0, "3.100 ~ 3.500 HKD"},
      {"equal prices", 5.2, 5.2, 0, "5.200 HKD"},
      {"no high end: the offer price", 5.2, std::nullopt, 4.25, "4.250 HKD"},
      {"a zero end: the offer price", 0, 3.5, 1234.5, "1,234.500 HKD"},
      {"nothing", std::nullopt, std::nullopt, 0, "--"},
  };
  for (const Case& c : cases) {
    AvailableItem item = test::offer(QStringLiteral("02476"), QStringLiteral("甲"));
    item.ipoDetail.issuePriceF = c.low;
    item.ipoDetail.issuePriceC = c.high;
    item.offerPrice = c.offerPrice;
    EXPECT_EQ(availableOfferPrice(item), QString::fromUtf8(c.price)) << c.name;
  }
  AvailableItem item = test::offer(QStringLiteral("02476"), QStringLiteral("甲"));
  EXPECT_EQ(availableAdmissionFee(item), QStringLiteral("3,535.27 HKD"));
  EXPECT_EQ(availableTimeLeft(item).joined(), QStringLiteral("剩余3 天"));
  EXPECT_EQ(availableTimeLeft(item).number, QStringLiteral("3 "));
  EXPECT_EQ(availableRateTag(item), QStringLiteral("银行融资利率3.50%"));
  EXPECT_EQ(availableLeverageTag(item), QStringLiteral("杠杆倍数10倍"));
  item.timeUnit.reset();
  EXPECT_EQ(availableTimeLeft(item).joined(), QStringLiteral("剩余3 "));
  item.ipoDetail.admissionFee.reset();
  EXPECT_EQ(availableAdmissionFee(item), QStringLiteral("--"));
  item.timeUnit = quote::ipo::TimeUnit::hour;
  item.time = 5;
  EXPECT_EQ(availableTimeLeft(item).joined(), QStringLiteral("剩余5 小时"));
}

TEST_F(IpoCenterTexts, TheButtonTable) {
  struct Case {
    const char* isEffect;
    const char* orderNumber;
    AvailableButton button;
    const char* title;
  };
  const Case cases[] = {
      {"1", "", AvailableButton::subscribe, "立即认购"},
      {"1", "A-77", AvailableButton::subscribe, "立即认购"},
      {"0", "A-77", AvailableButton::details, "认购详情"},
      {"0", "", AvailableButton::closed, "认购已截止"},
      {"", "", AvailableButton::closed, "认购已截止"},
  };
  for (const Case& c : cases) {
    const AvailableItem item = test::offer(QStringLiteral("02476"), QStringLiteral("甲"), QString::fromLatin1(c.isEffect),
                                           QString::fromLatin1(c.orderNumber));
    EXPECT_EQ(availableButton(item), c.button) << c.isEffect << "/" << c.orderNumber;
    EXPECT_EQ(availableButtonTitle(c.button), QString::fromUtf8(c.title));
  }
}

TEST_F(IpoCenterTexts, ToBeListedAndFiledApplications) {
  quote::ipo::BeListedItem item = test::toBeListed(QStringLiteral("02525.hk"), QStringLiteral("乙"), std::nullopt);
  EXPECT_EQ(beListedSuccessRate(item), QStringLiteral("待公布"));
  item.oneLotSuccRate = 1234;
  EXPECT_EQ(beListedSuccessRate(item), QStringLiteral("12.34%"));
  EXPECT_EQ(beListedMultiple(item), QStringLiteral("1,234.50倍"));
  struct Date {
    const char* text;
    const char* shown;
  };
  for (const Date& d : {Date{"20261228", "2026-12-28"}, Date{"2026-12-28", "2026-12-28"},
                        Date{"2026-12-28 09:30:00", "2026-12-28"}, Date{"20261228T0930", "2026-12-28"},
                        Date{"", "--"}, Date{"soon", "--"}}) {
    EXPECT_EQ(ipoDateText(QString::fromLatin1(d.text)), QString::fromLatin1(d.shown)) << d.text;
  }
  for (const char* status : {"0", "", "2"}) {
    EXPECT_EQ(tableStatusText(test::filed(QStringLiteral("x"), QString::fromLatin1(status), {})), QStringLiteral("正在处理"));
  }
  EXPECT_EQ(tableStatusText(test::filed(QStringLiteral("x"), QStringLiteral("1"), {})), QStringLiteral("通过聆讯"));
}

TEST_F(IpoCenterTexts, NewlyListedCells) {
  IpoRankItem row = test::listed(QStringLiteral("02476.hk"), QStringLiteral("丙"));
  struct Case {
    const char* key;
    const char* text;
    bool plain;
  };
  const Case cases[] = {
      {"price", "5.200", false},           {"firstDayChangeRate", "+12.50%", false}, {"issuePrice", "4.800", true},
      {"htOneLotProfitFD", "+800.00", false}, {"oneLotSuccRate", "50.00%", true},   {"totalChangeRate", "-12.34%", false},
      {"continuousRiseDays", "2", true},   {"listingDate", "2026-12-10", true},      {"name", "--", true},
  };
  for (const Case& c : cases) {
    const RankCellText cell = rankCellText(row, QString::fromLatin1(c.key));
    EXPECT_EQ(cell.text, QString::fromUtf8(c.text)) << c.key;
    EXPECT_EQ(cell.plain, c.plain) << c.key;
  }
  row.htOneLotProfitFD.reset();
  row.listingDate = QStringLiteral("--");
  EXPECT_EQ(rankCellText(row, QStringLiteral("htOneLotProfitFD")).text, QStringLiteral("--"));
  EXPECT_EQ(rankCellText(row, QStringLiteral("listingDate")).text, QStringLiteral("--"));
  row.htOneLotProfitFD = 1234567.891;
  EXPECT_EQ(rankCellText(row, QStringLiteral("htOneLotProfitFD")).text, QStringLiteral("+1,234,567.89"));
}

// The lists in a page, taps and states.
class IpoCenterLists : public IpoCenterLocale {
protected:
  void SetUp() override {
    IpoCenterLocale::SetUp();
    window::wtest::MainEngine::instance();
    providers::AccountManager::shared().resetForTesting();
    window::MainWindowMethodGroup::registerMethod(QStringLiteral("change_tab"), [this](qint64, Json data) -> QCoro::Task<Json> {
      changeTabs.push_back(data);
      co_return Json();
    });
  }
  void TearDown() override {
    window::MainWindowMethodGroup::unregisterMethod(QStringLiteral("change_tab"));
    providers::AccountManager::hooks().showModalTradeLogin = {};
    providers::AccountManager::shared().resetForTesting();
    IpoCenterLocale::TearDown();
  }
  void signIn() {
    auto account = std::make_shared<providers::Account>();
    account->accountNo = QStringLiteral("8800001");
    account->lastLoginTime = qorvi::test::now().toLocalTime();
    account->updateSession(*account->lastLoginTime, QStringLiteral("session-8800001"));
    providers::AccountManager::shared().updateAccountList({account});
    providers::AccountManager::shared().updateCurrentAccount(account);
  }

  std::vector<Json> changeTabs;
};

TEST_F(IpoCenterLists, ThePillOpensTheFormOrTheApplicationAndLoggedOutOnlyTheTradeLogin) {
  CentreOffscreen c;
  c.store().availableList = {test::offer(QStringLiteral("02476"), QStringLiteral("甲")),
                             test::offer(QStringLiteral("02525.hk"), QStringLiteral("乙"), QStringLiteral("0"),
                                         QStringLiteral("A-77")),
                             test::offer(QStringLiteral("09999"), QStringLiteral("丁"), QStringLiteral("0"))};
  c.show();
  c.settle();
  AvailableWidget* cards = c.centre().available();
  ASSERT_EQ(cards->items().size(), 3u);
  std::vector<std::pair<QString, QVariantMap>> routes;
  QObject::connect(cards, &AvailableWidget::routeRequested,
                   [&](const QString& path, const QVariantMap& arguments) { routes.emplace_back(path, arguments); });

  // Logged out: every pill offers the trade login, and nothing opens when it is declined.
  int logins = 0;
  providers::AccountManager::hooks().showModalTradeLogin = [&](QWidget*, providers::AccountPtr) -> QCoro::Task<bool> {
    ++logins;
    co_return false;
  };
  for (int row = 0; row < 3; ++row) cards->tapPill(row);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return logins == 3; }));
  EXPECT_TRUE(routes.empty());

  signIn();
  cards->tapPill(0);
  cards->tapPill(1);
  cards->tapPill(2);  // closed: nothing
  ASSERT_EQ(routes.size(), 2u);
  EXPECT_EQ(routes[0].first, QStringLiteral("/ipo/ipo_apply"));
  EXPECT_EQ(routes[0].second.value(QStringLiteral("stockCode")).toString(), QStringLiteral("02476.hk"));
  EXPECT_EQ(routes[0].second.value(QStringLiteral("availableItem")).value<AvailableItem>(), cards->items()[0]);
  EXPECT_EQ(routes[1].first, QStringLiteral("/ipo/ipo_record_detail"));
  EXPECT_EQ(routes[1].second.value(QStringLiteral("stockCode")).toString(), QStringLiteral("02525.hk"));
  EXPECT_EQ(routes[1].second.value(QStringLiteral("orderNumber")).toString(), QStringLiteral("A-77"));
  EXPECT_EQ(routes[1].second.value(QStringLiteral("stockName")).toString(), QStringLiteral("乙"));
  EXPECT_EQ(logins, 3) << "signed in, no login is asked for";

  // A click on the pill's place is the pill's; elsewhere on the card the card's.
  const QRectF pill = cards->pillRect(0);
  test::click(cards->rows()->canvas(), pill.center() - QPointF(0, cards->rows()->lastConstraints().visibleStart));
  EXPECT_EQ(routes.size(), 3u);
}

TEST_F(IpoCenterLists, ACardOrRowTapShowsTheStockOnTheHomeTab) {
  CentreOffscreen c;
  c.store().availableList = {test::offer(QStringLiteral("02476"), QStringLiteral("甲"))};
  c.store().beListedList = {test::toBeListed(QStringLiteral("02525"), QStringLiteral("乙"))};
  c.store().rankList = {test::listed(QStringLiteral("01234.hk"), QStringLiteral("丙"))};
  c.show();
  c.settle();
  struct Case {
    std::function<void()> tap;
    const char* symbol;
  };
  const Case cases[] = {
      {[&] { c.centre().available()->tapCard(0); }, "02476.hk"},
      {[&] { c.centre().beListed()->tapCard(0); }, "02525.hk"},
      {[&] { c.centre().newListed()->tapRow(0); }, "01234.hk"},
  };
  std::size_t asked = 0;
  for (const Case& k : cases) {
    k.tap();
    EXPECT_EQ(CurrentStockManager::instance().symbol(), QString::fromLatin1(k.symbol));
    ++asked;
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return changeTabs.size() == asked; })) << k.symbol;
    EXPECT_EQ(changeTabs.back(), Json("home"));
  }
}

TEST_F(IpoCenterLists, NewlyListedHeadersShowTheStoresSortAndCycleIt) {
  CentreOffscreen c(3);
  c.store().rankList = {test::listed(QStringLiteral("02476.hk"), QStringLiteral("丙"))};
  c.show();
  c.settle();
  NewListedWidget* table = c.centre().newListed();
  // On opening: listingDate descending, every other column neutral.
  for (int column = 0; column < 8; ++column) {
    const bool listing = NewListedWidget::columns()[std::size_t(column)].key == std::string("listingDate");
    EXPECT_EQ(table->headerSort(column), listing ? ColumnSortType::DESC : ColumnSortType::NONE) << column;
  }
  // What a tap on the price header asks for, step by step (the store takes
  // the sort once the page is answered).
  struct Step {
    ColumnSortType shown;
    ColumnSortType next;
  };
  for (const Step& s : {Step{ColumnSortType::NONE, ColumnSortType::DESC}, Step{ColumnSortType::DESC, ColumnSortType::ASC},
                        Step{ColumnSortType::ASC, ColumnSortType::NONE}}) {
    c.store().sortField = s.shown == ColumnSortType::NONE ? QStringLiteral("listingDate") : QStringLiteral("price");
    c.store().sortType = s.shown == ColumnSortType::NONE ? ColumnSortType::DESC : s.shown;
    c.settle();
    EXPECT_EQ(table->headerSort(0), s.shown);
    EXPECT_EQ(table::next(table->headerSort(0)), s.next);
  }
}

TEST_F(IpoCenterLists, ColumnTitlesFollowTheLanguage) {
  CentreOffscreen c(3);
  c.store().rankList = {test::listed(QStringLiteral("02476.hk"), QStringLiteral("丙"))};
  c.show();
  c.settle();
  NewListedWidget* table = c.centre().newListed();
  EXPECT_EQ(table->headerTitle(0), QStringLiteral("价格"));
  EXPECT_EQ(table->headerTitle(1), QStringLiteral("首日涨幅"));
  // The interface speaks the two Chinese catalogues.
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhHK());
  qorvi::test::drainEvents();
  EXPECT_EQ(table->headerTitle(0), QStringLiteral("價格"));
  EXPECT_EQ(table->headerTitle(1), QStringLiteral("首日漲幅"));
  const QStringList painted = qorvi::test::textsOf(qorvi::test::paintedTexts(table->table()->headerView()->viewport()));
  EXPECT_TRUE(painted.contains(QStringLiteral("價格"))) << painted.join('|').toStdString();
  EXPECT_FALSE(painted.contains(QStringLiteral("价格")));
}

TEST_F(IpoCenterLists, PriceColoursFollowTheLastSnapshotsChange) {
  CentreOffscreen c(3);
  IpoRankItem row = test::listed(QStringLiteral("02476.hk"), QStringLiteral("丙"), 9.9);
  c.store().rankList = {row};
  c.show();
  c.settle();
  NewListedWidget* table = c.centre().newListed();
  const theme::CustomColor& palette = theme::AppTheme::of(nullptr).color();
  // Before the first snapshot the price is flat, though above its issue price.
  EXPECT_EQ(table->cellAt(0, 0).color, palette.flat);
  EXPECT_EQ(table->cellAt(0, 5).text, QStringLiteral("-12.34%"));
  EXPECT_EQ(table->cellAt(0, 5).color, palette.fall);
  EXPECT_EQ(table->cellAt(0, 4).text, QStringLiteral("50.00%"));
  EXPECT_EQ(table->cellAt(0, 4).color, palette.primaryText);
  c.store().rankList.update([](std::vector<IpoRankItem>& rows) { rows[0].change = -0.12; });
  EXPECT_EQ(table->cellAt(0, 0).color, palette.fall);
  c.store().rankList.update([](std::vector<IpoRankItem>& rows) { rows[0].change = 0.3; });
  EXPECT_EQ(table->cellAt(0, 0).color, palette.raise);
}

TEST_F(IpoCenterLists, AnEmptyTableShowsOnlyThePlaceholder) {
  CentreOffscreen c(0);
  c.show();
  c.settle();
  TableDataWidget* table = c.centre().tableData();
  EXPECT_TRUE(table->placeholder()->isVisible());
  EXPECT_FALSE(table->header()->isVisible());
  c.store().tableList = {test::filed(QStringLiteral("ＡＢＣ１２３ 控股"), QStringLiteral("1"), QStringLiteral("20261201"))};
  c.settle();
  EXPECT_FALSE(table->placeholder()->isVisible());
  EXPECT_TRUE(table->header()->isVisible());
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTexts(table->rows()->canvas()));
  // Half-width, on one line (the capture splits a line by script).
  EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("ABC123 控股"))) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("通过聆讯")));
  EXPECT_TRUE(texts.contains(QStringLiteral("2026-12-01")));
  // Rows take no taps.
  test::click(table->rows()->canvas(), QPointF(40, 20));
  EXPECT_EQ(CurrentStockManager::instance().symbol().contains(QStringLiteral("ABC")), false);
}

TEST_F(IpoCenterLists, ATabTapSwitchesAndIsReportedAndTheRecordsLinkIsReportedAtOnce) {
  main::test::ClickRecords records;
  CentreOffscreen c;
  c.show();
  ui::CustomTabBar* bar = c.centre().tabBar();
  test::click(bar, bar->tabRect(2).center());
  c.settle();
  EXPECT_EQ(c.page->body()->tabController()->index(), 2);
  EXPECT_EQ(c.store().tabIndex.value(), 2);
  EXPECT_EQ(c.centre().tabIndex(), 2);
  const auto switched = records.clicks();
  ASSERT_EQ(switched.size(), 1u);
  EXPECT_EQ(switched[0], (Json{{"page", "ipo_center"}, {"element", "新股中心tab切换"}, {"key", "switchIpoTab"},
                               {"description", "待上市"}}));

  // Logged out, the link asks for the trade login; the click is recorded
  // before that answers (here: declined, so nothing opens).
  int logins = 0;
  providers::AccountManager::hooks().showModalTradeLogin = [&](QWidget*, providers::AccountPtr) -> QCoro::Task<bool> {
    ++logins;
    co_return false;
  };
  records.clear();
  test::click(c.page->recordsLink(), QPointF(10, 20));
  EXPECT_EQ(records.keys(), QStringList{QStringLiteral("clickIpoRecord")});
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return logins == 1; }));
  // At the bar's right end, 12 from the edge.
  QWidget* link = c.page->recordsLink();
  EXPECT_EQ(link->mapTo(c.page.get(), QPoint(link->width(), 0)).x(), c.page->width());
  EXPECT_EQ(link->height(), 44);
}

}  // namespace
}  // namespace qorvi::module::ipo
