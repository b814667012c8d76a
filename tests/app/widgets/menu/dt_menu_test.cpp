// The desktop context menu: widths and heights from the titles, where an
// opening puts it (kept inside the window), the sub-panel following the
// pointer, and what a tap on an entry or sub-entry does.
#include "app/widgets/menu/dt_menu_config.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/menu/menu_dialog_container.h"
#include "app/widgets/overlay/menu_overlay.h"
#include "overlay_fixture.h"

#include <gtest/gtest.h>

namespace qorvi::menu {
namespace {

using overlay::PopoverOverlayUtil;
using overlay::test::OverlayFixture;

// Ten pixels a character: widths the tests can add up.
const TitleWidth kTenPerChar = [](const QString& title, bool) { return title.size() * 10.0; };

std::vector<DTMenuSubItem> groups(int n, int dividers = 0) {
  std::vector<DTMenuSubItem> subs;
  for (int i = 0; i < n; ++i) {
    DTMenuSubItem s;
    s.title = QStringLiteral("G%1").arg(i + 1);
    s.dividerBottom = i < dividers;
    subs.push_back(s);
  }
  return subs;
}

DTMenuItem entry(const QString& title) {
  DTMenuItem item;
  item.title = title;
  return item;
}

TEST(DTMenuConfig, WidthsAndHeightsFollowTheTitlesChecksIconsAndSubPanels) {
  DTMenuItem order = entry(QStringLiteral("Order"));
  DTMenuItem watch = entry(QStringLiteral("Watch"));
  watch.subItems = groups(5);
  watch.subItemColumnCount = 2;
  DTMenuItem flag = entry(QStringLiteral("HK"));
  flag.iconConfig = MenuIconConfig{QStringLiteral("assets/icons/flag_hk.png"), 15};
  DTMenuItem empty = entry(QStringLiteral("Empty"));
  empty.subItems = std::vector<DTMenuSubItem>{};

  DTMenuConfig plain({order, watch, flag, empty}, {}, kTenPerChar);
  const auto& items = plain.items();
  EXPECT_EQ(items[0].width, 24 + 50);
  EXPECT_EQ(items[1].width, 24 + 50 + 26);
  EXPECT_EQ(items[2].width, 24 + 20 + 19);
  EXPECT_EQ(items[3].width, 24 + 50);  // an empty list has no arrow
  EXPECT_EQ(items[1].subItemWidth, 24 + 20);
  EXPECT_EQ(DTMenuConfig::subPanelWidth(items[1]), 44 * 2 + 2 * 8 + 8);
  EXPECT_EQ(DTMenuConfig::subPanelHeight(items[1]), 3 * 32 + 8);
  EXPECT_EQ(DTMenuConfig::subPanelHeight(items[3]), 0);
  EXPECT_EQ(plain.itemWidth(), 100);
  EXPECT_EQ(plain.menuWidth(), 100 + 112 + 27);
  EXPECT_EQ(plain.mainPanelHeight(), 4 * 32 + 8);
  EXPECT_EQ(plain.maxDisplayHeight(), 4 * 32 + 8);

  DTMenuOptions checked;
  checked.isItemSelectEnable = true;
  checked.itemWidth = 94;
  DTMenuConfig withChecks({order, watch}, checked, kTenPerChar);
  EXPECT_EQ(withChecks.items()[0].width, 22 + 74);
  EXPECT_EQ(withChecks.itemWidth(), 94);  // explicit width wins for the rows
  EXPECT_EQ(withChecks.menuWidth(), 94 + 112 + 27);
  EXPECT_EQ(DTMenuConfig::getMaxDisplayWidth(withChecks.items()), 122 + 112 + 27);

  DTMenuItem tall = entry(QStringLiteral("Tall"));
  tall.subItems = groups(6, 2);
  tall.isSubItemSelectEnable = true;
  DTMenuConfig sub({order, tall}, {}, kTenPerChar);
  EXPECT_TRUE(sub.items()[1].subItems->front().checkColumn);
  EXPECT_EQ(sub.items()[1].subItemWidth, 22 + 24 + 20);
  EXPECT_EQ(sub.maxDisplayHeight(), 6 * 32 + 2 * 8 + 8);
}

TEST(DTMenuPlacement, OpensDownRightFlipsAtTheEdgesAndStaysInsideTheWindow) {
  struct Case {
    const char* name;
    QSizeF window;
    QPointF point;
    qreal w, h, mainH, menuW, offX, offY;
    QPointF topLeft;
    bool ltr, btt;
  };
  const Case cases[] = {
      {"room below and right", {800, 600}, {100, 100}, 300, 200, 100, 300, 0, 24, {100, 124}, true, false},
      {"bottom-right corner", {800, 600}, {700, 550}, 300, 200, 100, 300, 60, 24, {460, 350}, false, true},
      {"main panel tallest: bottom-aligned", {800, 600}, {100, 100}, 300, 200, 200, 300, 0, 0, {100, 100}, true,
       true},
      {"larger than the window", {200, 150}, {50, 50}, 300, 200, 200, 300, 0, 0, {0, 0}, false, true},
      {"right edge pushed out by the trigger width", {800, 600}, {700, 100}, 300, 200, 100, 300, 200, 0,
       {500, 100}, false, false},
      {"bottom edge pushed out by the trigger height", {800, 600}, {100, 350}, 300, 200, 100, 300, 0, 100,
       {100, 400}, true, false},
      {"wider box than the edge test", {800, 600}, {450, 100}, 300, 200, 100, 360, 0, 0, {440, 100}, true, false},
  };
  for (const Case& c : cases) {
    DTMenuPlacementInput in;
    in.window = c.window;
    in.point = c.point;
    in.maxDisplayWidth = c.w;
    in.maxDisplayHeight = c.h;
    in.mainPanelHeight = c.mainH;
    in.menuWidth = c.menuW;
    in.offsetXOnRTL = c.offX;
    in.offsetYOnTTB = c.offY;
    const DTMenuPlacement placed = placeDTMenu(in);
    EXPECT_EQ(placed.topLeft, c.topLeft) << c.name;
    EXPECT_EQ(placed.isLTR, c.ltr) << c.name;
    EXPECT_EQ(placed.isBTT, c.btt) << c.name;
  }
}

struct MenuFixture : OverlayFixture {
  DTMenuDialog* dialog() const {
    const auto entry = PopoverOverlayUtil::currentEntry();
    if (!entry || !entry->mounted()) return nullptr;
    return entry->widget()->findChild<DTMenuDialog*>();
  }
  QPoint at(const QRectF& inDialog) const {
    return dialog()->mapTo(&host, inDialog.center().toPoint());
  }
  void hoverTo(QPoint p) {
    move(p);
    flush();
  }
  void tapAt(QPoint p) {
    click(p);
    flush();
  }
};

std::vector<DTMenuItem> watchlistMenu(QStringList& log) {
  DTMenuItem detail = entry(QStringLiteral("Detail"));
  detail.onItemTap = [&log] { log << QStringLiteral("detail"); };
  detail.willCloseDialog = true;
  DTMenuItem keep = entry(QStringLiteral("Keep open"));
  keep.onItemTap = [&log] { log << QStringLiteral("keep"); };
  DTMenuItem watch = entry(QStringLiteral("Add to watchlist"));
  watch.subItems = groups(5, 0);
  watch.subItemColumnCount = 2;
  for (auto& s : *watch.subItems) s.onTap = [&log, t = s.title] { log << t; };
  return {detail, keep, watch};
}

TEST(DTMenuDialog, HoveringAnEntryWithSubEntriesShowsItsSubPanelWhichStaysWhileThePointerMovesIntoIt) {
  MenuFixture f;
  QStringList log;
  DTMenuConfig::show(f.page, watchlistMenu(log), QPointF(100, 100));
  DTMenuDialog* d = f.dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->mapTo(&f.host, QPoint(0, 0)), QPoint(100, 100));
  EXPECT_EQ(d->hoveredIndex(), -1);

