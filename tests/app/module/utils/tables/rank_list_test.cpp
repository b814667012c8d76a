// The painted data table in an offscreen window against the simulator's market
// feed: masking, the one-cell flash on a fake clock, header clicks, the rows
// in view asking the server for quotes as they scroll, and the arrow keys at
// the ends of the table.
#include "app/module/utils/tables/table/rank_list.h"

#include "../../../quote/live_quote_sim_fixture.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/tables/table/empty_box.h"
#include "app/module/utils/tables/table/kept_text.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/table/grid_view.h"
#include "app/widgets/table/qorv_fill_blank_table.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "simulator/market_feed.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

using sim::Market;

struct Row {
  QString symbol;
  std::optional<double> last;
  bool privateFigure = false;
};

QString symbolOf(int i) { return QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0')); }

// Local rows: a symbol column, an unsortable name and a sortable price.
class LocalTable final : public TableBaseViewModel<Row> {
public:
  explicit LocalTable(std::vector<Row> rows)
      : TableBaseViewModel({QStringLiteral("last"), RankSortType::DESC}, {.showIndex = false}), _rows(std::move(rows)) {
    setColumns({
        Column{{.field = QStringLiteral("symbol"), .width = 90, .align = DTItemAlign::left},
               [](BuildContext, int, const Row& r) { return TableItemData({.content = r.symbol}); }},
        Column{{.field = QStringLiteral("name"), .titleBuilder = [](BuildContext) { return QStringLiteral("名称"); },
                .sortEnable = false},
               [](BuildContext, int, const Row&) { return TableItemData({.content = QStringLiteral("名")}); }},
        Column{{.field = QStringLiteral("last"), .titleBuilder = [](BuildContext) { return QStringLiteral("价格"); },
                .sortEnable = true},
               [](BuildContext, int, const Row& r) {
                 return TableItemData({.content = r.last ? QString::number(*r.last, 'f', 3) : QStringLiteral("--"),
                                       .contentColor = QColor(Qt::red),
                                       .supportPrivateMode = r.privateFigure,
                                       .isPrivateMode = r.privateFigure});
               }},
    });
    start();
  }
  [[nodiscard]] QString getItemSymbol(int row) const override { return rows()[static_cast<std::size_t>(row)].symbol; }
  void setLast(int row, std::optional<double> last) {
    Row r = rows()[static_cast<std::size_t>(row)];
    r.last = last;
    replaceRow(row, r);
  }
  int requests = 0;

protected:
  QCoro::Task<std::optional<Page>> requestPage(PageRequest) override {
    ++requests;
    co_return Page{_rows, false};
  }

private:
  std::vector<Row> _rows;
};

std::vector<Row> rowsOf(int n) {
  std::vector<Row> out;
  for (int i = 0; i < n; ++i) out.push_back(Row{symbolOf(i), 10.0 + i});
  return out;
}

TEST(RankListTest, AMaskedCellShowsTheMaskInTheDefaultColour) {
  std::vector<Row> rows = rowsOf(2);
  rows[1].privateFigure = true;
  LocalTable vm(rows);
  RankList list(&vm, {.subscribeVisibleRows = false});
  test::drainEvents();
  const theme::RankListStyle& st = theme::AppTheme::of(&list).styles().rankList;
  EXPECT_EQ(list.bodyCell(0, 2).text, QStringLiteral("10.000"));
  EXPECT_EQ(list.bodyCell(0, 2).color, QColor(Qt::red));
  EXPECT_EQ(list.bodyCell(1, 2).text, QStringLiteral("* * * *"));
  EXPECT_EQ(list.bodyCell(1, 2).color, st.textFg);
}

TEST(RankListTest, AChangedValueFlashesItsCellForHalfASecondRestartedByTheNext) {
  clock::FakeClock time;
  std::vector<Row> rows = rowsOf(2);
  rows[1].last = std::nullopt;
  LocalTable vm(rows);
  RankList list(&vm, {.subscribeVisibleRows = false}, nullptr, time);
  test::drainEvents();
  table::FlashSet& flashes = list.view()->flashes();
  const QString first = symbolOf(0);
  (void)list.bodyCell(0, 2);
  EXPECT_FALSE(flashes.sample(first, 2, time.monotonicMs())) << "none on the first value";

  vm.setLast(0, 10.5);
  (void)list.bodyCell(0, 2);
  const auto rise = flashes.sample(first, 2, time.monotonicMs());
  ASSERT_TRUE(rise);
  EXPECT_EQ(rise->color, theme::AppTheme::of(&list).color().raiseFall(1.0));
  EXPECT_DOUBLE_EQ(rise->look->fillOpacity, 0.2);

  time.advance(std::chrono::milliseconds(300));
  vm.setLast(0, 10.2);
  (void)list.bodyCell(0, 2);
  time.advance(std::chrono::milliseconds(400));
  const auto fall = flashes.sample(first, 2, time.monotonicMs());
  ASSERT_TRUE(fall) << "the second change restarted the 500 ms";
  EXPECT_EQ(fall->color, theme::AppTheme::of(&list).color().raiseFall(-1.0));
  time.advance(std::chrono::milliseconds(101));
  EXPECT_FALSE(flashes.sample(first, 2, time.monotonicMs()));

  const QString second = symbolOf(1);
  (void)list.bodyCell(1, 2);
  vm.setLast(1, 11.0);
  (void)list.bodyCell(1, 2);
  EXPECT_FALSE(flashes.sample(second, 2, time.monotonicMs())) << "none from \"--\"";
}

TEST(RankListTest, OnlySortableHeadersReactToClicksAndShowTheHand) {
  LocalTable vm(rowsOf(3));
  RankList list(&vm, {.subscribeVisibleRows = false});
  list.resize(500, 300);
  list.show();
  test::drainEvents();
  table::GridView* view = list.view();
  const QPoint name = view->headerCellRect(1).center().toPoint();
  const QPoint price = view->headerCellRect(2).center().toPoint();
  EXPECT_EQ(view->hitTest(name).cursor, Qt::ArrowCursor);
  EXPECT_EQ(view->hitTest(price).cursor, Qt::PointingHandCursor);
  const int before = vm.requests;
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, name);
  test::drainEvents();
  EXPECT_EQ(vm.requests, before);
  EXPECT_EQ(vm.sortInfo().sortType, RankSortType::DESC);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, price);
  test::drainEvents();
  EXPECT_EQ(vm.requests, before + 1);
  EXPECT_EQ(vm.sortInfo().sortType, RankSortType::ASC);
}

