#include "app/widgets/sheet/bottom_sheet_container.h"
#include "app/widgets/sheet/qorv_drawer.h"
#include "app/widgets/sheet/qorv_sheet.h"
#include "app/widgets/sheet/sheet_routes.h"
#include "app/widgets/widget_events.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "clock/fake_clock.h"
#include "navigator/navigator.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using std::chrono::milliseconds;

// A navigator with a root page, on which sheets open as dialog routes.
class SheetRoutes : public testing::Test {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  navigator::Navigator nav;

  void SetUp() override {
    nav.resize(800, 600);
    (void)nav.push(navigator::Route::page({QStringLiteral("/")}, [](QWidget* parent, const auto&) {
      return new QWidget(parent);
    }, navigator::TransitionType::none));
    nav.show();
  }

  template <class W>
  W* open(std::function<W*(QWidget*)> build) {
    W* built = nullptr;
    (void)nav.push(sheetRoute(QStringLiteral("sheet"), [&](QWidget* parent) {
      built = build(parent);
      return built;
    }));
    QCoreApplication::processEvents();
    for (int i = 0; i < 30; ++i) time.advance(milliseconds(16));  // slid in
    return built;
  }
  static void clickAt(QWidget* w, QPoint local) {
    test::sendPress(w, local);
    test::sendRelease(w, local);
  }
  [[nodiscard]] std::size_t depth() const { return nav.routes().size(); }
};

TEST_F(SheetRoutes, ASheetWithoutActionsIsTheGapTheCancelRowAndTheInsetAndCancelPops) {
  auto* sheet = open<QORVSheet>([](QWidget* parent) { return new QORVSheet({}, parent); });
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->size(), nav.size());
  EXPECT_TRUE(sheet->findChildren<QORVSheetAction*>().isEmpty());
  const auto& s = theme::AppTheme::of(sheet).styles().actionSheet;
  EXPECT_EQ(sheet->panel()->height(), s.gap + s.rowHeight);
  EXPECT_EQ(sheet->panel()->geometry().bottom(), sheet->height() - 1);
  EXPECT_EQ(sheet->cancelText(), QStringLiteral("取 消"));
  EXPECT_EQ(depth(), 2u);
  QWidget* cancel = sheet->cancelRow();
  clickAt(cancel, cancel->rect().center());
  EXPECT_EQ(depth(), 1u);
}

TEST_F(SheetRoutes, TheFreeAreaPopsAndAClickOnThePanelDoesNot) {
  int taps = 0;
  auto* sheet = open<QORVSheet>([&](QWidget* parent) {
    return new QORVSheet({new QORVSheetAction(core::QORVSheetActionType::normal, QStringLiteral("拍照"), [&] { ++taps; }),
                          new QORVSheetAction(core::QORVSheetActionType::highlighted, QStringLiteral("相册"), {})},
                         parent);
  });
  const auto& s = theme::AppTheme::of(sheet).styles().actionSheet;
  EXPECT_EQ(sheet->panel()->height(), 2 * s.rowHeight + s.dividerHeight + s.gap + s.rowHeight);
  auto actions = sheet->findChildren<QORVSheetAction*>();
  ASSERT_EQ(actions.size(), 2);
  clickAt(actions[0], actions[0]->rect().center());
  EXPECT_EQ(taps, 1);
  // Between the rows: the panel's own.
  QWidget* panel = sheet->panel();
  clickAt(panel, QPoint(5, s.rowHeight));
  EXPECT_EQ(depth(), 2u);
  clickAt(sheet, QPoint(10, 10));
  EXPECT_EQ(depth(), 1u);
}

TEST(QORVSheetAction, TurnsPrimaryOnTouchDownAndBackWhenTheTouchIsDraggedOff) {
  int taps = 0;
  QORVSheetAction action(core::QORVSheetActionType::normal, QStringLiteral("解绑"), [&] { ++taps; });
  action.resize(300, 52);
  const auto& palette = theme::AppTheme::of(&action).color();
  EXPECT_EQ(action.textColorNow(), palette.primaryText);
  test::sendPress(&action, QPointF(150, 26));
  EXPECT_EQ(action.textColorNow(), palette.primary);
  test::sendMouse(&action, QEvent::MouseMove, QPointF(150, 80), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(action.textColorNow(), palette.primaryText);
  test::sendRelease(&action, QPointF(150, 80));
  EXPECT_EQ(taps, 0);

  QORVSheetAction highlighted(core::QORVSheetActionType::highlighted, QStringLiteral("确认"), {});
  EXPECT_EQ(highlighted.textColorNow(), palette.primary);
}

TEST_F(SheetRoutes, TheDrawerIs300WideByDefaultAndItsCloseRowIsOptional) {
  auto* drawer = open<QORVDrawer>([](QWidget* parent) { return new QORVDrawer(new QLabel(QStringLiteral("x")), {}, parent); });
  EXPECT_EQ(drawer->panel()->geometry(), QRect(800 - 300, 0, 300, 600));
  QWidget* row = drawer->closeRow();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->height(), 55);
  EXPECT_EQ(row->mapTo(drawer->panel(), QPoint(0, 0)).y(), 600 - 55);
  clickAt(row, QPoint(150, 30));
  EXPECT_EQ(depth(), 1u);

  auto* left = open<QORVDrawer>([](QWidget* parent) {
    return new QORVDrawer(new QLabel(QStringLiteral("x")),
                          {.showClose = false, .alignment = Qt::AlignLeft, .width = 240}, parent);
  });
  EXPECT_EQ(left->closeRow(), nullptr);
  EXPECT_EQ(left->panel()->geometry(), QRect(0, 0, 240, 600));
  // Beside the panel: the free area.
  clickAt(left, QPoint(600, 300));
  EXPECT_EQ(depth(), 1u);
}

TEST_F(SheetRoutes, TheBottomSheetStretchesItsChildAndItsCloseMarkPops) {
  auto* child = new QLabel(QStringLiteral("K线设置"));
  auto* sheet = open<BottomSheetContainer>([&](QWidget* parent) { return new BottomSheetContainer(child, parent); });
  const auto& s = theme::AppTheme::of(sheet).styles().bottomSheet;
  EXPECT_EQ(child->width(), 800 - 2 * s.sidePadding);
  EXPECT_EQ(child->mapTo(sheet->panel(), QPoint(0, 0)).y(), s.topPadding);
  QWidget* close = sheet->closeButton();
  EXPECT_EQ(close->size(), QSize(30, 30));
  EXPECT_EQ(close->geometry().topRight(), QPoint(800 - 6 - 1, 6));
  clickAt(close, QPoint(15, 15));
  EXPECT_EQ(depth(), 1u);
}

}  // namespace
}  // namespace qorvi::ui
