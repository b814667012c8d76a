// Where the desktop context menu puts its panels and rows, and what a point
// hits: rows, the bare panels, the sub-panel only while it is open, nothing
// past the panels; in both directions.
#include "app/widgets/menu/dt_menu_layout.h"
#include "app_theme/menu_style.h"

#include <gtest/gtest.h>
#include <optional>

namespace qorvi::menu {
namespace {

using Part = DTMenuHit::Part;

// Ten pixels a character: widths the cases can add up.
const TitleWidth kTenPixelsPerChar = [](const QString& title, bool) { return title.size() * 10.0; };

// Three checkable entries; the second opens a one-column sub-panel of three
// sub-entries, a divider after the first.
//   entries 22 + 24 + 50 (+ 26 arrow): item width 122; main panel 3 × 32 + 8 = 104
//   sub-entries 22 + 24 + 20 = 66: sub-panel 66 + 8 + 8 = 82 wide, 3 × 32 + 8 + 8 = 112 high
//   menu 122 + 82 + 27 = 231 wide, 112 high
DTMenuConfig threeEntryMenu(bool ltr, bool btt) {
  std::vector<DTMenuItem> items(3);
  items[0].title = QStringLiteral("Light");
  items[1].title = QStringLiteral("Watch");
  items[2].title = QStringLiteral("Plain");
  items[1].isSubItemSelectEnable = true;
  items[1].subItems = std::vector<DTMenuSubItem>(3);
  for (int i = 0; i < 3; ++i) (*items[1].subItems)[i].title = QStringLiteral("G%1").arg(i + 1);
  (*items[1].subItems)[0].dividerBottom = true;
  return DTMenuConfig(std::move(items), {ltr, btt, true, 0}, kTenPixelsPerChar);
}

TEST(DTMenuLayout, PanelsAndRowsSitWhereTheConfigurationSays) {
  const DTMenuLayout down(threeEntryMenu(true, false), theme::MenuStyle{});
  EXPECT_EQ(down.size(), QSizeF(231, 112));
  EXPECT_EQ(down.mainPanelRect(), QRectF(0, 0, 122, 104));
  EXPECT_EQ(down.entryRect(2), QRectF(0, 4 + 64, 122, 32));
  EXPECT_EQ(down.subPanelRect(1), QRectF(122, 0, 82, 112));
  EXPECT_EQ(down.subEntryRect(1, 1), QRectF(130, 4 + 32 + 8, 66, 32));  // after the divider's room
  EXPECT_TRUE(down.subPanelRect(0).isNull());
  EXPECT_TRUE(down.entryRect(3).isNull());

  // Mirrored and bottom-aligned: the main panel at the right, the sub-panel to its left.
  const DTMenuLayout up(threeEntryMenu(false, true), theme::MenuStyle{});
  EXPECT_EQ(up.mainPanelRect(), QRectF(109, 8, 122, 104));
  EXPECT_EQ(up.subPanelRect(1), QRectF(27, 0, 82, 112));
}

TEST(DTMenuLayout, HitTestAnswersRowPanelOrNothing) {
  struct Case {
    const char* name;
    bool ltr;
    bool btt;
    QPointF point;
    int openEntry;
    DTMenuHit hit;
  };
  const Case cases[] = {
      {"main panel's top padding", true, false, {60, 2}, -1, {Part::mainPanel, -1, -1}},
      {"first entry", true, false, {60, 20}, -1, {Part::entry, 0, -1}},
      {"entry with sub-entries", true, false, {60, 52}, -1, {Part::entry, 1, -1}},
      {"last entry's last line", true, false, {60, 99.5}, -1, {Part::entry, 2, -1}},
      {"main panel's bottom padding", true, false, {60, 102}, -1, {Part::mainPanel, -1, -1}},
      {"below the main panel", true, false, {60, 108}, -1, {}},
      {"closed sub-panel", true, false, {150, 20}, -1, {}},
      {"open sub-panel's first row", true, false, {150, 20}, 1, {Part::subEntry, 1, 0}},
      {"divider room", true, false, {150, 40}, 1, {Part::subPanel, 1, -1}},
      {"row after the divider", true, false, {150, 60}, 1, {Part::subEntry, 1, 1}},
      {"sub-panel's side padding", true, false, {126, 60}, 1, {Part::subPanel, 1, -1}},
      {"an entry without sub-entries opens none", true, false, {150, 20}, 0, {}},
      {"filler past the panels", true, false, {220, 20}, 1, {}},
      {"mirrored: main panel's padding", false, true, {170, 10}, -1, {Part::mainPanel, -1, -1}},
      {"mirrored: first entry", false, true, {170, 20}, -1, {Part::entry, 0, -1}},
      {"mirrored: sub-entry on the left", false, true, {60, 20}, 1, {Part::subEntry, 1, 0}},
      {"mirrored: filler on the left", false, true, {10, 20}, 1, {}},
  };
  for (const Case& c : cases) {
    const DTMenuLayout layout(threeEntryMenu(c.ltr, c.btt), theme::MenuStyle{});
    EXPECT_EQ(layout.hitTest(c.point, c.openEntry), c.hit) << c.name;
  }
}

// One entry 24 + 48 + 26 = 98 wide with a one-column sub-panel of two
// sub-entries, (24 + 155) + 8 + 8 = 195 wide: a box 98 + 195 + 27 = 320 wide,
// opened leftward and pinned to the top-left of narrower windows. The two
// panels never overlap: where the window is too narrow for both, the
// sub-panel takes the room beside the main panel and shortens its rows.
TEST(DTMenuLayout, PanelsOfAMenuWiderThanItsWindowStayInsideItSideBySide) {
  struct Case {
    const char* name;
    std::optional<QRectF> bounds;
    qreal mainLeft;
    qreal subLeft;
    qreal subWidth;
  };
  const Case cases[] = {
      {"no window given: at the box's right edge", std::nullopt, 222, 27, 195},
      {"the sub-panel still fits to the left", QRectF(0, 0, 300, 200), 202, 7, 195},
      {"neither side fits: the sub-panel narrows to the room left of it", QRectF(0, 0, 260, 200), 162, 0, 162},
  };
  const TitleWidth widths = [](const QString&, bool subEntry) { return subEntry ? 155.0 : 48.0; };
  for (const Case& c : cases) {
    std::vector<DTMenuItem> items(1);
    items[0].title = QStringLiteral("Groups");
    items[0].subItems = std::vector<DTMenuSubItem>(2);
    const DTMenuLayout layout(DTMenuConfig(std::move(items), {false, true, false, 0, c.bounds}, widths),
                              theme::MenuStyle{});
    ASSERT_EQ(layout.size(), QSizeF(320, 72)) << c.name;
    EXPECT_EQ(layout.mainPanelRect(), QRectF(c.mainLeft, 32, 98, 40)) << c.name;
    EXPECT_EQ(layout.entryRect(0).left(), c.mainLeft) << c.name;
    EXPECT_EQ(layout.subPanelRect(0), QRectF(c.subLeft, 0, c.subWidth, 72)) << c.name;
    EXPECT_FALSE(layout.subPanelRect(0).intersects(layout.mainPanelRect())) << c.name;
    EXPECT_EQ(layout.subEntryRect(0, 1).left(), c.subLeft + 8) << c.name;
    EXPECT_LE(layout.subEntryRect(0, 1).right(), layout.subPanelRect(0).right() - 8) << c.name;
  }
}

// Where neither side has room for the sub-panel but the window has room for
// both, the main panel moves over; a sub-panel of several columns that fits
// nowhere loses columns before its rows shorten; a panel taller than the
// window is as tall as the window and scrolls the rest.
TEST(DTMenuLayout, PanelsShiftReflowOrScrollRatherThanOverlap) {
  const TitleWidth widths = [](const QString&, bool subEntry) { return subEntry ? 76.0 : 48.0; };
  // `entries` entries, the first with `subEntries` sub-entries in `columns`.
  const auto menu = [&](int entries, int columns, int subEntries, bool ltr, QRectF bounds) {
    std::vector<DTMenuItem> items(static_cast<std::size_t>(entries));
    for (DTMenuItem& item : items) item.title = QStringLiteral("Groups");
    items[0].subItems = std::vector<DTMenuSubItem>(static_cast<std::size_t>(subEntries));
    items[0].subItemColumnCount = columns;
    return DTMenuLayout(DTMenuConfig(std::move(items), {ltr, false, false, 0, bounds}, widths), theme::MenuStyle{});
  };
  // Sub-entries 24 + 76 = 100 wide: one column 116, two 224; entries 98.
  // Whatever the window's width and the direction: the panels never
  // overlap, and they and their rows stay in the window.
  for (int width = 150; width <= 420; width += 10) {
    for (const bool ltr : {true, false}) {
      for (const int columns : {1, 2}) {
        SCOPED_TRACE(testing::Message() << width << (ltr ? " ltr " : " rtl ") << columns);
        const QRectF window(0, 0, width, 400);
        const DTMenuLayout layout = menu(6, columns, 4, ltr, window);
        const QRectF main = layout.mainPanelRect();
        const QRectF sub = layout.subPanelRect(0);
        EXPECT_FALSE(sub.intersects(main));
        EXPECT_TRUE(window.contains(main));
        EXPECT_TRUE(window.contains(sub));
        for (int j = 0; j < 4; ++j) EXPECT_TRUE(sub.contains(layout.subEntryRect(0, j))) << j;
      }
    }
  }
  {
    // Two columns in 162 of room, in a box tall enough for one: one column.
    const DTMenuLayout layout = menu(6, 2, 4, true, QRectF(0, 0, 260, 400));
    const QRectF sub = layout.subPanelRect(0);
    EXPECT_FALSE(sub.intersects(layout.mainPanelRect()));
    EXPECT_EQ(sub.width(), 116);
    EXPECT_EQ(sub.height(), 4 * 32 + 8);
    EXPECT_EQ(layout.subEntryRect(0, 3).top(), 4 + 3 * 32);
    EXPECT_EQ(layout.subScrollRange(0), 0);
    // No room to grow: two columns kept, each row shortened.
    const DTMenuLayout low = menu(1, 2, 4, true, QRectF(0, 0, 260, 400));
    EXPECT_EQ(low.subPanelRect(0), QRectF(98, 0, 162, 72));
    EXPECT_FALSE(low.subPanelRect(0).intersects(low.mainPanelRect()));
    EXPECT_EQ(low.subEntryRect(0, 1).left(), 98 + 8 + 69 + 8);
    EXPECT_EQ(low.subEntryRect(0, 1).width(), 69);
  }
  {
    // Ten sub-entries in a 200-high window: 328 high, 200 shown, 128 scroll.
    const DTMenuLayout layout = menu(1, 1, 10, true, QRectF(0, 0, 400, 200));
    EXPECT_EQ(layout.subPanelRect(0).height(), 200);
    EXPECT_EQ(layout.subScrollRange(0), 10 * 32 + 8 - 200);
    // Scrolled to the end, the last row is under a point near the bottom.
    const QPointF nearBottom(layout.subPanelRect(0).center().x(), 190);
    EXPECT_EQ(layout.hitTest(nearBottom, 0, {0, layout.subScrollRange(0)}), (DTMenuHit{Part::subEntry, 0, 9}));
    EXPECT_EQ(layout.hitTest(nearBottom, 0), (DTMenuHit{Part::subEntry, 0, 5}));
  }
}

}  // namespace
}  // namespace qorvi::menu