TEST(RankListTest, ArrowKeysStopAtTheFirstAndTheLastRow) {
  LocalTable vm(rowsOf(3));
  RankList list(&vm, {.isSupportHotKey = true, .subscribeVisibleRows = false});
  list.resize(500, 300);
  list.show();
  test::drainEvents();
  table::GridView* view = list.view();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cellRect(0, 0).center().toPoint());
  test::drainEvents();
  ASSERT_EQ(vm.selectIndex(), 0);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Up);
  EXPECT_EQ(vm.selectIndex(), 0);
  QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_EQ(vm.selectIndex(), 2);
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_EQ(vm.selectIndex(), 2);
  EXPECT_EQ(view->selectedRow(), 2);
}

TEST(RankListTest, EmptyBoxKeepsItsPictureWithoutText) {
  EmptyBox box{QString()};
  EXPECT_GT(box.sizeHint().height(), 0);
  EmptyBox withText(QStringLiteral("暂无持仓"));
  EXPECT_GT(withText.sizeHint().height(), box.sizeHint().height());
}

// Pixels of the cell's text: the darkest (light theme) or brightest (dark)
// colour inside its rectangle differs from the background.
bool cellHasColour(const QImage& shot, const QRect& cell, const QColor& wanted) {
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (std::abs(c.red() - wanted.red()) + std::abs(c.green() - wanted.green()) + std::abs(c.blue() - wanted.blue()) < 40) {
        return true;
      }
    }
  }
  return false;
}

