// The IPO centre page in a host window against the simulated broker over TLS:
// it opens on the subscribable tab with every list filled after its first
// load, reloads once when the application comes back to the foreground (and
// once for two quick returns), and pages tab 3 when scrolled to the end with
// real-time Hong Kong quotes, while tab 2 asks for nothing and BMP quotes
// page nothing and show their notice.
#include "../../ipo_sim_fixture.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_lifecycle/app_lifecycle.h"
#include "error_guard/error_guard.h"
#include "ipo_center_fixture.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

using app_lifecycle::AppLifecycle;
using app_lifecycle::AppLifecycleState;
using qorvi::test::waitUntil;

const QString kRank = QStringLiteral("/v3/rank/ipo");
const QString kTable = QStringLiteral("/api/makeNew/getTableDataByStatus");
const QString kList = QLatin1String(sim::kIpoListPath);

class IpoCentrePageSim : public test::IpoSimFixture {
protected:
  IpoCentrePageSim() : IpoSimFixture(QStringLiteral("86-13800000008"), QStringLiteral("u8"), 1008) {}

  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    AppLifecycle::shared().setState(AppLifecycleState::resumed);
    IpoSimFixture::SetUp();
    hkQuotes(providers::QuotePermission::level1);
  }
  void TearDown() override {
    page.reset();
    providers::PermissionManager::shared().setPermissionV2(std::nullopt);
    IpoSimFixture::TearDown();
  }

  static void hkQuotes(providers::QuotePermission level) {
    providers::Permission record;
    record.hk = level;
    providers::QuotePermissionArea area;
    area.mainland = record;
    area.nonMainland = record;
    providers::PermissionManager::shared().setPermissionV2(area);
  }

  // The page, shown, after its first load (2 s on the fake clock).
  IpoCenterWidget& open(std::optional<int> tab = std::nullopt) {
    auto vm = std::make_unique<IPOCenterViewModel>(&fake);
    model = vm.get();
    page = tab ? std::make_unique<IpoCenterPage>(*tab, std::move(vm), nullptr)
               : std::make_unique<IpoCenterPage>(IpoCenterPage::kDefaultTab, std::move(vm), nullptr);
    page->resize(380, 725);
    page->show();
    EXPECT_TRUE(waitUntil([&] { return page->body()->isStarted(); }));
    fake.advance(std::chrono::milliseconds(2000));
    EXPECT_TRUE(waitUntil([&] { return sim->hits(kRank) == 1 && !model->isLoading(); }));
    settle(50);
    return *page->body()->centerWidget();
  }
  void showTab(int index) {
    page->body()->tabController()->setIndex(index);
    settle(50);
    page->body()->centerWidget()->scrollView()->relayout();
  }
  void scrollToEnd() {
    ui::SliverScrollView* view = page->body()->centerWidget()->scrollView();
    view->relayout();
    view->jumpTo(view->maxOffset());
    QWheelEvent wheel(QPointF(100, 300), view->viewport()->mapToGlobal(QPointF(100, 300)), {}, QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &wheel);
    settle(100);
  }
  [[nodiscard]] QList<int> rankPages() const {
    QList<int> pages;
    for (const sim::RecordedRequest& r : sim->requests(kRank)) pages << r.json().value_or(Json()).value("pageNum", 0);
    return pages;
  }

  clock::FakeClock fake;
  IPOCenterViewModel* model = nullptr;
  std::unique_ptr<IpoCenterPage> page;
};

TEST_F(IpoCentrePageSim, OpensOnTheSubscribableTabWithEveryListFilled) {
  IpoCenterWidget& centre = open();
  EXPECT_EQ(centre.tabIndex(), 1);
  EXPECT_EQ(model->store().tabIndex.value(), 1);
  EXPECT_FALSE(centre.available()->items().empty());
  EXPECT_TRUE(centre.available()->rows()->canvas()->isVisible());
  EXPECT_EQ(centre.beListed()->items().size(), 4u);
  EXPECT_EQ(centre.tableData()->items().size(), 20u);
  EXPECT_EQ(model->store().rankList->size(), 20u);
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page.get()));
  EXPECT_TRUE(texts.contains(QStringLiteral("立即认购")) || texts.contains(QStringLiteral("认购详情")))
      << texts.join('|').toStdString();
}

TEST_F(IpoCentrePageSim, AReturnToTheForegroundReloadsOnce) {
  IpoCenterWidget& centre = open();
  ASSERT_EQ(sim->hits(kList), 1);
  AppLifecycle::shared().setState(AppLifecycleState::inactive);
  AppLifecycle::shared().setState(AppLifecycleState::resumed);
  ASSERT_TRUE(waitUntil([&] { return sim->hits(kList) == 2 && !model->isLoading(); }));
  settle(200);
  EXPECT_EQ(sim->hits(kList), 2);
  EXPECT_EQ(sim->hits(kRank), 2);
  // Two returns within one turn of the loop reload once.
  centre._refresh();
  centre._refresh();
  ASSERT_TRUE(waitUntil([&] { return sim->hits(kList) == 3 && !model->isLoading(); }));
  settle(200);
  EXPECT_EQ(sim->hits(kList), 3);
  // The reload starts tab 3 over from its first page.
  EXPECT_EQ(rankPages().back(), 1);
}

TEST_F(IpoCentrePageSim, TheEndOfTheNewlyListedTabAsksForTheNextPageWithRealTimeQuotes) {
  IpoCenterWidget& centre = open(3);
  EXPECT_EQ(centre.tabIndex(), 3);
  ASSERT_EQ(centre.newListed()->table()->options().rowCount, 20);
  scrollToEnd();
  ASSERT_TRUE(waitUntil([&] { return sim->hits(kRank) == 2 && model->store().rankList->size() == 40u; }));
  EXPECT_EQ(rankPages(), (QList<int>{1, 2}));
  settle(100);
  EXPECT_EQ(centre.newListed()->table()->options().rowCount, 40);
  EXPECT_FALSE(centre.newListed()->showsBmpNotice());

  // The to-be-listed tab pages nothing.
  showTab(2);
  ASSERT_EQ(centre.tabIndex(), 2);
  const int ranks = sim->hits(kRank);
  const int tables = sim->hits(kTable);
  scrollToEnd();
  EXPECT_EQ(sim->hits(kRank), ranks);
  EXPECT_EQ(sim->hits(kTable), tables);
}

TEST_F(IpoCentrePageSim, WithBmpQuotesTheTablePagesNothingAndSaysWhy) {
  hkQuotes(providers::QuotePermission::bmp);
  IpoCenterWidget& centre = open(3);
  settle(100);
  EXPECT_TRUE(centre.newListed()->showsBmpNotice());
  scrollToEnd();
  settle(300);
  EXPECT_EQ(sim->hits(kRank), 1);
  QWidget* notice = nullptr;
  for (QWidget* w : page->findChildren<QWidget*>(QStringLiteral("ipoBmpNotice"))) {
    if (w->isVisible()) notice = w;
  }
  ASSERT_NE(notice, nullptr) << "under the rows";
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTexts(notice));
  EXPECT_EQ(texts.join(QString()), QStringLiteral("BMP行情仅支持查看20只股票"));
}

}  // namespace
}  // namespace qorvi::module::ipo
