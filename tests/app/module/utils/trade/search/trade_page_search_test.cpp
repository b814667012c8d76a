// The trade panel's symbol field: one request 300 ms after the last change
// (on a fake clock) and none for blanks, only the newest search's answer
// applied, grey-market securities never listed, the completion when the
// field is left, the keyboard table, untradable rows, and the floating list
// drawn in both themes.
#include "app/module/utils/trade/search/stock_item.h"
#include "app/module/utils/trade/search/trade_page_search.h"
#include "app/module/utils/trade/search/trade_page_search_container.h"
#include "app/module/utils/trade/search/trade_page_search_controller.h"
#include "app/module/utils/trade/search/trade_page_search_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/completer.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"
#include "app/module/utils/trade/widgets/trade_row_item.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

using Answer = core::Result<Json, core::CError>;

Json answer(std::initializer_list<const char*> ids) {
  Json list = Json::array();
  for (const char* id : ids) {
    list.push_back(Json{{"assetId", id}, {"name", std::string("名") + id}, {"assetIdHighlight", Json::array({"00"})}});
  }
  return Json{{"assetInfo", Json{{"assetInfoList", list}}}};
}

// Requests held until the test answers them, oldest first.
struct FakeBroker {
  struct Pending {
    QString keyword;
    async::Completer<Answer> reply;
  };
  std::deque<std::shared_ptr<Pending>> pending;
  TradePageSearchViewModel::Search search() {
    return [this](Json body) -> QCoro::Task<Answer> {
      auto p = std::make_shared<Pending>();
      p->keyword = json::qstr(body.at("keyword"));
      EXPECT_EQ(body.at("type"), "ASSET_INFO");
      EXPECT_EQ(body.at("filter"), Json::parse(R"([{"trdStatus":"1"}])"));
      pending.push_back(p);
      co_return co_await p->reply.future();
    };
  }
  void reply(std::size_t index, const Json& payload) { pending.at(index)->reply.complete(Answer(app_core::Success<Json>{payload})); }
};

class SearchModel : public testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    l10n::L10n::load(QStringLiteral("zh_CN"));
  }
  std::unique_ptr<TradePageSearchViewModel> make(QStringList grey = {}) {
    return std::make_unique<TradePageSearchViewModel>(TradePageSearchViewModel::Options{
        .initialSymbol = QStringLiteral("00700.hk"),
        .onSelect = [this](const QString& s, bool picked) { selected.push_back({s, picked}); },
        .search = broker.search(),
        .greyCodes = [grey] { return grey; },
        .clock = &clock});
  }
  void settle() { QCoreApplication::processEvents(); }
  // A fresh field, `typed` in it and the search answered with `listed`.
  std::unique_ptr<TradePageSearchViewModel> listing(const char* typed, std::initializer_list<const char*> listed,
                                                    int* unfocused) {
    selected.clear();
    broker.pending.clear();
    auto vm = make();
    QObject::connect(vm.get(), &TradePageSearchViewModel::unfocusRequested, [unfocused] { ++*unfocused; });
    vm->focusListener(true);
    vm->setText(QString::fromLatin1(typed));
    clock.advance(std::chrono::milliseconds(300));
    settle();
    EXPECT_EQ(broker.pending.size(), 1u);
    if (!broker.pending.empty()) broker.reply(0, answer(listed));
    settle();
    return vm;
  }

  clock::FakeClock clock;
  FakeBroker broker;
  std::vector<std::pair<QString, bool>> selected;
};

TEST_F(SearchModel, OneRequestAfterThePauseNoneForBlanks) {
  auto vm = make();
  EXPECT_EQ(vm->text(), QStringLiteral("00700.HK"));
  vm->focusListener(true);
  EXPECT_TRUE(vm->text().isEmpty());
  for (const char* typed : {"7", "70", "700"}) {
    vm->setText(QString::fromLatin1(typed));
    clock.advance(std::chrono::milliseconds(200));
  }
  EXPECT_TRUE(broker.pending.empty());
  clock.advance(std::chrono::milliseconds(100));
  settle();
  ASSERT_EQ(broker.pending.size(), 1u);
  EXPECT_EQ(broker.pending[0]->keyword, QStringLiteral("700"));
  EXPECT_TRUE(vm->searchLoading());
  // Only blanks around the same text: no new search.
  vm->setText(QStringLiteral(" 700 "));
  clock.advance(std::chrono::milliseconds(400));
  settle();
  EXPECT_EQ(broker.pending.size(), 1u);
  broker.reply(0, answer({"00700.hk", "00701.hk"}));
  settle();
  EXPECT_FALSE(vm->searchLoading());
  EXPECT_TRUE(vm->showResults());
  EXPECT_EQ(vm->searchResultList().size(), 2u);
}