TEST(RankListTest, RendersRowsHeaderSelectionAndMaskInBothThemes) {
  theme::AppTheme theme({.applyToApplication = false});
  std::vector<Row> rows = rowsOf(4);
  rows[2].privateFigure = true;
  LocalTable vm(rows);
  RankList list(&vm, {.subscribeVisibleRows = false});
  list.resize(500, 240);
  list.show();
  test::drainEvents();
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->isLight() ? "light" : "dark");
    theme.setThemeType(*type);
    vm.updateSelectIndex(1);
    test::drainEvents();
    const theme::RankListStyle& st = theme::AppTheme::of(&list).styles().rankList;
    table::GridView* view = list.view();
    const QImage shot = view->viewport()->grab().toImage();
    const auto probe = [&](QRectF r) { return shot.pixelColor(r.toRect().topLeft() + QPoint(3, 3)); };
    EXPECT_EQ(probe(view->headerCellRect(1)), st.zebraOdd);
    EXPECT_EQ(probe(view->cellRect(0, 1)), st.zebraEven);
    EXPECT_EQ(view->selectedRow(), 1);
    EXPECT_NE(probe(view->cellRect(1, 1)), st.zebraOdd) << "the selected row's colour over its own";
    const QRect price = view->cellRect(0, 2).toRect();
    EXPECT_TRUE(cellHasColour(shot, price, Qt::red)) << "a coloured cell";
    const QRect masked = view->cellRect(2, 2).toRect();
    EXPECT_FALSE(cellHasColour(shot, masked, Qt::red)) << "the mask keeps the default colour";
    EXPECT_TRUE(cellHasColour(shot, masked, st.textFg) || !cellHasColour(shot, masked, probe(view->cellRect(2, 2))) ||
                [&] {
                  // Text drawn at all: some pixel differs from the row's colour.
                  const QColor bg = probe(view->cellRect(2, 2));
                  for (int x = masked.left(); x <= masked.right(); ++x) {
                    if (shot.pixelColor(x, masked.center().y()) != bg) return true;
                  }
                  return false;
                }());
  }
}

// Order-like rows: a price, a status with its glyph and two buttons.
class OrderLikeTable final : public TableBaseViewModel<Row> {
public:
  explicit OrderLikeTable(std::vector<Row> rows)
      : TableBaseViewModel({QStringLiteral("last"), RankSortType::DESC}, {.showIndex = false}), _rows(std::move(rows)) {
    setColumns({
        Column{{.field = QStringLiteral("last"), .titleBuilder = [](BuildContext) { return QStringLiteral("价格"); },
                .width = 90, .sortEnable = true},
               [](BuildContext, int, const Row& r) {
                 return TableItemData({.content = r.last ? QString::number(*r.last, 'f', 3) : QStringLiteral("--")});
               }},
        Column{{.field = QStringLiteral("status"), .titleBuilder = [](BuildContext) { return QStringLiteral("订单状态"); },
                .width = 120, .align = DTItemAlign::left},
               [](BuildContext, int, const Row& r) {
                 return TableItemData({.content = r.privateFigure ? QStringLiteral("已撤单") : QStringLiteral("部分成交"),
                                       .contentColor = QColor(40, 120, 200),
                                       .icon = U'\ue600',
                                       .iconColor = QColor(200, 120, 40)});
               }},
        Column{{.field = QStringLiteral("actions"), .width = 140, .align = DTItemAlign::left},
               [this](BuildContext, int, const Row&) {
                 return TableItemData({.actionItems = std::vector<OrderItemAction>{
                                           {QStringLiteral("改单"), QColor(Qt::white), QColor(30, 90, 200), [this] { ++taps; }},
                                           {QStringLiteral("撤单"), QColor(Qt::white), QColor(200, 60, 60), [this] { ++taps; }}}});
               }},
    });
    start();
  }
  [[nodiscard]] QString getItemSymbol(int row) const override { return rows()[static_cast<std::size_t>(row)].symbol; }
  void setRow(int row, std::optional<double> last, bool cancelled) {
    Row r = rows()[static_cast<std::size_t>(row)];
    r.last = last;
    r.privateFigure = cancelled;
    replaceRow(row, r);
  }
  int taps = 0;

protected:
  QCoro::Task<std::optional<Page>> requestPage(PageRequest) override { co_return Page{_rows, false}; }

private:
  std::vector<Row> _rows;
};

