// The floating month header in a real 650 × 500 dialog window under a title
// bar, scrolled by the pointer's wheel: the header over the list is the one of
// the section at the list's own top, pushed up as the next header arrives.
#include "app/widgets/group_list/group_list_controller.h"
#include "app/widgets/group_list/group_table_view.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

constexpr int kHeader = 36;
constexpr int kRow = 62;
constexpr int kRows = 3;
constexpr int kSections = 20;

TEST(GroupTableViewX11, TheWheelFloatsTheHeaderOfTheSectionUnderTheListsTop) {
  if (!test::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
  QWidget dialog;
  dialog.setWindowTitle(QStringLiteral("历史结单"));
  dialog.resize(650, 500);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QWidget;
  bar->setFixedHeight(44);
  layout->addWidget(bar);
  GroupTableView::Inputs in;
  in.style = ViewStyle::group;
  in.numberOfSections = kSections;
  in.numberOfRowsInSection = [](int) { return kRows; };
  in.sectionHeaderBuilder = [](GroupTableView&, int) -> GroupListItemPtr {
    return std::make_shared<PaintedGroupItem>(kHeader, PaintedGroupItem::Paint{});
  };
  in.rowHeight = [](IndexPath) { return kRow; };
  in.itemBuilder = [](GroupTableView&, IndexPath) -> GroupListItemPtr {
    return std::make_shared<PaintedGroupItem>(kRow, PaintedGroupItem::Paint{});
  };
  auto* list = new GroupTableView(std::move(in), new GroupListController);
  layout->addWidget(list, 1);
  dialog.show();
  ASSERT_TRUE(test::waitUntil([&] { return dialog.isVisible() && list->viewport()->height() > 300; }, 5000));
  QCoreApplication::processEvents();

  const int section = kHeader + kRows * kRow;
  bool pushedSeen = false;
  int lastOffset = 0;
  for (int step = 0; step < 40 && list->controller()->offset() < list->controller()->maxOffset(); ++step) {
    const QPoint at = list->viewport()->mapToGlobal(QPoint(300, 200));
    ASSERT_TRUE(test::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                               QStringLiteral("click"), QStringLiteral("5")}));
    ASSERT_TRUE(test::waitUntil([&] { return list->controller()->offset() != lastOffset; }, 3000)) << "step " << step;
    QCoreApplication::processEvents();
    const int offset = lastOffset = list->controller()->offset();
    SCOPED_TRACE(offset);
    // The section whose items lie under the list's top edge.
    const int current = offset / section;
    ASSERT_TRUE(list->showsFloating());
    EXPECT_EQ(list->floatingSection(), current);
    const int next = (current + 1) * section - offset;
    const int pushed = next < kHeader ? next - kHeader : 0;
    EXPECT_EQ(list->floatingOffset(), pushed);
    EXPECT_EQ(list->floatingHeader()->geometry().top(), pushed);
    // Measured from the list, not the window: the bar above changes nothing.
    EXPECT_EQ(list->floatingHeader()->mapTo(&dialog, QPoint(0, 0)).y(), list->mapTo(&dialog, QPoint(0, 0)).y() + pushed);
    pushedSeen = pushedSeen || pushed < 0;
  }
  EXPECT_TRUE(pushedSeen) << "the wheel never stopped where the next header pushes";
}

}  // namespace
}  // namespace qorvi::ui