  f.hoverTo(f.at(d->entryRect(2)));
  EXPECT_EQ(d->hoveredIndex(), 2);
  ASSERT_TRUE(d->subPanelShown());
  f.hoverTo(f.at(d->subEntryRect(2, 3)));
  EXPECT_TRUE(d->subPanelShown());
  EXPECT_EQ(d->hoveredIndex(), 2);

  f.hoverTo(f.at(d->entryRect(0)));
  EXPECT_FALSE(d->subPanelShown());
  f.hoverTo(QPoint(700, 500));  // off both panels
  EXPECT_EQ(d->hoveredIndex(), -1);
}

TEST(DTMenuDialog, ASubEntryRunsItsActionAndAlwaysClosesWhileAnEntryClosesOnlyWhenItSaysSo) {
  MenuFixture f;
  QStringList log;
  DTMenuConfig::show(f.page, watchlistMenu(log), QPointF(100, 100));
  DTMenuDialog* d = f.dialog();
  f.tapAt(f.at(d->entryRect(1)));
  EXPECT_EQ(log, QStringList{QStringLiteral("keep")});
  ASSERT_EQ(f.dialog(), d);  // still open

  f.hoverTo(f.at(d->entryRect(2)));
  f.hoverTo(f.at(d->subEntryRect(2, 4)));
  f.tapAt(f.at(d->subEntryRect(2, 4)));
  EXPECT_EQ(log.last(), QStringLiteral("G5"));
  EXPECT_EQ(f.dialog(), nullptr);

  DTMenuConfig::show(f.page, watchlistMenu(log), QPointF(100, 100));
  d = f.dialog();
  f.tapAt(f.at(d->entryRect(0)));
  EXPECT_EQ(log.last(), QStringLiteral("detail"));
  EXPECT_EQ(f.dialog(), nullptr);
}

TEST(DTMenuDialog, ATapBesideTheEntriesClosesTheMenu) {
  MenuFixture f;
  QStringList log;
  DTMenuConfig::show(f.page, watchlistMenu(log), QPointF(100, 100));
  DTMenuDialog* d = f.dialog();
  // The main panel's top padding is no entry.
  f.tapAt(d->mapTo(&f.host, d->mainPanelRect().topLeft().toPoint() + QPoint(20, 1)));
  EXPECT_EQ(f.dialog(), nullptr);
  EXPECT_TRUE(log.isEmpty());
}

TEST(DTMenuDialog, NearTheBottomRightCornerTheMenuEndsAtThePointAndStaysInTheWindow) {
  MenuFixture f;
  QStringList log;
  DTMenuConfig::show(f.page, watchlistMenu(log), QPointF(790, 590));
  DTMenuDialog* d = f.dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->config().isLTR());
  EXPECT_TRUE(d->config().isBTT());
  const QRect box(d->mapTo(&f.host, QPoint(0, 0)), d->size());
  EXPECT_TRUE(f.host.rect().contains(box)) << box.x() << "," << box.y();
  EXPECT_EQ(box.bottom() + 1, 590);
}

TEST(MenuDialogContainer, APrimaryClickOpensTheMenuUnderTheTriggerWithChecksAndARightClickDoesNothing) {
  MenuFixture f;
  QStringList log;
  auto* look = new QWidget;
  look->setFixedSize(60, 24);
  DTMenuItem a = entry(QStringLiteral("Light"));
  a.isSelect = true;
  auto* trigger = new MenuDialogContainer(look, {a, entry(QStringLiteral("Dark"))}, {}, f.page);
  trigger->move(200, 50);
  trigger->show();
  f.click(QPoint(210, 60), Qt::RightButton);
  EXPECT_EQ(f.dialog(), nullptr);
  f.click(QPoint(210, 60));
  DTMenuDialog* d = f.dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->mapTo(&f.host, QPoint(0, 0)), QPoint(200, 74));
  EXPECT_TRUE(d->config().isItemSelectEnable());
  EXPECT_TRUE(d->config().items()[0].checkColumn);
}

}  // namespace
}  // namespace qorvi::menu
