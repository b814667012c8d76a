// The self-select page's warrant panel against the simulator's warrant book:
// the request body and the type filter, the 25 columns and the record cells,
// paging, an unknown warrant's cached quote, a failed page, the jump to the
// quote centre's warrant centre, and the panel in both themes.
#include "app/core/controller/page_event.h"
#include "app/core/controller/page_jump_controller.h"
#include "app/module/quotes/pages/self_select/index/warrant_list_container.h"
#include "app/module/quotes/pages/self_select/index/warrant_list_page.h"
#include "app/module/quotes/pages/self_select/index/warrant_list_view_model.h"
#include "app/module/quotes/pages/self_select/index/warrant_radio_group.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/quote/cache/cache_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "simulator/http_reply.h"
#include "support/painted_texts.h"

#include "../../../../utils/handicap/fund/fund_sim_fixture.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes::test {
namespace {

const QString kSymbolWarrantListPanel = QStringLiteral("00700.hk");
const QString kList = QStringLiteral("/v3/warrant/list");

class WarrantListPanelTest : public handicap::test::FundSimFixture {
protected:
  void TearDown() override {
    panel.reset();
    FundSimFixture::TearDown();
  }

  WarrantListContainer* show(const QString& symbol = kSymbolWarrantListPanel, QSize size = {1200, 252}) {
    panel = std::make_unique<WarrantListContainer>(symbol);
    panel->resize(size);
    panel->show();
    return panel.get();
  }

  [[nodiscard]] Json lastBody() const {
    const auto asked = sim->requests(kList);
    return asked.isEmpty() ? Json() : asked.last().json().value_or(Json());
  }

  bool waitForRows(int atLeast = 1) {
    return qorvi::test::waitUntil([&] { return panel->model().rowCount() >= atLeast && !panel->model().isFetching(); });
  }

  std::unique_ptr<WarrantListContainer> panel;
};

TEST_F(WarrantListPanelTest, TheFirstPageAndTheTypeFilter) {
  show();
  ASSERT_TRUE(waitForRows());
  Json body = lastBody();
  body.erase("timeMode");  // every quote request's own
  EXPECT_EQ(body, (Json{{"symbol", "00700.hk"}, {"types", Json::array()}, {"status", "N"}, {"sortField", "amount"},
                        {"sortType", 1},       {"pageNum", 1},           {"pageSize", 50}}));
  WarrantListViewModel& model = panel->model();
  EXPECT_EQ(model.rowCount(), 50);
  EXPECT_TRUE(model.hasMore());
  EXPECT_FALSE(model.showIndex());
  for (const WarrantListRow& row : model.rows()) {
    EXPECT_EQ(QString::fromStdString(row.record.value("underlying", "")).toLower(), kSymbolWarrantListPanel);
    EXPECT_EQ(row.record.value("status", ""), "N");
  }

  WarrantRadioGroup* types = panel->page()->radioGroup();
  EXPECT_EQ(types->labels(), (QStringList{QStringLiteral("全部"), QStringLiteral("认购"), QStringLiteral("认沽"),
                                          QStringLiteral("牛证"), QStringLiteral("熊证"), QStringLiteral("界内证")}));
  EXPECT_EQ(types->selectedIndex(), 0);
  types->choose(3);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return lastBody().value("types", Json()) == Json::array({"BU"}); }));
  ASSERT_TRUE(waitForRows());
  for (const WarrantListRow& row : model.rows()) EXPECT_EQ(row.record.value("type", ""), "BU");
  EXPECT_EQ(lastBody().value("pageNum", 0), 1);
  types->choose(0);
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return lastBody().value("types", Json()) == Json::array() && sim->requests(kList).size() == 3;
  }));
}

