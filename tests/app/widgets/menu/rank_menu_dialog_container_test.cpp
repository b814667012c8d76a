// The row container of the lists: a tap at once and a double tap within
// 300 ms, and the row's menu opened by a right click where it was pressed,
// also over the row's blank part.
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/menu/rank_menu_dialog_container.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "overlay_fixture.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using overlay::PopoverOverlayUtil;
using overlay::test::OverlayFixture;

menu::DTMenuDialog* openMenu() {
  const auto entry = PopoverOverlayUtil::currentEntry();
  if (!entry || !entry->mounted()) return nullptr;
  return entry->widget()->findChild<menu::DTMenuDialog*>();
}

struct RankRow : OverlayFixture {
  QStringList log;
  int menuAsks = 0;
  RankMenuDialogContainer* row = nullptr;

  RankRow() {
    // A label over the left part only: the rest of the row is blank.
    auto* content = new QWidget;
    content->setFixedSize(300, 40);
    auto* name = new QLabel(QStringLiteral("腾讯控股"), content);
    name->setGeometry(0, 0, 80, 40);
    RankMenuDialogContainer::Options o;
    o.onTap = [this] { log << QStringLiteral("tap"); };
    o.onDoubleTap = [this] { log << QStringLiteral("double"); };
    o.menuItems = [this] {
      ++menuAsks;
      menu::DTMenuItem buy;
      buy.title = QStringLiteral("买入");
      menu::DTMenuItem sell;
      sell.title = QStringLiteral("卖出");
      return std::vector<menu::DTMenuItem>{buy, sell};
    };
    row = new RankMenuDialogContainer(content, std::move(o), page, time);
    row->move(100, 100);
    row->show();
    flush();
  }
  void rightClick(QPoint at) {
    QTest::mousePress(host.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(host.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    flush();
  }
};

TEST(RankMenuDialogContainer, ARightClickOverTheBlankPartOpensTheMenuAtThePointer) {
  RankRow f;
  EXPECT_FALSE(f.row->secondaryPressPosition().has_value());
  const QPoint blank(350, 120);
  f.rightClick(blank);
  menu::DTMenuDialog* d = openMenu();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(f.menuAsks, 1);
  EXPECT_EQ(d->mapTo(&f.host, QPoint(0, 0)), blank);
  EXPECT_TRUE(d->config().isItemSelectEnable());
  EXPECT_EQ(d->config().items().size(), 2u);
  EXPECT_EQ(*f.row->secondaryPressPosition(), QPointF(f.host.mapToGlobal(blank)));
  EXPECT_TRUE(f.log.isEmpty());
}

TEST(RankMenuDialogContainer, ARightReleaseWithoutAPressOpensNothing) {
  RankRow f;
  QTest::mouseRelease(f.host.windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(150, 120));
  f.flush();
  EXPECT_EQ(openMenu(), nullptr);
  EXPECT_EQ(f.menuAsks, 0);
}

TEST(RankMenuDialogContainer, TapAtOnceDoubleTapWithin300Ms) {
  RankRow f;
  f.click(QPoint(350, 120));
  EXPECT_EQ(f.log, QStringList{"tap"});
  f.run(250);
  f.click(QPoint(350, 120));
  EXPECT_EQ(f.log, (QStringList{"tap", "double"}));
  f.run(400);
  f.click(QPoint(150, 120));
  EXPECT_EQ(f.log, (QStringList{"tap", "double", "tap"}));
}

}  // namespace
}  // namespace qorvi::ui
