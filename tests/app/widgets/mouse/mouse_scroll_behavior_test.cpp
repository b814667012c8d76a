#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app/widgets/mouse/mouse_scroll_behavior.h"

#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScroller>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using qorvi::ui::MouseDetectorScrollBar;
using qorvi::ui::MouseScrollBehavior;

namespace {

bool hasHoverBar(const QWidget* area) {
  return qobject_cast<MouseDetectorScrollBar*>(area->parentWidget()) != nullptr;
}

}  // namespace

TEST(MouseScrollBehaviorTest, ShellScrollAreasGetTheHoverBarAndTextEditorsKeepTheirs) {
  QWidget shell;
  auto* layout = new QVBoxLayout(&shell);
  auto* page = new QScrollArea;
  page->setWidget(new QLabel(QStringLiteral("行情")));
  auto* editor = new QTextEdit;
  auto* strip = new QListView;
  strip->setFlow(QListView::LeftToRight);
  auto* optedOut = new QScrollArea;
  optedOut->setProperty(MouseScrollBehavior::kOptOut, false);
  for (QWidget* w : {static_cast<QWidget*>(page), static_cast<QWidget*>(editor), static_cast<QWidget*>(strip),
                     static_cast<QWidget*>(optedOut)}) {
    layout->addWidget(w);
  }
  MouseScrollBehavior::install(&shell);
  shell.resize(400, 600);
  shell.show();
  QTest::qWait(0);
  QCoreApplication::processEvents();

  EXPECT_TRUE(hasHoverBar(page));
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(page->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);  // the hover bar replaces it
  EXPECT_TRUE(QScroller::hasScroller(page->viewport()));

  EXPECT_FALSE(hasHoverBar(editor));
  EXPECT_FALSE(QScroller::hasScroller(editor->viewport()));
  EXPECT_FALSE(hasHoverBar(strip));  // horizontal
  EXPECT_FALSE(hasHoverBar(optedOut));
  EXPECT_FALSE(QScroller::hasScroller(optedOut->viewport()));

  // Applying twice changes nothing.
  MouseScrollBehavior::apply(page);
  EXPECT_TRUE(hasHoverBar(page));
  EXPECT_EQ(page->parentWidget()->parentWidget()->parentWidget(), &shell);
}

TEST(MouseScrollBehaviorTest, ASiblingLaidOverTheAreaStaysAboveItsHoverBar) {
  QWidget shell;
  auto* layout = new QVBoxLayout(&shell);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* area = new QScrollArea;
  area->setWidget(new QLabel(QStringLiteral("认购")));
  layout->addWidget(area);
  // Placed by hand over the lower part of the area, as a page's bottom bar.
  auto* bar = new QWidget(&shell);
  bar->setGeometry(0, 500, 400, 100);
  bar->raise();
  auto* below = new QWidget(&shell);  // one under the area stays under it
  below->setGeometry(0, 0, 400, 100);
  below->lower();
  MouseScrollBehavior::install(&shell);
  shell.resize(400, 600);
  shell.show();
  QTest::qWait(0);
  QCoreApplication::processEvents();

  ASSERT_TRUE(hasHoverBar(area));
  EXPECT_EQ(shell.childAt(200, 550), bar);
  QWidget* top = shell.childAt(200, 50);
  EXPECT_NE(top, below);
  EXPECT_TRUE(top != nullptr && area->parentWidget()->parentWidget()->isAncestorOf(top));
}

TEST(MouseScrollBehaviorTest, AreasOutsideTheShellAreLeftAlone) {
  QWidget shell;
  MouseScrollBehavior::install(&shell);
  QWidget other;
  auto* layout = new QVBoxLayout(&other);
  auto* area = new QScrollArea;
  layout->addWidget(area);
  other.show();
  QTest::qWait(0);
  QCoreApplication::processEvents();
  EXPECT_FALSE(hasHoverBar(area));
}
