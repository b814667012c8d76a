// The selection of a news category: which feed it reads and fetches, and
// which item and detail page a first page or a tap selects.
#include "app/config/settings.h"
#include "app/module/utils/news/home_page_model.h"
#include "app/module/utils/news/news_view_model.h"

#include <gtest/gtest.h>

namespace qorvi::module::news {
namespace {

InfoMeta feedOf(int count, const QString& prefix = QStringLiteral("n")) {
  InfoMeta meta;
  for (int i = 0; i < count; ++i) meta.dataList.push_back(InfoItem{.id = prefix + QString::number(i + 1)});
  return meta;
}

QString web() { return config::Settings::generalWebUrl(); }

TEST(NewsViewModel, FirstPageSelectsTheKeptIndexWhileItIsInTheList) {
  HomePageModel model;
  NewsViewModel vm(NewsCategory::us);
  vm.store().selectedIndex = 9;
  model.store().usStocksMeta = feedOf(10);
  vm.onFetchCompleted(model);
  EXPECT_EQ(vm.selectedId(), QStringLiteral("n10"));
  EXPECT_EQ(vm.store().detailUrl.value(), web() + QStringLiteral("/news/n10"));

  model.store().usStocksMeta = feedOf(9);
  vm.onFetchCompleted(model);
  EXPECT_EQ(vm.selectedId(), QStringLiteral("n1"));

  int notified = 0;
  vm.listen(&vm, [&] { ++notified; });
  model.store().usStocksMeta = InfoMeta{};
  vm.onFetchCompleted(model);
  EXPECT_EQ(vm.store().detailUrl.value(), web() + QStringLiteral("/news/n1")) << "an empty feed keeps the detail";
  EXPECT_EQ(notified, 1);
}

TEST(NewsViewModel, ColumnsOpenTheirOwnDetailPage) {
  HomePageModel model;
  NewsViewModel vm(NewsCategory::zhuanLan);
  vm.updateZhuanLanSelect(2, QStringLiteral("88"));
  EXPECT_EQ(vm.store().selectedIndex.value(), 2);
  EXPECT_EQ(vm.store().detailUrl.value(), web() + QStringLiteral("/zhuanlan_detail/88"));
  model.store().zhuanLanMeta = feedOf(3, QStringLiteral("z"));
  vm.onFetchCompleted(model);
  EXPECT_EQ(vm.store().detailUrl.value(), web() + QStringLiteral("/zhuanlan_detail/z3"));

  vm.updateCurrentNewsInfo(0, QStringLiteral("a/b?c#d"));
  EXPECT_EQ(vm.store().detailUrl.value(), web() + QStringLiteral("/news/a%2Fb%3Fc%23d")) << "an id is one path segment";
  vm.changeCategory(NewsCategory::hk);
  EXPECT_EQ(vm.store().selectedIndex.value(), 0);
  EXPECT_EQ(vm.category(), NewsCategory::hk);
}

// Each category reads its own feed; the others read the last state, else Hong Kong's.
TEST(NewsViewModel, FilterReadsTheCategoryFeed) {
  HomePageModel model;
  model.store().hkStocksMeta = feedOf(1, QStringLiteral("hk"));
  model.store().usStocksMeta = feedOf(1, QStringLiteral("us"));
  model.store().hsStocksMeta = feedOf(1, QStringLiteral("hs"));
  model.store().ipoStocksMeta = feedOf(1, QStringLiteral("ipo"));
  model.store().favoriteMeta = feedOf(1, QStringLiteral("fav"));
  model.store().zhuanLanMeta = feedOf(1, QStringLiteral("zl"));
  const std::vector<std::pair<NewsCategory, QString>> table = {
      {NewsCategory::hk, "hk1"},         {NewsCategory::us, "us1"},        {NewsCategory::hs, "hs1"},
      {NewsCategory::ipo, "ipo1"},       {NewsCategory::selfSelect, "fav1"}, {NewsCategory::zhuanLan, "zl1"},
      {NewsCategory::seven24, "hk1"},    {NewsCategory::research, "hk1"}};
  for (const auto& [category, first] : table) {
    NewsViewModel vm(category);
    EXPECT_EQ(vm.filter(model).dataList.front().id, first) << utils::enumText(category).toStdString();
    EXPECT_TRUE(vm.lastFeedState());
    EXPECT_TRUE(static_cast<bool>(vm.fetchInfoData(model)));
  }
  NewsViewModel vm(NewsCategory::us);
  (void)vm.filter(model);
  vm.changeCategory(NewsCategory::research);
  EXPECT_EQ(vm.filter(model).dataList.front().id, QStringLiteral("us1")) << "the last feed state";
}

}  // namespace
}  // namespace qorvi::module::news
