// The region route page: the broker's list in its order, the given region
// marked, the tap's result through the navigator, an empty page when the
// request fails, and requests that outlive their page and header step.
#include "app/module/user_account/pages/region_list/region_list.h"

#include "../../../utils/broker_sim_fixture.h"
#include "app/widgets/status/nomore_tips.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "navigator/navigator.h"
#include "navigator/route.h"
#include "navigator/route_arguments.h"
#include "simulator/nation_code_book.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace qorvi::module::user_account {
namespace {

using providers::NationCodeListElement;

NationCodeListElement codeOnly(const char* code) {
  NationCodeListElement r;
  r.code = QString::fromLatin1(code);
  return r;
}

class RegionListPageTest : public test::BrokerSimFixture {
protected:
  // The page after its list arrived.
  static void settle(RegionList& page) {
    QTRY_VERIFY_WITH_TIMEOUT(!page.regions().isEmpty(), 5000);
  }
  static std::vector<int> marked(const RegionList& page) {
    std::vector<int> rows;
    for (int i = 0; i < page.regions().size(); ++i) {
      if (page.rows()->isMarked(i)) rows.push_back(i);
    }
    return rows;
  }
};

TEST_F(RegionListPageTest, MarksTheGivenRegionInTheServersOrder) {
  RegionList page(codeOnly("+852"));
  page.resize(375, 700);
  page.show();
  settle(page);
  EXPECT_EQ(page.regions().size(), sim->nationCodes().regionCount());
  EXPECT_EQ(page.regions().first().nation, "中国香港");
  EXPECT_EQ(page.regions().last().nation, "中国香港") << "a common region is listed again in its group";
  EXPECT_EQ(marked(page), (std::vector<int>{0, int(page.regions().size()) - 1}));
  EXPECT_TRUE(page.closingLine()->isVisibleTo(&page));
  EXPECT_EQ(page.closingLine()->text(), "我是有底线的");

  RegionList unknown(codeOnly("+999"));
  settle(unknown);
  EXPECT_TRUE(marked(unknown).empty());
  RegionList none;
  settle(none);
  EXPECT_TRUE(marked(none).empty());
}

TEST_F(RegionListPageTest, ATapPopsWithTheRegionAndBackWithNothing) {
  navigator::Navigator stack;
  stack.resize(375, 700);
  stack.show();
  RegionList* shown = nullptr;
  const navigator::RoutePtr route = navigator::Route::page(
      {QStringLiteral("/region_list"), {}}, [&](QWidget* parent, const navigator::RouteSettings&) {
        shown = new RegionList(codeOnly("+86"), parent);
        return shown;
      });
  async::spawn(stack.push(navigator::Route::page(
      {QStringLiteral("/"), {}}, [](QWidget* parent, const navigator::RouteSettings&) { return new QWidget(parent); })));
  QCoro::Task<QVariant> result = stack.push(route);
  QApplication::processEvents();
  ASSERT_NE(shown, nullptr);
  settle(*shown);
  EXPECT_EQ(marked(*shown), (std::vector<int>{1, int(shown->regions().size()) - 3}));
  QTest::mouseClick(shown->rows(), Qt::LeftButton, {}, QPoint(20, 48 * 2 + 24));
  const QVariant picked = async::blockingWait(std::move(result));
  ASSERT_TRUE(picked.canConvert<NationCodeListElement>());
  EXPECT_EQ(picked.value<NationCodeListElement>().code, "+853");

  QCoro::Task<QVariant> again = stack.push(navigator::Route::page(
      {QStringLiteral("/region_list"), {}},
      [](QWidget* parent, const navigator::RouteSettings&) { return new RegionList(std::nullopt, parent); }));
  QApplication::processEvents();
  ASSERT_TRUE(stack.pop());
  EXPECT_FALSE(async::blockingWait(std::move(again)).isValid()) << "back gives nothing";
}

TEST_F(RegionListPageTest, TheRoutesRegionArgument) {
  QWidget host;
  const NationCodeListElement hk = codeOnly("+852");
  std::unique_ptr<RegionList> page(RegionList::fromArguments(QVariantMap{{"region", QVariant::fromValue(hk)}}, &host));
  EXPECT_EQ(page->region(), hk);
  EXPECT_EQ(std::unique_ptr<RegionList>(RegionList::fromArguments(QVariantMap{}, &host))->region(), std::nullopt);
  EXPECT_EQ(std::unique_ptr<RegionList>(RegionList::fromArguments({}, &host))->region(), std::nullopt);
  EXPECT_THROW((void)RegionList::fromArguments(QVariantMap{{"region", QStringLiteral("+852")}}, &host),
               navigator::RouteArgumentError);
}

TEST_F(RegionListPageTest, AFailedRequestLeavesAnEmptyPage) {
  // The page's own request and the one awaited here both fail.
  for (int i = 0; i < 2; ++i) {
    sim->enqueue(QLatin1String(sim::kNationCodePath), sim::HttpReply::failure(QStringLiteral("500"), QString()));
  }
  RegionList page(codeOnly("+852"));
  async::blockingWait(page.loadNationCode());
  EXPECT_TRUE(page.regions().isEmpty());
  EXPECT_FALSE(page.closingLine()->isVisibleTo(&page));

  sim->nationCodes().setArea(Json{{"usualList", Json::array()}, {"nationCodeMap", Json::object()}});
  async::blockingWait(page.loadNationCode());
  EXPECT_TRUE(page.regions().isEmpty());
  EXPECT_FALSE(page.closingLine()->isVisibleTo(&page)) << "an empty answer has no closing line";
}

TEST_F(RegionListPageTest, APageClosedBeforeItsListCameLeavesTheRequestsSafe) {
  // Requests wait in the header step for their turn; the page and the
  // session's header step both go before the queued one runs.
  std::optional<QCoro::Task<void>> queued;
  {
    core::rtest::ScriptedHeaderStep step;
    core::BrokerRequestHooks hooks;
    step.into(hooks);
    core::BrokerRequestHooks::install(hooks);
    core::RequestManager::reset();
    auto page = std::make_unique<RegionList>(codeOnly("+852"));
    queued.emplace(page->loadNationCode());
    page.reset();
    core::BrokerRequestHooks::install({});
    core::RequestManager::reset();
  }
  async::blockingWait(std::move(*queued));
  QTRY_COMPARE_WITH_TIMEOUT(sim->hits(QLatin1String(sim::kNationCodePath)), 2, 5000);
}

}  // namespace
}  // namespace qorvi::module::user_account
