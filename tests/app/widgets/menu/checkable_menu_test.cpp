// The checkable drop-down: where its panel opens, closing before the row's
// action, long titles, and rows that scroll inside a panel of fixed size.
#include "app/widgets/menu/checkable_menu_item_widget.h"
#include "app/widgets/menu/pop_over_multi_select_menu.h"
#include "app/widgets/overlay/popover_overlay.h"
#include "overlay_fixture.h"

#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace qorvi::menu {
namespace {

using overlay::PopoverOverlayUtil;
using overlay::test::OverlayFixture;

struct Fixture : OverlayFixture {
  Fixture(int count, QSizeF panel = QSizeF(160, 200)) {
    std::vector<CheckableMenuItem> items;
    for (int i = 0; i < count; ++i) {
      CheckableMenuItem item;
      item.title = i == 0 ? QStringLiteral("全部股票") : QStringLiteral("0070%1.hk").arg(i);
      item.selected = i == 0;
      item.onTap = [this, i] { log << QStringLiteral("tap %1 open %2").arg(i).arg(panelOpen()); };
      items.push_back(item);
    }
    auto* look = new QWidget;
    look->setFixedSize(80, 24);
    menu = new PopOverMultiSeletctMenu(look, std::move(items), panel, std::chrono::milliseconds(0), page);
    menu->move(200, 100);
    menu->resize(80, 24);
    menu->show();
  }
  [[nodiscard]] bool panelOpen() const {
    const auto entry = PopoverOverlayUtil::currentEntry();
    return entry && entry->mounted();
  }
  [[nodiscard]] QWidget* panel() const {
    return panelOpen() ? qobject_cast<overlay::PopoverOverlay*>(PopoverOverlayUtil::currentEntry()->widget())->content()
                       : nullptr;
  }
  [[nodiscard]] QList<CheckableMenuItemWidget*> rows() const {
    return panel() ? panel()->findChildren<CheckableMenuItemWidget*>() : QList<CheckableMenuItemWidget*>{};
  }

  PopOverMultiSeletctMenu* menu = nullptr;
  QStringList log;
};

TEST(PopOverMultiSeletctMenu, OpensFourBelowTheTriggerAndARowClosesThePanelBeforeItsActionRuns) {
  Fixture f(3);
  f.click(QPoint(240, 112));
  OverlayFixture::flush();  // the rows' layout
  ASSERT_TRUE(f.panelOpen());
  const QRect panelRect = f.panel()->property(overlay::kOverlayInsetsProperty).isValid()
                              ? f.panel()->geometry().marginsRemoved(
                                    f.panel()->property(overlay::kOverlayInsetsProperty).value<QMargins>())
                              : f.panel()->geometry();
  EXPECT_EQ(panelRect, QRect(240 - 5 - 80, 128, 160, 200));
  ASSERT_EQ(f.rows().size(), 3);
  const QPoint second = f.rows()[1]->mapTo(&f.host, QPoint(40, 16));
  f.click(second);
  OverlayFixture::flush();
  EXPECT_EQ(f.log, QStringList{QStringLiteral("tap 1 open 0")});
  EXPECT_FALSE(f.panelOpen());
}

TEST(PopOverMultiSeletctMenu, ManyRowsScrollInsideThePanelWhichKeepsItsSize) {
  Fixture f(20);
  f.click(QPoint(240, 112));
  OverlayFixture::flush();  // the rows' layout
  ASSERT_TRUE(f.panelOpen());
  auto* scroll = f.panel()->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->size(), QSize(160, 200));
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
}

TEST(CheckableMenuItemWidget, ALongTitleEndsInAnEllipsisOnOneLine) {
  CheckableMenuItem item;
  item.title = QStringLiteral("腾讯控股有限公司 00700.hk 港股通 长标题测试");
  item.selected = true;
  CheckableMenuItemWidget row(item, 120);
  EXPECT_EQ(row.height(), 32);
  EXPECT_TRUE(row.shownTitle().endsWith(QChar(0x2026)));
  EXPECT_FALSE(row.shownTitle().contains(QLatin1Char('\n')));
}

}  // namespace
}  // namespace qorvi::menu
