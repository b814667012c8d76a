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