TEST_F(WarrantListPanelTest, TwentyFiveColumnsOfTheFactoryAndTheRecordCells) {
  const auto columns = WarrantListViewModel::getColumns();
  QStringList keys;
  for (const auto& c : columns) keys << c.field;
  EXPECT_EQ(keys, (QStringList{"symbol", "name", "price", "changeRate", "change", "volume", "amount", "maturityDate",
                               "strike", "outstandingRate", "outstanding", "bidVolume", "askVolume", "premium",
                               "moneyness", "iv", "callLevel", "spotCallLevel", "lowerStrikes", "upperStrikes",
                               "effectiveGearing", "gearingRate", "entRate", "delta", "status"}));
  for (const auto& c : columns) {
    SCOPED_TRACE(c.field.toStdString());
    const double width = c.field == u"symbol" ? 90 : c.field == u"name" ? 124 : c.field == u"volume" ? 114 : 88;
    EXPECT_EQ(c.width, width);
    EXPECT_EQ(c.sortEnable, c.field != u"symbol" && c.field != u"name");
    EXPECT_FALSE(c.title(nullptr).isEmpty());
  }
  EXPECT_EQ(columns[8].title(nullptr), QStringLiteral("行使价"));
  EXPECT_EQ(columns[24].title(nullptr), QStringLiteral("状态"));

  struct Case {
    const char* key;
    Json value;
    const char* shown;
  };
  for (const Case& c : {
           Case{"strike", 0, "--"},
           Case{"strike", 12.3456, "12.346"},
           Case{"delta", 0.1234, "0.123"},
           Case{"outstandingRate", 12.5, "12.50%"},
           Case{"premium", -3.456, "-3.46%"},
           Case{"outstanding", 123456789, "1.23亿"},
           Case{"bidVolume", 56789, "5.68万"},
           Case{"upperStrikes", 9999, "9999.00"},
           Case{"iv", 30, "30.00"},
           Case{"status", "s", "终止交易"},
           Case{"status", "N", "正常"},
           Case{"status", "w", "待上市"},
           Case{"status", "X", "--"},
           Case{"status", 1, "--"},
           Case{"maturityDate", "2026-06-30", "2026-06-30"},
           Case{"maturityDate", 20260630, "--"},
           Case{"gearingRate", "7.5", "--"},
           Case{"callLevel", nullptr, "--"},
       }) {
    Json record = Json::object();
    record[c.key] = c.value;
    EXPECT_EQ(WarrantListViewModel::recordCell(QString::fromLatin1(c.key), record, nullptr).content,
              QString::fromUtf8(c.shown))
        << c.key << " " << c.value.dump();
  }
  // Missing members, and the raw values the table sorts by.
  EXPECT_EQ(WarrantListViewModel::recordCell(QStringLiteral("maturityDate"), Json::object(), nullptr).content,
            QStringLiteral("--"));
  EXPECT_EQ(WarrantListViewModel::recordCell(QStringLiteral("outstanding"), Json{{"outstanding", 123456789}}, nullptr)
                .rawValue,
            123456789);
  EXPECT_EQ(WarrantListViewModel::recordCell(QStringLiteral("premium"), Json{{"premium", "high"}}, nullptr).rawValue, 0);
}

TEST_F(WarrantListPanelTest, PageTwoKeepsPageOnesRowsInFrontAndAFailedPageKeepsThem) {
  show();
  ASSERT_TRUE(waitForRows(50));
  WarrantListViewModel& model = panel->model();
  QStringList first;
  for (int i = 0; i < model.rowCount(); ++i) first << model.getItemSymbol(i);
  async::blockingWait(model.fetchList(true));
  EXPECT_EQ(lastBody().value("pageNum", 0), 2);
  ASSERT_GT(model.rowCount(), 50);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(model.getItemSymbol(i), first[i]) << i;
  const int held = model.rowCount();
  sim->enqueue(kList, sim::HttpReply::raw(500));
  int notified = 0;
  const QObject counting;  // ends the count with the test's body
  QObject::connect(&model, &state::ChangeNotifier::changed, &counting, [&notified] { ++notified; });
  async::blockingWait(model.fetchList(true));
  EXPECT_EQ(model.rowCount(), held);
  EXPECT_GT(notified, 0);
  // A hostile answer (the list not a list, records that are no objects) changes nothing either.
  sim->enqueue(kList, sim::HttpReply::quote(Json{{"list", "rows"}, {"hasNextPage", true}}));
  async::blockingWait(model.fetchList(true));
  EXPECT_EQ(model.rowCount(), held);
  sim->enqueue(kList, sim::HttpReply::quote(Json{{"list", Json::array({1, "x", nullptr})}, {"hasNextPage", false}}));
  async::blockingWait(model.fetchList(true));
  EXPECT_EQ(model.rowCount(), held);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(model.getItemSymbol(i), first[i]) << i;
}

