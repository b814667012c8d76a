// The IPO detail page against the simulated broker and IPO data service over
// TLS: the signed-in account's IPO, the offering details, the company
// profile and the prospectus address of an open offer, with the asset id
// sent unchanged; a code the service does not know leaves the blocks empty.
#include "../../ipo_sim_fixture.h"
#include "app/module/ipo/pages/ipo_detail/company_profile.h"
#include "app/module/ipo/pages/ipo_detail/ipo_detail_header.h"
#include "app/module/ipo/pages/ipo_detail/ipo_detail_page.h"
#include "app/module/ipo/pages/ipo_detail/ipo_detail_texts.h"
#include "app/module/utils/ipo/step_widget.h"
#include "app/module/utils/news_info/news_list.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/providers/l10n/l10n_provider.h"
#include "simulator/ipo_book.h"
#include "support/test_support.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

class IpoDetailSim : public test::IpoSimFixture {
protected:
  IpoDetailSim() : IpoSimFixture(QStringLiteral("86-13800000007"), QStringLiteral("u7"), 1007) {}
  void seed() override { sim::seedDemoIpo(*book, QStringLiteral("A1")); }
  void TearDown() override {
    page.reset();
    IpoSimFixture::TearDown();
  }

  IpoDetailPage& open(const QString& assetId) {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    IpoDetailPage::Hooks hooks;
    hooks.showApply = [](QString, quote::ipo::AvailableItem) {};
    hooks.showRecodeDetail = [](QString, QString, QString) {};
    page = std::make_unique<IpoDetailPage>(assetId, false, std::nullopt, std::nullopt, nullptr, std::move(hooks));
    page->resize(380, 900);
    page->show();
    return *page;
  }

  [[nodiscard]] std::optional<Json> bodyOf(const QString& path) const {
    const QList<sim::RecordedRequest> asked = sim->requests(path);
    if (asked.isEmpty()) return std::nullopt;
    return asked.last().json();
  }

  std::unique_ptr<IpoDetailPage> page;
};

TEST_F(IpoDetailSim, AnOpenOfferLoadsEveryBlockForTheSignedInAccount) {
  IpoDetailPage& p = open(QStringLiteral("02476.hk"));
  const IPODetailStore& store = p.viewModel().store();
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] {
        return store.offeringDetails.value() && store.companyProfile.value() && store.noticeUrl.value() &&
               store.availableItem.value();
      },
      30000));
  // The IPO of A1 through the signed-in path; the data service gets the id unchanged.
  EXPECT_FALSE(sim->requests(QStringLiteral("/account/getIPOBaseInfoLogin/v1")).isEmpty());
  const std::optional<Json> offering = bodyOf(QStringLiteral("/api/offeringDetails/getOfferingDetails"));
  ASSERT_TRUE(offering.has_value());
  EXPECT_EQ((*offering)["code"], "02476.hk");
  EXPECT_EQ((*offering)["name"], "");
  EXPECT_EQ((*bodyOf(QStringLiteral("/api/offeringDetails/v1/getCompanyProfile")))["code"], "02476.hk");

  ASSERT_TRUE(qorvi::test::waitUntil([&] { return p.header()->priceText() != QStringLiteral("--"); }));
  EXPECT_EQ(p.header()->priceText(), QStringLiteral("3.100 ~ 3.500"));
  EXPECT_EQ(store.availableItem.value()->stockCode, QStringLiteral("02476"));
  // The page takes the store's answers on its next turn: the bar and the
  // timeline follow the item once that pass has run.
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return !p.bottomBar()->buttonRect().isEmpty(); }));
  // The timeline takes the item's dates.
  for (const StepWidget::Step& s : p.steps()->steps()) EXPECT_NE(s.date, QStringLiteral("--")) << s.title.toStdString();
  // The prospectus address is a web address on the simulator's web service.
  EXPECT_TRUE(detail_texts::openableProspectus(store.noticeUrl.value()).has_value()) << store.noticeUrl.value()->toStdString();
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return !p.companyProfile()->cornerstoneInvestors()->rows().empty(); }));
}

// The news tab loads its next page at the bottom of the page, as the other
// lists do, once per page.
TEST_F(IpoDetailSim, TheNewsTabLoadsMoreAtItsEnd) {
  IpoDetailPage& p = open(QStringLiteral("02476.hk"));
  int tab = -1;
  for (std::size_t i = 0; i < p.panes().size(); ++i) {
    if (p.panes()[i] == IpoDetailPage::Pane::news) tab = int(i);
  }
  ASSERT_GE(tab, 0);
  p.tabController()->setIndex(tab);
  auto* news = dynamic_cast<news_info::NewsList*>(p.pane(IpoDetailPage::Pane::news));
  ASSERT_NE(news, nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return news->page() == 1 && !news->items().empty(); }, 30000));
  const QString path = news_info::kNewsPagePath;
  const auto pagesAsked = [&] {
    QList<int> pages;
    for (const sim::RecordedRequest& r : sim->requests(path)) pages << r.json().value_or(Json())["pageNo"].get<int>();
    return pages;
  };
  // The first twenty rows leave the end in view: the next page comes by
  // itself, and then each one as the end is scrolled to.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return news->page() == 2; }, 20000));
  EXPECT_EQ(news->items().size(), 40u);
  QScrollBar* bar = p.scrollView()->verticalScrollBar();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return news->page() == 3 || bar->maximum() > 0; }, 20000));
  if (news->page() != 3) bar->setValue(bar->maximum());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return news->page() == 3; }, 20000));
  EXPECT_EQ(news->items().size(), 60u);
  // Sixty in all: the end asks for nothing more.
  bar->setValue(bar->maximum());
  QTest::qWait(600);
  EXPECT_EQ(pagesAsked(), QList<int>({1, 2, 3}));
}

TEST_F(IpoDetailSim, ACodeTheServiceDoesNotKnowLeavesTheBlocksEmpty) {
  IpoDetailPage& p = open(QStringLiteral("09999.hk"));
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] { return !sim->requests(QStringLiteral("/api/noticeDownload/getNoticePath")).isEmpty(); }, 30000));
  qorvi::test::drainEvents(20);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return p.viewModel().loadCount() == 1; }));
  const IPODetailStore& store = p.viewModel().store();
  EXPECT_FALSE(store.availableItem.value().has_value());
  EXPECT_FALSE(store.noticeUrl.value().has_value());
  EXPECT_TRUE(p.bottomBar()->buttonRect().isEmpty());
  EXPECT_EQ(p.header()->priceText(), QStringLiteral("--"));
}

}  // namespace
}  // namespace qorvi::module::ipo