TEST_F(SearchModel, OlderAnswerAfterANewerSearchIsDroppedAndGreyNeverListed) {
  auto vm = make({QStringLiteral("02498.HK")});
  vm->focusListener(true);
  vm->setText(QStringLiteral("0"));
  clock.advance(std::chrono::milliseconds(300));
  settle();
  vm->setText(QStringLiteral("02"));
  clock.advance(std::chrono::milliseconds(300));
  settle();
  ASSERT_EQ(broker.pending.size(), 2u);
  broker.reply(1, answer({"02498.hk", "02500.HK"}));  // newest first, grey one in lower case
  settle();
  broker.reply(0, answer({"00001.HK", "00002.HK", "00003.HK"}));
  settle();
  ASSERT_EQ(vm->searchResultList().size(), 1u);
  EXPECT_EQ(vm->searchResultList()[0].assetId, QStringLiteral("02500.HK"));
  // A failed search still opens the list, empty, and ends the loading.
  vm->setText(QStringLiteral("03"));
  clock.advance(std::chrono::milliseconds(300));
  settle();
  ASSERT_EQ(broker.pending.size(), 3u);
  broker.pending[2]->reply.complete(Answer(app_core::Failure<core::CError>{core::CError{.msg = QStringLiteral("x")}}));
  settle();
  EXPECT_TRUE(vm->showResults());
  EXPECT_FALSE(vm->searchLoading());
  EXPECT_TRUE(vm->searchResultList().empty());
  // Emptying the field drops the list and whatever is still on its way.
  vm->setText(QString());
  EXPECT_FALSE(vm->showResults());
  EXPECT_TRUE(vm->searchResultList().empty());
}

TEST_F(SearchModel, CompletionWhenLeavingTheField) {
  struct Case {
    const char* typed;
    const char* committed;
  };
  const Case cases[] = {{"700", "700"},          {"00700", "00700.HK"},     {"600519", "600519.SH"},
                        {"430047", "430047.NQ"}, {"830799", "830799.NQ"},   {"300750", "300750.SZ"},
                        {"000001", "000001"},    {"aapl", "AAPL.US"},       {"brk-b", "BRK-B.US"},
                        {"7a0", "7a0"},          {"00700.HK", "00700.HK"}};
  for (const Case& c : cases) {
    EXPECT_EQ(TradePageSearchViewModel::completeSymbol(QString::fromLatin1(c.typed)), QString::fromLatin1(c.committed)) << c.typed;
  }
  auto vm = make();
  vm->focusListener(true);
  vm->setText(QStringLiteral(" aapl "));
  vm->focusListener(false);
  EXPECT_EQ(vm->text(), QStringLiteral("AAPL.US"));
  EXPECT_EQ(vm->assetId(), QStringLiteral("AAPL.US"));
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0], (std::pair{QStringLiteral("AAPL.US"), false}));
  // Left empty: the last committed text comes back, the symbol stays.
  vm->focusListener(true);
  vm->focusListener(false);
  EXPECT_EQ(vm->text(), QStringLiteral("AAPL.US"));
  EXPECT_EQ(selected.back(), (std::pair{QStringLiteral("AAPL.US"), false}));
  EXPECT_TRUE(TradePageSearchViewModel::isTradeSupport(QStringLiteral("600519.sh")));
  EXPECT_FALSE(TradePageSearchViewModel::isTradeSupport(QStringLiteral("430047.NQ")));
  EXPECT_FALSE(TradePageSearchViewModel::isTradeSupport(QStringLiteral("00700")));
  EXPECT_FALSE(TradePageSearchViewModel::isTradeSupport(std::nullopt));
}

