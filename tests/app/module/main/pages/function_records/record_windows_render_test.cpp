// The record windows painted in each theme: the rollover cards with the
// market panel open over its veil and the export button in the header; the
// statements under a pinned month band; the date-range sheet over the page.
#include "clock/shifted_clock.h"
#include "record_windows_fixture.h"

#include "app/module/main/pages/function/my_statement/my_statement_page.h"
#include "app/module/main/pages/function/rollover_record/rollover_record_page.h"
#include "app/module/utils/function/records/record_filter_strip.h"
#include "app/widgets/controls/export_button.h"
#include "app/widgets/date_picker/date_picker.h"
#include "app/widgets/group_list/group_list_controller.h"
#include "app/widgets/group_list/group_table_view.h"
#include "app/widgets/group_list/section_model.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "navigator/navigator.h"
#include "navigator/route.h"
#include "support/pixel_count.h"

namespace qorvi::module::main {
namespace {

using core::ListLoadState;

class RecordWindowsRender : public RecordWindows, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    RecordWindows::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    RecordWindows::TearDown();
  }
  static const theme::CustomColor& colours() { return theme::AppTheme::of(nullptr).color(); }
};

TEST_P(RecordWindowsRender, RolloverCardsWithTheMarketPanelOpen) {
  RolloverRecordContainer screen;
  screen.resize(375, 700);
  screen.show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return !screen.model().rolloverList.empty() && screen.model().store().loadStatus.value() != ListLoadState::loading;
  }, 10000));
  RolloverRecordPage& page = *screen.page();
  ui::GroupTableView& list = *page.list();
  const QRect card(12, 12, list.width() - 24, 200);
  // The list takes the rows on a later turn of the loop than the model.
  QImage image;
  qorvi::test::waitUntil([&] {
    image = list.grab().toImage();
    return qorvi::test::countNear(image, card, colours().primaryText, 80) > 200;
  }, 5000);
  EXPECT_GT(qorvi::test::countNear(image, card.adjusted(2, 2, -2, -2), colours().contentBackground, 12), card.width() * 100);
  EXPECT_GT(qorvi::test::countNear(image, card, colours().primaryText, 80), 200);
  // The export button sits at the header's right end, clear of the items.
  ASSERT_TRUE(page.exportButton()->isVisible());
  const QRect exportBox = page.exportButton()->geometry().translated(page.exportButton()->parentWidget()->pos());
  EXPECT_GT(exportBox.left(), page.strip()->itemRect(1).right());
  EXPECT_LE(exportBox.right(), page.strip()->width() - 12);
  // Nothing filtered: no caption in the highlight colour.
  const QImage strip = page.strip()->grab(QRect(0, 2, page.strip()->itemRect(1).right(), 36)).toImage();
  EXPECT_EQ(qorvi::test::countNear(strip, strip.rect(), colours().primary, 20), 0);

  page.tapHeaderItem(0);
  QCoreApplication::processEvents();
  ASSERT_TRUE(page.dropDown()->isVisible());
  // The open item's caption and arrow in the highlight colour.
  const QImage openStrip = page.strip()->grab(page.strip()->itemRect(0)).toImage();
  EXPECT_GT(qorvi::test::countNear(openStrip, openStrip.rect(), colours().primary, 30), 10);
  const QImage open = page.grab().toImage();
  // Under the panel the veil darkens the cards.
  const QRect below(0, page.height() - 120, page.width(), 100);
  const auto lightness = [](const QImage& img, const QRect& r) {
    qint64 sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) sum += img.pixelColor(x, y).lightness();
    }
    return double(sum) / double(r.width() * r.height());
  };
  page.closePanel();
  QCoreApplication::processEvents();
  const QImage shut = page.grab().toImage();
  EXPECT_LT(lightness(open, below), lightness(shut, below) - 5);
}

TEST_P(RecordWindowsRender, StatementsUnderAPinnedMonthBand) {
  // On the 10th the first page of twenty statements runs into the month
  // before; late in a month it would hold the running month alone.
  clock::ShiftedClock tenth(QDateTime(QDate(2026, 12, 10), QTime(6, 0), Qt::UTC));
  clock::ScopedDefaultClock pinned(tenth);
  MyStatementContainer screen;
  screen.resize(375, 700);
  screen.show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return !screen.model().statements.empty() && screen.model().store().loadState.value() != ListLoadState::loading;
  }, 10000));
  QCoreApplication::processEvents();
  ui::GroupTableView& list = *screen.page()->list();
  const std::optional<int> header = ui::headerIndexOf(list.sections(), 1);
  ASSERT_TRUE(header);
  list.controller()->jumpTo(list.itemRect(*header).top() - 100);
  QCoreApplication::processEvents();
  ASSERT_TRUE(list.showsFloating());
  const QImage image = list.grab().toImage();
  EXPECT_GT(qorvi::test::countNear(image, QRect(0, 2, list.width(), 30), colours().background, 12), list.width() * 20);
  EXPECT_GT(qorvi::test::countNear(image, QRect(0, 40, 80, 400), QColor::fromRgba(0xFFA18A8A), 20), 500);
}

TEST_P(RecordWindowsRender, TheDateSheetOverThePage) {
  // The window's navigator, on which the sheet opens over the page.
  navigator::Navigator nav;
  nav.resize(375, 700);
  MyStatementContainer* screen = nullptr;
  (void)nav.push(navigator::Route::page({QStringLiteral("/")}, [&screen](QWidget* parent, const auto&) {
    screen = new MyStatementContainer(parent);
    return screen;
  }, navigator::TransitionType::none));
  nav.show();
  QCoreApplication::processEvents();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return screen->model().store().loadState.value() != ListLoadState::loading; }));
  screen->page()->tapHeaderItem(1);
  EXPECT_TRUE(screen->page()->isItemOpen(1));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return nav.findChild<ui::DatePicker*>() != nullptr; }));
  QTest::qWait(400);  // the sheet slides up
  ui::DatePicker* sheet = nav.findChild<ui::DatePicker*>();
  const theme::DateRangePickerStyle& style = theme::AppTheme::of(sheet).styles().dateRangePicker;
  QImage image(sheet->size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  sheet->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  EXPECT_EQ(image.pixelColor(sheet->width() / 2, int(style.headerHeight) - 4), style.panelBg);
  EXPECT_GT(qorvi::test::countNear(image, sheet->confirmRect().toAlignedRect(), style.confirmBg, 20), 200);
  EXPECT_EQ(sheet->labels().value(0), QStringLiteral("全部"));
  EXPECT_EQ(sheet->startText(), QStringLiteral("2010-01-01"));
  sheet->closeTap();
  QCoreApplication::processEvents();
  EXPECT_FALSE(screen->model().store().panelOpen.value());
}

INSTANTIATE_TEST_SUITE_P(Themes, RecordWindowsRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::main
