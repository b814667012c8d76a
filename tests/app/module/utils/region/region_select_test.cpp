// The calling-code picker offscreen: group starts, the search state on text
// and focus, the painted lists, the index bar and the selection.
#include "app/module/utils/region/region_index_bar.h"
#include "app/module/utils/region/region_list_view.h"
#include "app/module/utils/region/region_select_page.h"
#include "app/module/utils/region/region_vm.h"

#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "simulator/nation_code_book.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

using providers::Area;
using providers::NationCodeListElement;

struct ServerGroups {
  QList<NationCodeListElement> regions;
  QStringList tags;
};

ServerGroups serverGroups() {
  const Area area = Area::fromJson(sim::NationCodeBook::builtInArea());
  ServerGroups out{area.usualList, {}};
  for (const auto& [key, group] : area.nationCodeMap) {
    out.tags.append(key);
    out.regions.append(group);
  }
  return out;
}

NationCodeListElement regionOf(const char* code, const char* tag) {
  NationCodeListElement r;
  r.code = QString::fromLatin1(code);
  if (tag) r.tag = QString::fromLatin1(tag);
  return r;
}

TEST(RegionSelectTest, GroupStartsFollowTagChanges) {
  QList<NationCodeListElement> regions = {regionOf("+1", "*"), regionOf("+2", "*"), regionOf("+3", "A"),
                                          regionOf("+4", nullptr), regionOf("+5", ""), regionOf("+6", "A")};
  RegionSelectViewModel::setShowSuspensionStatus(regions);
  std::vector<bool> starts;
  for (const auto& r : regions) starts.push_back(r.isShowSuspension);
  EXPECT_EQ(starts, (std::vector<bool>{true, false, true, true, false, true})) << "a missing tag counts as empty";
  QList<NationCodeListElement> none;
  RegionSelectViewModel::setShowSuspensionStatus(none);
  EXPECT_TRUE(none.isEmpty());
}

TEST(RegionSelectTest, SearchNeedsTextAndFocus) {
  clock::FakeClock clock;
  const ServerGroups list = serverGroups();
  NationCodeListElement hk = regionOf("+852", nullptr);
  RegionSelectViewModel vm(hk, list.regions, list.tags, clock);
  EXPECT_EQ(vm.targetScrollIndex(), 0) << "the common Hong Kong entry comes first";
  EXPECT_EQ(RegionSelectViewModel(regionOf("+853", nullptr), list.regions, list.tags, clock).targetScrollIndex(), 2);
  EXPECT_EQ(RegionSelectViewModel(regionOf("+999", nullptr), list.regions, list.tags, clock).targetScrollIndex(), 0);

  int notified = 0;
  QObject context;
  vm.listen(&context, [&] { ++notified; });
  vm.searchFocusChanged(true);
  EXPECT_FALSE(vm.isSearching());
  clock.advance(std::chrono::milliseconds(200));
  EXPECT_FALSE(vm.isSearching()) << "focus on an empty field starts nothing";
  vm.searchTextChanged(QStringLiteral("   "));
  EXPECT_FALSE(vm.isSearching()) << "blanks only";
  vm.searchTextChanged(QStringLiteral(" Xiang Gang "));
  EXPECT_TRUE(vm.isSearching());
  EXPECT_EQ(vm.query(), "xianggang");
  ASSERT_EQ(vm.results().size(), 1u);
  EXPECT_EQ(vm.store().regions.value()[vm.results()[0]].nation, "中国香港");
  const int before = notified;
  vm.searchFocusChanged(false);
  EXPECT_TRUE(vm.isSearching()) << "the focus settles after 200 ms";
  clock.advance(std::chrono::milliseconds(199));
  EXPECT_TRUE(vm.isSearching());
  clock.advance(std::chrono::milliseconds(1));
  EXPECT_FALSE(vm.isSearching());
  EXPECT_GT(notified, before);
}

class RegionSelectPageTest : public ::testing::Test {
protected:
  static void show(QWidget& w) {
    w.resize(300, 400);
    w.show();
    QApplication::processEvents();
  }
};

