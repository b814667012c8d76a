#include "app/module/utils/user_account/utils.h"
#include "dialog_fixture.h"
#include "navigator/navigator.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

class SlidePresentersTest : public test::DialogWindowTest {
protected:
  // A fixed-size box as the dialog's content.
  static ui::DialogBuilder box(QPointer<QWidget>* made) {
    return [made](QWidget* parent, ui::DialogContext) {
      auto* w = new QWidget(parent);
      w->setFixedSize(200, 100);
      *made = w;
      return w;
    };
  }
  void clickAt(QPoint inWindow) {
    QWidget* target = window.childAt(inWindow);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, inWindow));
  }
  [[nodiscard]] QRect restingRect() const {
    QRect r(QPoint(0, 0), QSize(200, 100));
    r.moveCenter(nav->rect().center());
    return r;
  }
};

TEST_F(SlidePresentersTest, SlideFromRisesFromBelowOnTheNearestNavigatorAndIgnoresTapsOutside) {
  // A navigator inside the home page: the dialog goes there, not to the root.
  auto* inner = new navigator::Navigator(nullptr, home);
  inner->setGeometry(0, 0, 1000, 700);
  QWidget* innerHome = nullptr;
  (void)inner->push(navigator::Route::page({QStringLiteral("/inner"), {}}, [&](QWidget* parent, const auto&) {
    innerHome = new QWidget(parent);
    return innerHome;
  }));
  inner->show();
  ASSERT_NE(innerHome, nullptr);
  QPointer<QWidget> content;
  auto out = test::start(showDialogSlideFrom(innerHome, box(&content)));
  EXPECT_EQ(inner->routes().size(), 2u);
  EXPECT_EQ(routeCount(), 1u);
  ASSERT_TRUE(content);
  QCoreApplication::processEvents();
  EXPECT_GT(content->mapTo(&window, QPoint(0, 0)).y(), restingRect().top());  // still below its place
  ASSERT_TRUE(test::waitUntil([&] { return content->mapTo(&window, QPoint(0, 0)) == restingRect().topLeft(); }, 2000));
  clickAt(QPoint(20, 20));
  EXPECT_FALSE(out->done);
  EXPECT_EQ(inner->routes().size(), 2u);
  ui::DialogContext::of(content).pop(QStringLiteral("done"));
  ASSERT_TRUE(test::waitUntil([&] { return out->done; }, 2000));
  EXPECT_EQ(out->value->toString(), QStringLiteral("done"));
}

TEST_F(SlidePresentersTest, SlideFromBottomUsesTheRootNavigator) {
  QPointer<QWidget> content;
  auto out = test::start(showDialogSlideFromBottom(home, box(&content)));
  EXPECT_EQ(routeCount(), 2u);
  ASSERT_TRUE(test::waitUntil([&] { return content && content->mapTo(&window, QPoint(0, 0)) == restingRect().topLeft(); }, 2000));
  clickAt(QPoint(20, 20));
  EXPECT_FALSE(out->done);
  nav->pop();
}

TEST_F(SlidePresentersTest, SlideFromRotateEntersSidewaysAndATapOutsideCloses) {
  for (bool fromRight : {false, true}) {
    QPointer<QWidget> content;
    auto out = test::start(showDialogSlideFromRotate(home, box(&content), fromRight));
    ASSERT_TRUE(content);
    QCoreApplication::processEvents();
    const int x = content->mapTo(&window, QPoint(0, 0)).x();
    if (fromRight) {
      EXPECT_GT(x, restingRect().left());
    } else {
      EXPECT_LT(x, restingRect().left());
    }
    ASSERT_TRUE(test::waitUntil([&] { return content->mapTo(&window, QPoint(0, 0)) == restingRect().topLeft(); }, 2000));
    clickAt(QPoint(20, 20));
    ASSERT_TRUE(test::waitUntil([&] { return out->done; }, 2000)) << fromRight;
    EXPECT_EQ(routeCount(), 1u);
  }
}

}  // namespace
}  // namespace qorvi::module
