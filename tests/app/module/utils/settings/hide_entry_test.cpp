#include "app/module/utils/settings/hide_entry.h"

#include "clock/fake_clock.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

using namespace std::chrono_literals;
using Input = HideEntry::Input;

class HideEntryTest : public testing::Test {
protected:

  clock::FakeClock clock;
  int ran = 0;
};

TEST_F(HideEntryTest, TheCodeWithinASecondBetweenInputsRunsOnceAndASlowerOneDoesNot) {
  HideEntry e(HideEntry::parseCode(QStringLiteral("tlt")), new QWidget, [this] { ++ran; }, clock, [] { return true; });
  for (Input input : {Input::tap, Input::longPress, Input::tap}) {
    e.input(input);
    clock.advance(900ms);
  }
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(e.inProgress());

  e.input(Input::tap);
  clock.advance(1100ms);
  e.input(Input::longPress);
  e.input(Input::tap);
  EXPECT_EQ(ran, 1);

  // That last tap started again; a wrong input ends the sequence, and an
  // input other than the code's first starts none.
  EXPECT_TRUE(e.inProgress());
  e.input(Input::tap);
  EXPECT_FALSE(e.inProgress());
  e.input(Input::longPress);
  EXPECT_FALSE(e.inProgress());
  EXPECT_EQ(ran, 1);
}

TEST_F(HideEntryTest, ProductionIgnoresEveryInput) {
  HideEntry e(HideEntry::parseCode(QStringLiteral("tlt")), new QWidget, [this] { ++ran; }, clock, [] { return false; });
  for (Input input : {Input::tap, Input::longPress, Input::tap}) e.input(input);
  EXPECT_EQ(ran, 0);
}

TEST_F(HideEntryTest, PressesOnTheChildAreTapsOrLongPressesByTheirLength) {
  auto* child = new QWidget;
  HideEntry e(HideEntry::parseCode(QStringLiteral("tlt")), child, [this] { ++ran; }, clock, [] { return true; });
  e.resize(40, 40);
  e.show();
  auto press = [&](std::chrono::milliseconds held) {
    QTest::mousePress(child, Qt::LeftButton, {}, QPoint(5, 5));
    clock.advance(held);
    QTest::mouseRelease(child, Qt::LeftButton, {}, QPoint(5, 5));
  };
  press(50ms);
  press(600ms);
  EXPECT_TRUE(e.inProgress());
  press(50ms);
  EXPECT_EQ(ran, 1);
}

TEST_F(HideEntryTest, APressRightAfterATapCountsThoughItComesAsADoubleClick) {
  auto* child = new QWidget;
  HideEntry e(HideEntry::parseCode(QStringLiteral("tlt")), child, [this] { ++ran; }, clock, [] { return true; });
  e.resize(40, 40);
  e.show();
  QTest::mouseClick(child, Qt::LeftButton, {}, QPoint(5, 5));
  // The window system's double click in place of the second press.
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), child->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(child, &twice);
  clock.advance(600ms);
  QTest::mouseRelease(child, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(e.inProgress()) << "the long press was the second symbol";
  QTest::mouseClick(child, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace qorvi::module
