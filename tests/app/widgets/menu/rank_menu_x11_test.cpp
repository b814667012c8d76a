// The row container under a real X server, driven by xdotool as a user's
// mouse: a right click over the row's blank part opens the menu at the
// pointer, and a double click within 300 ms taps and then double-taps.
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/menu/rank_menu_dialog_container.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "error_guard/error_guard.h"
#include "support/x11_tools.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using overlay::PopoverOverlayUtil;

menu::DTMenuDialog* openRankMenu() {
  const auto entry = PopoverOverlayUtil::currentEntry();
  if (!entry || !entry->mounted()) return nullptr;
  return entry->widget()->findChild<menu::DTMenuDialog*>();
}

bool waitFor(const std::function<bool()>& done, int ms = 3000) {
  for (int waited = 0; waited < ms; waited += 20) {
    if (done()) return true;
    QTest::qWait(20);
  }
  return done();
}

class RankMenuX11 : public testing::Test {
protected:
  void SetUp() override {
    if (!test::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    host.resize(600, 400);
    auto* page = new QWidget;
    host.setContent(page);
    auto* content = new QWidget;
    content->setFixedSize(400, 44);
    (new QLabel(QStringLiteral("腾讯控股"), content))->setGeometry(0, 0, 80, 44);
    RankMenuDialogContainer::Options o;
    o.onTap = [this] { log << QStringLiteral("tap"); };
    o.onDoubleTap = [this] { log << QStringLiteral("double"); };
    o.menuItems = RankMenuDialogContainer::fixedItems({menu::DTMenuItem{.title = QStringLiteral("买入")},
                                                       menu::DTMenuItem{.title = QStringLiteral("卖出")}});
    row = new RankMenuDialogContainer(content, std::move(o), page);
    row->move(50, 80);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    host.activateWindow();
    QTest::qWait(100);
  }
  void TearDown() override { PopoverOverlayUtil::dismissPopoverOverlay(); }

  void pointAt(QPoint inHost) {
    const QPoint global = host.mapToGlobal(inHost);
    ASSERT_TRUE(test::xdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())}));
  }

  overlay::OverlayHost host;
  RankMenuDialogContainer* row = nullptr;
  QStringList log;
};

TEST_F(RankMenuX11, RightClickOverTheBlankPartOpensTheMenuAtThePointer) {
  const QPoint blank(350, 100);  // right of the name label
  pointAt(blank);
  ASSERT_TRUE(test::xdotool({"click", "3"}));
  ASSERT_TRUE(waitFor([] { return openRankMenu() != nullptr; }));
  EXPECT_EQ(openRankMenu()->mapTo(&host, QPoint(0, 0)), blank);
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(RankMenuX11, ADoubleClickTapsThenDoubleTaps) {
  pointAt(QPoint(60, 100));
  ASSERT_TRUE(test::xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
  ASSERT_TRUE(waitFor([this] { return log.size() >= 2; }));
  EXPECT_EQ(log, (QStringList{"tap", "double"}));
  // Well past the window a click is a tap again.
  QTest::qWait(400);
  ASSERT_TRUE(test::xdotool({"click", "1"}));
  ASSERT_TRUE(waitFor([this] { return log.size() >= 3; }));
  EXPECT_EQ(log.last(), QStringLiteral("tap"));
}

}  // namespace
}  // namespace qorvi::ui