TEST_F(RegionSelectPageTest, TheServersListWithHeadersIndexAndSearch) {
  const ServerGroups list = serverGroups();
  std::vector<QString> picked;
  RegionSelectContainer container(regionOf("+1", nullptr), list.regions, list.tags,
                                  [&](const NationCodeListElement& r) { picked.push_back(r.nation); });
  show(container);
  RegionSelectPage& page = *container.page();
  RegionListView& indexed = *page.indexedList();
  EXPECT_EQ(page.shownPart(), indexed.parentWidget()->parentWidget());
  EXPECT_EQ(indexed.headerOf(0), QString("热门"));
  EXPECT_EQ(indexed.headerOf(1), std::nullopt);
  EXPECT_EQ(indexed.headerOf(4), QString("A"));
  ASSERT_NE(page.indexBar(), nullptr);
  EXPECT_EQ(page.indexBar()->letters().first(), "*");
  EXPECT_EQ(page.indexBar()->letters().size(), list.tags.size() + 1);
  // Opened at the current region: the first entry whose code is "+1".
  const int target = container.viewModel().targetScrollIndex();
  EXPECT_EQ(indexed.regionAt(target).code, "+1");
  EXPECT_GT(indexed.verticalScrollBar()->value(), 0);
  EXPECT_EQ(indexed.floatingHeader(), QString("J"));
  EXPECT_EQ(indexed.entryAt(QPoint(10, 28 + 16)), target) << "the current row shows under the floating header";

  // The index bar jumps to a group and shows the hint meanwhile.
  RegionIndexBar& bar = *page.indexBar();
  const int mRow = int(bar.letters().indexOf(QStringLiteral("M")));
  const QPoint mPoint(bar.width() / 2, bar.height() / 2 - (bar.letters().size() * 14) / 2 + mRow * 14 + 7);
  QTest::mousePress(&bar, Qt::LeftButton, {}, mPoint);
  EXPECT_EQ(indexed.floatingHeader(), QString("M"));
  EXPECT_EQ(indexed.regionAt(indexed.firstEntryOfTag(QStringLiteral("M"))).nation, "马达加斯加");
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, mPoint);

  // Typing with focus searches; a tap on a result clears the search first.
  page.searchField()->setFocus();
  QApplication::setActiveWindow(&container);
  QTest::keyClicks(page.searchField(), QStringLiteral("852"));
  ASSERT_TRUE(container.viewModel().isSearching());
  RegionListView& results = *page.resultList();
  EXPECT_EQ(page.shownPart(), results.parentWidget()->parentWidget());
  ASSERT_EQ(results.entryCount(), 1);
  QTest::mouseClick(results.viewport(), Qt::LeftButton, {}, results.rowRect(0).center());
  EXPECT_EQ(picked, std::vector<QString>{"中国香港"});
  EXPECT_EQ(page.searchField()->text(), "");
  EXPECT_FALSE(container.viewModel().isSearching());

  page.searchField()->setFocus();
  page.searchField()->insert(QStringLiteral("火星"));
  ASSERT_TRUE(container.viewModel().isSearching());
  EXPECT_EQ(page.shownPart(), page.noResult()->parentWidget());
  EXPECT_EQ(page.noResult()->text(), "未找到相关信息");
}

TEST_F(RegionSelectPageTest, TheBuiltInListHasNoHeadersNorIndex) {
  std::vector<QString> picked;
  RegionSelectContainer container(NationCodeListElement::defaultRegion(), RegionVm::builtInRegions(false), {},
                                  [&](const NationCodeListElement& r) { picked.push_back(r.code); });
  show(container);
  RegionListView& list = *container.page()->indexedList();
  EXPECT_EQ(container.page()->indexBar(), nullptr);
  ASSERT_EQ(list.entryCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list.headerOf(i), std::nullopt);
  EXPECT_EQ(list.floatingHeader(), std::nullopt);
  EXPECT_EQ(list.verticalScrollBar()->value(), 0);
  EXPECT_EQ(list.regionAt(3).nation, "中國香港");
  EXPECT_EQ(list.rowRect(1).top(), 32) << "32-high rows";
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.rowRect(3).center());
  EXPECT_EQ(picked, std::vector<QString>{"+852"});

}

TEST_F(RegionSelectPageTest, CurrentRowIsLightBlueInBothThemes) {
  theme::AppTheme theme({.applyToApplication = false});
  RegionSelectContainer container(NationCodeListElement::defaultRegion(), RegionVm::builtInRegions(true), {},
                                  [](const NationCodeListElement&) {});
  show(container);
  RegionListView& list = *container.page()->indexedList();
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    theme.setThemeType(*type);
    QApplication::processEvents();
    const QImage shot = list.viewport()->grab().toImage();
    const QColor background = theme::AppTheme::of(&list).color().background;
    const QColor current = shot.pixelColor(list.rowRect(1).center() + QPoint(-40, 0));
    const QColor other = shot.pixelColor(list.rowRect(2).center() + QPoint(-40, 0));
    EXPECT_EQ(other.rgb(), background.rgb()) << type->isLight();
    EXPECT_NE(current.rgb(), other.rgb());
    EXPECT_GT(current.blue(), background.blue()) << "system blue at 8 % over the background";
  }
}

}  // namespace
}  // namespace qorvi::module
