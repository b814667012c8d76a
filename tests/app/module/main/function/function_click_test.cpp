// A click on a function centre tile, over a controller with test tables: each
// kind of target opens what it names and the click is reported with the
// title; a target that fails at once (an unparsable link, one no handler
// takes, an address of another scheme) is caught, reports nothing and reaches
// no error guard; an unknown kind does nothing but reports.
#include "../click_records.h"
#include "app/module/main/pages/function/function_grid.h"
#include "controller_fixture.h"
#include "support/test_support.h"

#include <QTest>

namespace qorvi::module::main {
namespace {

namespace dc = dynamic_config;

struct FunctionClicks : controller::test::ControllerFixture {
  FunctionClicks() { mount(); }
  test::ClickRecords records;
};

TEST_F(FunctionClicks, EachKindOpensItsTargetAndReports) {
  QList<QUrl> browsed;
  FunctionGrid::setBrowserForTesting([&](QUrl url) -> QCoro::Task<bool> {
    browsed << url;
    co_return false;  // the system refuses it later: the click was reported
  });
  const struct {
    const char* kind;
    const char* link;
    bool reported;
  } cases[] = {
      {"0", "/quotes/plain", true},
      {"1", "qorv://invoke/function/deposit?amount=1", true},
      {"2", "https://www.example.com/help", true},
      {"3", "qorv://invoke/function/deposit", true},
      {"1", "qorv://invoke/function/deposit?x=%zz", false},
      {"1", "ftp://example.com/file", false},
      {"2", "javascript:alert(1)", false},
  };
  dc::TradeEntryNew group;
  group.nameHans = QStringLiteral("服务");
  int n = 0;
  for (const auto& c : cases) {
    dc::EntryItem e;
    e.routeType = QString::fromLatin1(c.kind);
    e.routeLink = QString::fromLatin1(c.link);
    e.lightImgUrl = e.darkImgUrl = QStringLiteral("assets://assets/images/trade_entry_ksjy.png");
    e.lightImgType = e.darkImgType = QStringLiteral("png");
    e.titleHans = QStringLiteral("入口%1").arg(n++);
    group.entryList.push_back(e);
  }
  FunctionGrid grid({group});
  grid.resize(1000, grid.heightForWidth(1000));
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  const QList<QVariantMap> before = *modules->calls;
  // Clicked with the mouse, as the user does.
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.pageLayout().tiles[static_cast<std::size_t>(i)].rect.center().toPoint());
    qorvi::test::drainEvents();
  }
  QStringList titles;
  for (const Json& click : records.clicks()) {
    EXPECT_EQ(click.value("key", std::string()), "clickFunction");
    EXPECT_EQ(click.value("page", std::string()), "main/function");
    EXPECT_EQ(click.value("element", std::string()), "点击功能入口");
    titles << QString::fromStdString(click.value("description", std::string()));
  }
  QStringList expected;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    if (cases[i].reported) expected << QStringLiteral("入口%1").arg(i);
  }
  EXPECT_EQ(titles, expected);
  EXPECT_TRUE(stack().contains(QStringLiteral("quotes/plain"))) << stack().join(u' ').toStdString();
  ASSERT_EQ(modules->calls->size(), before.size() + 1);
  EXPECT_EQ(modules->calls->last().value(QStringLiteral("amount")), QVariant(QStringLiteral("1")));
  EXPECT_EQ(browsed, QList<QUrl>{QUrl(QStringLiteral("https://www.example.com/help"))});
  EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
  FunctionGrid::setBrowserForTesting({});
}

TEST_F(FunctionClicks, HoverShowsTheHandAndTheHoverGround) {
  dc::TradeEntryNew group;
  group.nameHans = QStringLiteral("服务");
  dc::EntryItem e;
  e.routeType = QStringLiteral("3");
  e.routeLink = QStringLiteral("x");
  e.lightImgUrl = e.darkImgUrl = QStringLiteral("assets://assets/images/trade_entry_ksjy.png");
  e.lightImgType = e.darkImgType = QStringLiteral("png");
  e.titleHans = QStringLiteral("入口");
  group.entryList = {e, e};
  FunctionGrid grid({group});
  grid.resize(1000, grid.heightForWidth(1000));
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  QTest::mouseMove(&grid, grid.pageLayout().tiles[1].rect.center().toPoint());
  qorvi::test::drainEvents();
  EXPECT_EQ(grid.hoveredTile(), 1);
  EXPECT_EQ(grid.cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseMove(&grid, QPoint(2, 2));
  qorvi::test::drainEvents();
  EXPECT_EQ(grid.hoveredTile(), -1);
  EXPECT_NE(grid.cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
}  // namespace qorvi::module::main