TEST_F(SearchModel, KeyboardTableAndUntradableRows) {
  auto vm = make();
  vm->setViewportHeight(64);
  vm->focusListener(true);
  // Enter with no results only closes and lets the field go.
  int dismissed = 0;
  int unfocused = 0;
  QObject::connect(vm.get(), &TradePageSearchViewModel::dismissRequested, [&] { ++dismissed; });
  QObject::connect(vm.get(), &TradePageSearchViewModel::unfocusRequested, [&] { ++unfocused; });
  EXPECT_TRUE(vm->handleKeyEvent(Qt::Key_Return));
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(unfocused, 1);
  EXPECT_TRUE(selected.empty());
  vm->setText(QStringLiteral("00"));
  clock.advance(std::chrono::milliseconds(300));
  settle();
  broker.reply(0, answer({"00700.HK", "00701.HK", "430047.NQ"}));
  settle();
  EXPECT_TRUE(vm->handleKeyEvent(Qt::Key_Up));  // first row: stays
  EXPECT_EQ(vm->selectIndex(), 0);
  EXPECT_TRUE(vm->handleKeyEvent(Qt::Key_Down));
  EXPECT_TRUE(vm->handleKeyEvent(Qt::Key_Down, true));  // arrows repeat
  EXPECT_TRUE(vm->handleKeyEvent(Qt::Key_Down));        // last row: stays
  EXPECT_EQ(vm->selectIndex(), 2);
  EXPECT_EQ(vm->scrollOffset(), 2 * 32 - 64 + 32);  // the row kept in view
  EXPECT_TRUE(vm->handleKeyEvent(Qt::Key_Up));
  EXPECT_TRUE(vm->handleKeyEvent(Qt::Key_Up));
  EXPECT_EQ(vm->scrollOffset(), 0);
  EXPECT_FALSE(vm->handleKeyEvent(Qt::Key_Tab));
  EXPECT_FALSE(vm->showResults());
  EXPECT_FALSE(vm->handleKeyEvent(Qt::Key_A));
  EXPECT_TRUE(vm->handleKeyEvent(Qt::Key_Delete));
  // Enter hands the highlighted row's symbol.
  vm->setSelectIndex(1);
  EXPECT_TRUE(vm->handleKeyEvent(Qt::Key_Enter));
  EXPECT_EQ(selected.back(), (std::pair{QStringLiteral("00701.HK"), true}));
  // A click on an untradable row: the toast, nothing chosen.
  const std::size_t before = selected.size();
  vm->clickItem(2);
  EXPECT_EQ(selected.size(), before);
  ASSERT_TRUE(ui::LoadingController::instance().content());
  EXPECT_EQ(ui::LoadingController::instance().content()->status, QStringLiteral("暂不支持交易此股票"));
  vm->clickItem(0);
  EXPECT_EQ(selected.back(), (std::pair{QStringLiteral("00700.HK"), true}));
  EXPECT_EQ(vm->text(), QStringLiteral("00700.HK"));
}

TEST_F(SearchModel, EnterWritesTheHighlightedRowSoLeavingTheFieldCommitsThatRow) {
  // Typed text that completes to another symbol, and the row taken by Enter.
  struct Row {
    const char* typed;
    std::initializer_list<const char*> listed;
    int row;
    const char* picked;
  };
  for (const Row& r : {Row{"5", {"00005.HK", "00050.hk"}, 0, "00005.HK"}, Row{"tx", {"TX.US", "txpy.us"}, 1, "TXPY.US"}}) {
    SCOPED_TRACE(r.typed);
    int unfocused = 0;
    auto vm = listing(r.typed, r.listed, &unfocused);
    for (int i = 0; i < r.row; ++i) vm->handleKeyEvent(Qt::Key_Down);
    EXPECT_TRUE(vm->handleKeyEvent(Qt::Key_Return));
    EXPECT_GE(unfocused, 1);
    EXPECT_EQ(vm->text(), QString::fromLatin1(r.picked));
    // The screen's field loses the focus: the commit repeats the pick.
    vm->focusListener(false);
    ASSERT_GE(selected.size(), 2u);
    EXPECT_EQ(selected.front(), (std::pair{QString::fromLatin1(r.picked), true}));
    EXPECT_EQ(selected.back(), (std::pair{QString::fromLatin1(r.picked), false}));
    EXPECT_EQ(vm->assetId(), QString::fromLatin1(r.picked));
  }
  // An untradable row: the toast, the field stays in edit, nothing chosen.
  int unfocused = 0;
  auto vm = listing("43", {"430047.NQ"}, &unfocused);
  EXPECT_TRUE(vm->handleKeyEvent(Qt::Key_Return));
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(unfocused, 0);
  EXPECT_EQ(vm->text(), QStringLiteral("43"));
}