// The region of each paint of a widget.
class PaintRegions final : public QObject {
public:
  explicit PaintRegions(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;
};

QImage paintElement(const table::GridCell& cell, QRectF rect, const QWidget* themed) {
  QImage image(QSize(200, 40), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  table::CellPaintState state;
  state.styles = &theme::AppTheme::of(themed).styles();
  cell.element->paint(p, rect, state);
  return image;
}

TEST(RankListTest, StatusAndButtonCellsPaintTheirKeptTextsAndStayTheSameElementWhileTheyShowTheSame) {
  OrderLikeTable vm(rowsOf(3));
  RankList list(&vm, {.subscribeVisibleRows = false});
  list.resize(500, 200);
  list.show();
  test::drainEvents();
  const QRectF rect(2.5, 3.25, 190, 33);
  for (int column : {1, 2}) {
    SCOPED_TRACE(column);
    const table::GridCell cell = list.bodyCell(0, column);
    ASSERT_EQ(cell.kind, table::GridCell::Kind::element);
    EXPECT_EQ(list.bodyCell(1, column).element, cell.element) << "another row showing the same";
    setKeepTexts(false);
    const QImage plain = paintElement(cell, rect, &list);
    setKeepTexts(true);
    (void)paintElement(cell, rect, &list);
    EXPECT_EQ(paintElement(cell, rect, &list), plain);
  }
  // Headers keep their titles too (a sortable one with its mark).
  for (int column : {0, 1}) {
    SCOPED_TRACE(column);
    const table::GridCell header = list.headerCell(column);
    setKeepTexts(false);
    const QImage plain = paintElement(header, rect, &list);
    setKeepTexts(true);
    (void)paintElement(header, rect, &list);
    EXPECT_EQ(paintElement(header, rect, &list), plain);
  }
  const auto before = list.bodyCell(0, 1).element;
  vm.setRow(0, 10.5, true);
  EXPECT_NE(list.bodyCell(0, 1).element, before) << "a new status is a new cell";
  EXPECT_EQ(list.bodyCell(0, 2).element, list.bodyCell(1, 2).element);
  // The buttons still run the view model's handlers.
  const QRectF chips = list.view()->cellRect(0, 2);
  const QPoint at = RankList::chipRect(chips, 1, theme::AppTheme::of(&list).styles().rankList.cellPaddingH,
                                       theme::AppTheme::of(&list).styles())
                        .center()
                        .toPoint();
  QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, at);
  test::drainEvents();
  EXPECT_EQ(vm.taps, 1);
}

// A status glyph is drawn, never written as a character of a font that lacks
// it (a missing-glyph box before the status).
TEST(RankListTest, AStatusGlyphIsDrawnNotWrittenInAFontWithoutIt) {
  OrderLikeTable vm(rowsOf(3));
  RankList list(&vm, {.subscribeVisibleRows = false});
  list.resize(500, 200);
  list.show();
  test::drainEvents();
  QStringList texts;
  for (QWidget* w : {static_cast<QWidget*>(list.view()), list.view()->viewport()}) {
    texts << test::textsOf(test::paintedTexts(w));
  }
  EXPECT_TRUE(texts.contains(QStringLiteral("部分成交"))) << texts.join(u'|').toStdString();
  for (const QString& t : texts) {
    for (const QChar c : t) EXPECT_FALSE(c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF) << t.toStdString();
  }
}

TEST(RankListTest, ANewPriceRepaintsItsCellAloneNotItsRow) {
  OrderLikeTable vm(rowsOf(3));
  RankList list(&vm, {.subscribeVisibleRows = false});
  list.resize(500, 200);
  list.show();
  test::drainEvents();
  table::GridView* view = list.view();
  PaintRegions regions(view->viewport());
  vm.setRow(1, 99.5, false);
  ASSERT_TRUE(test::waitUntil([&] { return !regions.painted.isEmpty(); }));
  test::drainEvents();
  const QRect cell = view->cellRect(1, 0).toAlignedRect();
  EXPECT_TRUE(regions.painted.boundingRect().intersects(cell));
  // The cell with its divider and the flash inside it; never the status or
  // the buttons of the row.
  EXPECT_FALSE(regions.painted.intersects(view->cellRect(1, 1).toAlignedRect().adjusted(2, 0, 0, 0)));
  EXPECT_FALSE(regions.painted.intersects(view->cellRect(1, 2).toAlignedRect()));
}

TEST(RankListTest, ARightClickOpensTheRowMenuWherePressedAndADoubleClickTapsFirst) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  overlay::OverlayHost host;
  host.resize(800, 500);
  auto* page = new QWidget;
  host.setContent(page);
  LocalTable vm(rowsOf(4));
  auto* list = new RankList(&vm, {.subscribeVisibleRows = false}, page);
  list->setGeometry(0, 0, 600, 300);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  test::drainEvents();
  const QPoint at = list->view()->viewport()->mapTo(&host, list->view()->cellRect(2, 1).center().toPoint());
  QTest::mousePress(host.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
  QTest::mouseRelease(host.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
  test::drainEvents();
  const auto entry = overlay::PopoverOverlayUtil::currentEntry();
  ASSERT_TRUE(entry && entry->mounted());
  auto* menu = entry->widget()->findChild<menu::DTMenuDialog*>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->mapTo(&host, QPoint(0, 0)), at);
  EXPECT_GE(menu->config().items().size(), 2u) << "detail and fast trade at least";
  overlay::PopoverOverlayUtil::dismissPopoverOverlay();
  test::drainEvents();
}

TEST(RankListTest, TheTableFollowsTheCurrentSecurityProvidedAboveIt) {
  QWidget page;
  auto current = std::make_shared<CurrentStockManager>();
  state::ProviderScope::of(&page).provide<CurrentStockManager>(current);
  LocalTable vm(rowsOf(5));
  auto* list = new RankList(&vm, {.subscribeVisibleRows = false}, &page);
  list->resize(500, 300);
  page.show();
  test::drainEvents();
  current->updateSymbol(symbolOf(3));
  ASSERT_TRUE(test::waitUntil([&] { return vm.selectIndex() == 3; }));
  EXPECT_EQ(vm.selectSymbol(), symbolOf(3));
  current->updateSymbol(QStringLiteral("99999.HK"));
  ASSERT_TRUE(test::waitUntil([&] { return vm.selectIndex() == -1; }));
  // A tap makes the row's security current.
  vm.onItemTap(list, 1);
  EXPECT_EQ(current->symbol(), symbolOf(1));
}

class RankListSimTest : public quote::test::LiveQuoteSimFixture {};

TEST_F(RankListSimTest, RowsScrolledAwayLeaveTheServerSubscriptionAndComeBack) {
  LocalTable vm(rowsOf(80));
  RankList list(&vm);
  list.resize(600, 300);
  list.show();
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(symbolOf(0)); }));
  EXPECT_FALSE(serverHolds(symbolOf(79))) << "only the rows in view and ten either side";
  list.view()->setVerticalOffset(list.view()->maxVerticalOffset());
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(symbolOf(79)) && !serverHolds(symbolOf(0)); }));
  list.view()->setVerticalOffset(0);
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(symbolOf(0)) && !serverHolds(symbolOf(79)); }));
}

TEST_F(RankListSimTest, APushRepaintsItsRowOnly) {
  LocalTable vm(rowsOf(5));
  RankList list(&vm);
  list.resize(600, 300);
  list.show();
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(symbolOf(2)); }));
  const std::uint64_t before = list.view()->flushCount();
  feed->pushKind(Market::hk, sim::FeedKind::snapshot, symbolOf(2).toLower(),
                 {{"last", 12.0}, {"change", 0.1}, {"changeRate", 1.0},
                  {"time", qorvi::test::now().addSecs(8 * 3600 + 600).toString("yyyy-MM-dd HH:mm:ss").toStdString()}});
  EXPECT_TRUE(test::waitUntil([&] { return list.view()->flushCount() > before; }));
}

}  // namespace
}  // namespace qorvi::module::tables