TEST_F(WarrantListPanelTest, AnUnknownWarrantGetsAnEmptyCachedQuoteFirst) {
  const QString unknown = QStringLiteral("19999.hk");
  quote::CacheManager& cache = quote::CacheManager::shared();
  ASSERT_FALSE(cache.containsQuote(unknown));
  sim->enqueue(kList, sim::HttpReply::quote(Json{
                          {"list", Json::array({Json{{"symbol", unknown.toStdString()}, {"strike", 320.5}}})},
                          {"hasNextPage", false},
                          {"total", 1}}));
  show();
  ASSERT_TRUE(waitForRows());
  WarrantListViewModel& model = panel->model();
  ASSERT_EQ(model.rowCount(), 1);
  EXPECT_FALSE(model.hasMore());
  EXPECT_TRUE(cache.containsQuote(unknown));
  EXPECT_EQ(model.rows()[0].quote, cache.getQuoteModel(unknown));
  EXPECT_EQ(model.getItemSymbol(0).toLower(), unknown);
  // Its live quote is asked for in one batch.
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    for (const auto& r : sim->requests()) {
      if (r.path.contains(QLatin1String("/stock/quote")) && QString::fromUtf8(r.body).contains(unknown, Qt::CaseInsensitive)) {
        return true;
      }
    }
    return false;
  }));
}

TEST_F(WarrantListPanelTest, MoreFiltersOpensTheQuoteCentresWarrantCentreForTheUnderlying) {
  main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("home"));
  std::vector<QString> jumps;
  streams::Subscription listening = controller::PageJumpController::shared().addEventListener(
      [&jumps](const controller::PageEventPtr& e) {
        if (const auto* w = e ? e->as<controller::WarrantPageEvent>() : nullptr) jumps.push_back(w->symbol());
      });
  show();
  ASSERT_TRUE(waitForRows());
  WarrantListPage* page = panel->page();
  const QRectF link = page->moreFilterRect();
  QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, link.center().toPoint());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !jumps.empty(); }));
  EXPECT_EQ(jumps.back(), kSymbolWarrantListPanel);
  EXPECT_EQ(main_layout::MainLayoutNavigator::shared().activeBarKey(), QStringLiteral("market"));
  controller::PageJumpController::shared().clearPageEvent();
  main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("home"));
}

TEST_F(WarrantListPanelTest, RendersInBothThemes) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    const theme::AppTheme& t = theme::AppTheme::instance();
    show();
    ASSERT_TRUE(waitForRows(50));
    qorvi::test::waitUntil([] { return false; }, 300);
    const QImage image = panel->grab().toImage();
    image.save(QDir::current().filePath(QStringLiteral("self_select_warrants_%1.png").arg(type->name())));
    const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(panel.get())).join(QString());
    for (const char* s : {"全部", "认购", "认沽", "牛证", "熊证", "界内证", "更多筛选条件", "代码", "名称", "成交额",
                          "行使价", "街货比"}) {
      EXPECT_TRUE(texts.contains(QString::fromUtf8(s))) << s;
    }
    // The first row's code is painted.
    EXPECT_TRUE(texts.contains(panel->model().getItemSymbol(0).section(u'.', 0, 0), Qt::CaseInsensitive))
        << panel->model().getItemSymbol(0).toStdString() << " " << texts.left(400).toStdString();
    EXPECT_EQ(image.pixelColor(600, WarrantListPage::kBarHeight - 1), t.color().primaryDivider);
    panel.reset();
  }
  theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::quotes::test