TEST(StockItemReading, TolerantHighlightsAndMissingTexts) {
  const StockItem item = StockItem::fromJson(Json::parse(R"({"nameHighlight":[1,"a"],"assetIdHighlight":"00"})"));
  EXPECT_EQ(item.assetId, QStringLiteral("--"));
  EXPECT_EQ(item.name, QStringLiteral("--"));
  EXPECT_FALSE(item.nameHighlight.has_value());
  EXPECT_FALSE(item.assetIdHighlight.has_value());
  EXPECT_EQ(StockItem::fromJson(item.toJson()), item);
  EXPECT_TRUE(readTradeSearchAnswer(Json::parse(R"({"other":1})"), {}).empty());
}

class SearchListRender : public SearchModel, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    SearchModel::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    window.resize(600, 500);
    host = new overlay::OverlayHost(&window);
    host->setGeometry(window.rect());
    page = new QWidget;
    host->setContent(page);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }
  QWidget window;
  overlay::OverlayHost* host = nullptr;
  QWidget* page = nullptr;
};

TEST_P(SearchListRender, FloatingListUnderTheFieldWithRowsAndStates) {
  TradePageSearchController controller;
  auto* container = new TradePageSearchContainer(
      {.assetId = QStringLiteral("00700.HK"),
       .controller = &controller,
       .search = broker.search(),
       .clock = &clock},
      page);
  container->setGeometry(20, 20, 320, 44);
  container->show();
  EXPECT_TRUE(controller.attached());
  QLineEdit* field = container->search()->field();
  ASSERT_NE(field, nullptr);
  field->setFocus();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return field->hasFocus(); }));
  EXPECT_EQ(container->search()->row()->borderColorNow(), theme::AppTheme::of(nullptr).color().primary);
  QTest::keyClicks(field, QStringLiteral("00"));
  clock.advance(std::chrono::milliseconds(300));
  settle();
  ASSERT_EQ(broker.pending.size(), 1u);
  broker.reply(0, answer({"00700.HK", "00701.HK", "430047.NQ"}));
  settle();
  ASSERT_TRUE(container->search()->listShown());
  QWidget* list = container->search()->list();
  ASSERT_NE(list, nullptr);
  // 255 wide card, 2 below the field's box.
  const QRectF fieldBox = host->rectOf(container->search()->row()->content());
  const QRectF listBox = host->rectOf(list);
  EXPECT_NEAR(listBox.width(), 255 + 2 * 18, 1);
  EXPECT_NEAR(listBox.top() + 18, fieldBox.bottom() + 2, 1);
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTexts(list));
  EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("00701"))) << texts.join(QLatin1Char('|')).toStdString();
  const QImage shot = list->grab().toImage();
  // The untradable third row lies on the light grey.
  EXPECT_EQ(shot.pixelColor(18 + 250, 18 + 2 * 32 + 16).rgb(), QColor::fromRgba(0xFFF6F6F6).rgb());
  // Keys through the field: Down moves the highlight, Delete closes and lets go.
  QTest::keyClick(field, Qt::Key_Down);
  EXPECT_EQ(container->viewModel()->selectIndex(), 1);
  QTest::keyClick(field, Qt::Key_Delete);
  EXPECT_FALSE(container->search()->listShown());
  EXPECT_FALSE(field->hasFocus());
  // The controller empties the field.
  controller.clearTextField();
  EXPECT_TRUE(container->viewModel()->assetId().isEmpty());
  delete container;
  EXPECT_FALSE(controller.attached());
}

INSTANTIATE_TEST_SUITE_P(Themes, SearchListRender, testing::Bool(),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::trade
