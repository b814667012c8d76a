// The calling-code search over the simulated broker's full list, and the
// region part of the login view model.
#include "app/module/utils/region/region_matcher.h"
#include "app/module/utils/region/region_vm.h"

#include "../broker_sim_fixture.h"
#include "app/providers/l10n/l10n_provider.h"
#include "async/blocking_wait.h"
#include "simulator/nation_code_book.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

using providers::Area;
using providers::NationCodeListElement;

// The server's list as the login view model lays it out.
QList<NationCodeListElement> serverList() {
  const Area area = Area::fromJson(sim::NationCodeBook::builtInArea());
  QList<NationCodeListElement> regions = area.usualList;
  for (const auto& [key, group] : area.nationCodeMap) regions.append(group);
  return regions;
}

QStringList namesFound(const RegionMatcher& matcher, const QList<NationCodeListElement>& regions, const char* query) {
  QStringList names;
  for (int i : matcher.search(RegionMatcher::normalizedQuery(QString::fromUtf8(query)))) names.append(regions[i].nation);
  return names;
}

TEST(RegionMatcherTest, SearchesOverTheFullList) {
  const QList<NationCodeListElement> regions = serverList();
  ASSERT_GE(regions.size(), 240);
  const RegionMatcher matcher(regions);
  struct Case {
    const char* query;
    QStringList names;
  };
  const Case cases[] = {
      {"852", {"中国香港"}},
      {"香港", {"中国香港"}},
      {"xianggang", {"中国香港"}},
      {"XiangGang", {"中国香港"}},
      {"xg", {"中国香港", "墨西哥"}},
      {"zgxg", {"中国香港"}},
      {"zg香港", {"中国香港"}},
      {"香港abc", {"中国香港"}},
      {"zg 香 港", {"中国香港"}},
      {"中国", {"中国香港", "中国内地", "中国澳门", "中国台湾"}},
      {"+1", {"安圭拉", "安提瓜和巴布达", "巴巴多斯", "巴哈马", "百慕大", "北马里亚纳群岛", "波多黎各",
              "多米尼加共和国", "多米尼克", "格林纳达", "关岛", "荷属圣马丁", "加拿大", "开曼群岛", "美国",
              "美属萨摩亚", "美属维尔京群岛", "蒙特塞拉特", "圣基茨和尼维斯", "圣卢西亚", "圣文森特和格林纳丁斯",
              "特克斯和凯科斯群岛", "特立尼达和多巴哥", "牙买加", "英属维尔京群岛"}},
      {"qwerty", {}},
      {"zz香港", {}},
      {"火星", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(namesFound(matcher, regions, c.query), c.names);
  }
}

TEST(RegionMatcherTest, KeysAndParts) {
  NationCodeListElement noPinyin;
  noPinyin.code = QStringLiteral("+999");
  noPinyin.nation = QStringLiteral("无拼音");
  NationCodeListElement gap;
  gap.code = QStringLiteral("+1");
  gap.nation = QStringLiteral("测试");
  gap.pinyin = QStringLiteral("ce  shi");
  const RegionMatcher matcher({noPinyin, gap});
  EXPECT_TRUE(matcher.matches(0, u"999"));
  EXPECT_TRUE(matcher.matches(0, u"拼音"));
  EXPECT_FALSE(matcher.matches(0, u"w"));
  // Initials stop at the first empty word; the full pinyin still matches.
  EXPECT_TRUE(matcher.matches(1, u"c"));
  EXPECT_FALSE(matcher.matches(1, u"cs"));
  EXPECT_TRUE(matcher.matches(1, u"ceshi"));

  EXPECT_EQ(RegionMatcher::queryParts(u"zg香港"), (QStringList{"zg", "香港"}));
  EXPECT_EQ(RegionMatcher::queryParts(u"香港abc"), (QStringList{"香港"}));
  EXPECT_EQ(RegionMatcher::queryParts(u"a中b国c"), (QStringList{"a", "中", "b", "国"}));
  EXPECT_EQ(RegionMatcher::queryParts(u"abc"), QStringList());
  EXPECT_EQ(RegionMatcher::normalizedQuery(QStringLiteral("  Xiang Gang\t")), "xianggang");
}

class RegionVmTest : public test::BrokerSimFixture {};

TEST_F(RegionVmTest, BuiltInFourThenTheServersGroups) {
  RegionVm vm;
  EXPECT_EQ(vm.region.code, "+86");
  EXPECT_EQ(vm.region.nation, "中国内地");
  EXPECT_EQ(vm.region.pinyin, "zhong guo nei di");
  EXPECT_TRUE(vm.regionList.isEmpty());

  const QList<NationCodeListElement> traditional = RegionVm::builtInRegions(false);
  QStringList codes, names;
  for (const auto& r : traditional) {
    codes << r.code;
    names << r.nation;
    EXPECT_EQ(r.tag, QString());
    EXPECT_EQ(r.pinyin, QString());
  }
  EXPECT_EQ(codes, (QStringList{"+853", "+86", "+886", "+852"}));
  EXPECT_EQ(names, (QStringList{"中國澳門", "中國內地", "中國台灣", "中國香港"}));
  EXPECT_EQ(RegionVm::builtInRegions(true)[1].nation, "中国内地");

  int changes = 0;
  vm.onRegionListChanged = [&] { ++changes; };
  EXPECT_TRUE(async::blockingWait(vm.fetchRegionList(true)));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(vm.regionList.size(), sim->nationCodes().regionCount());
  EXPECT_EQ(vm.regionList.first().tag, QString("*"));
  EXPECT_EQ(vm.regionList.first().code, "+852");
  EXPECT_EQ(vm.regionIndexes.first(), "A");
  EXPECT_EQ(vm.regionIndexes.last(), "Z");
  EXPECT_EQ(vm.regionList.last().tag, QString("Z"));
  // A second answer replaces the groups rather than adding to them.
  EXPECT_TRUE(async::blockingWait(vm.fetchRegionList(true)));
  EXPECT_EQ(vm.regionIndexes.count(QStringLiteral("A")), 1);
}

TEST_F(RegionVmTest, TheBuiltInNamesFollowTheLocale) {
  l10n::L10nProvider& l10n = l10n::L10nProvider::shared();
  const l10n::AppLocale before = l10n.locale();
  for (const auto& [locale, name] : {std::pair{l10n::AppLocale::zhHK(), "中國香港"},
                                     std::pair{l10n::AppLocale::enUS(), "中國香港"},
                                     std::pair{l10n::AppLocale::zhCN(), "中国香港"}}) {
    sim->enqueue(QLatin1String(sim::kNationCodePath), sim::HttpReply::failure(QStringLiteral("500"), QString()));
    l10n.setLocale(locale);
    RegionVm vm;
    vm.fetchRegionList();
    ASSERT_EQ(vm.regionList.size(), 4) << "at once, before the answer";
    EXPECT_EQ(vm.regionList[3].nation, QString::fromUtf8(name)) << locale.name().toStdString();
    QTRY_COMPARE_WITH_TIMEOUT(sim->requests().size() > 0, true, 5000);
    sim->clearRequests();
  }
  l10n.setLocale(before);
}

TEST_F(RegionVmTest, AFailedRequestKeepsTheBuiltInList) {
  sim->enqueue(QLatin1String(sim::kNationCodePath), sim::HttpReply::failure(QStringLiteral("500"), QStringLiteral("no")));
  RegionVm vm;
  EXPECT_FALSE(async::blockingWait(vm.fetchRegionList(false)));
  ASSERT_EQ(vm.regionList.size(), 4);
  EXPECT_EQ(vm.regionList[3].nation, "中國香港");
  EXPECT_TRUE(vm.regionIndexes.isEmpty());
}

}  // namespace
}  // namespace qorvi::module
