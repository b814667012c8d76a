// The trade page's code row on a fake clock and a held broker: the
// completion when the field is left (shown text only), focus clearing and
// restoring, one request 300 ms after the last keystroke with the page's own
// body, a slow answer to an older keyword that changes nothing, grey-market
// codes never offered, untradable rows that only toast, the positions
// offered while nothing is searched, and the read-only code.
#include "app/module/_main/pages/trade/trade_page_search.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/loading_controller.h"
#include "async/completer.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <deque>
#include <gtest/gtest.h>

namespace qorvi::module::main2::trade {
namespace {

using SearchAnswer = core::Result<Json, core::CError>;
using module::trade::StockItem;

Json searchAnswerOf(std::initializer_list<const char*> ids) {
  Json list = Json::array();
  for (const char* id : ids) {
    list.push_back(Json{{"assetId", id}, {"name", std::string("名") + id}, {"assetIdHighlight", Json::array({"00"})}});
  }
  return Json{{"assetInfo", Json{{"assetInfoList", list}}}};
}

// Searches held until the test answers them, oldest first.
struct HeldSearches {
  struct Pending {
    Json body;
    async::Completer<SearchAnswer> reply;
  };
  std::deque<std::shared_ptr<Pending>> pending;
  TradePageSearch::Search search() {
    return [this](Json body) -> QCoro::Task<SearchAnswer> {
      auto p = std::make_shared<Pending>();
      p->body = body;
      pending.push_back(p);
      co_return co_await p->reply.future();
    };
  }
  [[nodiscard]] QString keyword(std::size_t i) const { return json::qstr(pending.at(i)->body.at("keyword")); }
  void reply(std::size_t i, const Json& payload) {
    pending.at(i)->reply.complete(SearchAnswer(app_core::Success<Json>{payload}));
  }
};

class TradePageSearchTest : public testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    l10n::L10n::load(QStringLiteral("zh_CN"));
  }

  TradePageSearch* make(QString assetId = QStringLiteral("00700.hk"), bool readOnly = false) {
    window = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(window.get());
    TradePageSearch::Inputs in;
    in.assetId = std::move(assetId);
    in.readOnly = readOnly;
    in.onSelected = [this](const QString& s) { selected.push_back(s); };
    in.onDropdownChanged = [this](QWidget* content) {
      dropdowns.push_back(search->dropdownCase());
      delete content;
    };
    in.search = held.search();
    in.greyCodes = [] { return QStringList{QStringLiteral("02590.HK")}; };
    in.clock = &clock;
    for (int i = 0; i < 8; ++i) {
      providers::TradePosition p;
      p.stockCode = QStringLiteral("0000%1.HK").arg(i + 1);
      p.stockName = QStringLiteral("持仓%1").arg(i + 1);
      in.positionList.push_back(p);
    }
    // The other field first: it takes the focus when the window comes up.
    other = new QLineEdit;
    column->addWidget(other);
    search = new TradePageSearch(std::move(in));
    column->addWidget(search);
    window->resize(400, 120);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return search;
  }
  void focusField() {
    search->field()->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(search->hasSearchFocus());
  }
  void leaveField() {
    other->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
  }
  void type(const QString& text) {
    search->field()->setText(text);
    QCoreApplication::processEvents();
  }
  void wait(int ms) {
    clock.advance(std::chrono::milliseconds(ms));
    QCoreApplication::processEvents();
  }

  clock::FakeClock clock;
  HeldSearches held;
  std::unique_ptr<QWidget> window;
  TradePageSearch* search = nullptr;
  QLineEdit* other = nullptr;
  std::vector<QString> selected;
  std::vector<TradePageSearch::DropdownCase> dropdowns;
};

TEST_F(TradePageSearchTest, LeavingTheFieldCompletesTheShownCodeOnly) {
  const struct {
    const char* typed;
    const char* shown;
  } rows[] = {
      {"00700", "00700.HK"},  {"600000", "600000.SH"}, {"300750", "300750.SZ"}, {"430047", "430047.NQ"},
      {"830799", "830799.NQ"}, {"000001", "000001"},   {"aapl", "AAPL.US"},     {"brk-b", "BRK-B.US"},
      {"abc1", "abc1"},        {"腾讯", "腾讯"},
  };
  make();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    focusField();
    type(QString::fromUtf8(row.typed));
    leaveField();
    EXPECT_EQ(search->field()->text(), QString::fromUtf8(row.shown));
    EXPECT_EQ(search->originStockId(), QString::fromUtf8(row.shown));
  }
  EXPECT_TRUE(selected.empty()) << "only a pick changes the page's security";
}

TEST_F(TradePageSearchTest, FocusClearsTheFieldAndLeavingItEmptyRestoresTheCode) {
  make(QStringLiteral("００７００.hk"));
  EXPECT_EQ(search->field()->text(), QStringLiteral("00700.HK")) << "half-width, upper case";
  focusField();
  EXPECT_TRUE(search->field()->text().isEmpty());
  EXPECT_EQ(dropdowns.back(), TradePageSearch::DropdownCase::positions);
  leaveField();
  EXPECT_EQ(search->field()->text(), QStringLiteral("00700.HK"));
  EXPECT_FALSE(search->hasSearchFocus());
}

TEST_F(TradePageSearchTest, KeystrokesWithinThePauseSendOneRequestWithThePagesBody) {
  make();
  focusField();
  for (const char* typed : {"0", "00", "007"}) {
    type(QString::fromLatin1(typed));
    wait(100);
  }
  EXPECT_TRUE(held.pending.empty());
  wait(200);
  ASSERT_EQ(held.pending.size(), 1u);
  EXPECT_EQ(held.pending[0]->body,
            Json::parse(R"({"keyword":"007","type":["assetInfo"],"filter":[{"trdStatus":"1"}]})"));
  EXPECT_EQ(search->dropdownCase(), TradePageSearch::DropdownCase::searching);
  EXPECT_EQ(dropdowns.back(), TradePageSearch::DropdownCase::searching);
  // Enter starts the pause again but asks nothing new until it ends.
  QTest::keyClick(search->field(), Qt::Key_Return);
  wait(300);
  EXPECT_EQ(held.pending.size(), 2u);
  EXPECT_EQ(held.keyword(1), QStringLiteral("007"));
}

TEST_F(TradePageSearchTest, ASlowAnswerToAnOlderKeywordChangesNothing) {
  make();
  focusField();
  type(QStringLiteral("007"));
  wait(300);
  type(QStringLiteral("00700"));
  wait(300);
  ASSERT_EQ(held.pending.size(), 2u);
  held.reply(1, searchAnswerOf({"00700.hk"}));
  QCoreApplication::processEvents();
  ASSERT_EQ(search->searchResults().size(), 1u);
  held.reply(0, searchAnswerOf({"00700.hk", "00701.hk", "00702.hk"}));
  QCoreApplication::processEvents();
  ASSERT_EQ(search->searchResults().size(), 1u);
  EXPECT_EQ(search->searchResults().front().assetId, QStringLiteral("00700.hk"));
  EXPECT_FALSE(search->isSearching());

  // The other way round: the older answer while the newer one is out.
  type(QStringLiteral("0070"));
  wait(300);
  type(QStringLiteral("00701"));
  wait(300);
  ASSERT_EQ(held.pending.size(), 4u);
  held.reply(2, searchAnswerOf({"00700.hk", "00701.hk"}));
  QCoreApplication::processEvents();
  EXPECT_TRUE(search->searchResults().empty());
  EXPECT_TRUE(search->isSearching()) << "the newer search still runs";
  held.reply(3, searchAnswerOf({"00701.hk"}));
  QCoreApplication::processEvents();
  ASSERT_EQ(search->searchResults().size(), 1u);
  EXPECT_EQ(search->searchResults().front().assetId, QStringLiteral("00701.hk"));
}

TEST_F(TradePageSearchTest, TheDropdownOffersPositionsResultsOrNothingFound) {
  make();
  focusField();
  ASSERT_EQ(search->positionItems().size(), std::size_t(TradePageSearch::kPositionItems));
  EXPECT_EQ(search->positionItems().front().assetId, QStringLiteral("00001.HK"));
  EXPECT_EQ(search->positionItems().front().name, QStringLiteral("持仓1"));
  type(QStringLiteral("zzz"));
  wait(300);
  held.reply(0, searchAnswerOf({}));
  QCoreApplication::processEvents();
  EXPECT_EQ(search->dropdownCase(), TradePageSearch::DropdownCase::nothing);
  std::unique_ptr<QWidget> nothing(search->dropdownBuilder());
  nothing->resize(300, nothing->height());
  QString texts;
  for (const qorvi::test::PaintedText& t : qorvi::test::paintedTexts(nothing.get())) texts += t.text;
  EXPECT_EQ(texts, QStringLiteral("未找到相关信息-zzz"));

  type(QStringLiteral("2590"));
  wait(300);
  held.reply(1, searchAnswerOf({"02590.hk", "02591.hk", "430047.nq"}));
  QCoreApplication::processEvents();
  ASSERT_EQ(search->dropdownCase(), TradePageSearch::DropdownCase::results);
  std::vector<QString> ids;
  for (const StockItem& i : search->searchResults()) ids.push_back(i.assetId);
  EXPECT_EQ(ids, (std::vector<QString>{QStringLiteral("02591.hk"), QStringLiteral("430047.nq")}))
      << "today's grey-market code is not offered";

  // Emptying the field offers the positions again.
  type(QString());
  EXPECT_EQ(search->dropdownCase(), TradePageSearch::DropdownCase::positions);
}

TEST_F(TradePageSearchTest, AnUntradableRowOnlyToastsATradableOneIsPicked) {
  make();
  focusField();
  search->tapItem({QStringLiteral("430047.nq"), QStringLiteral("诺思兰德"), std::nullopt, std::nullopt});
  EXPECT_TRUE(selected.empty());
  EXPECT_TRUE(search->hasSearchFocus());
  ASSERT_TRUE(ui::LoadingController::instance().content());
  EXPECT_EQ(ui::LoadingController::instance().content()->status, QStringLiteral("暂不支持交易此股票"));

  search->tapItem({QStringLiteral("00005.hk"), QStringLiteral("汇丰控股"), std::nullopt, std::nullopt});
  EXPECT_EQ(selected, (std::vector<QString>{QStringLiteral("00005.hk")})) << "the symbol as it came";
  EXPECT_FALSE(search->hasSearchFocus());
  EXPECT_EQ(search->field()->text(), QStringLiteral("00005.HK"));
  EXPECT_EQ(search->originStockId(), QStringLiteral("00005.HK"));
}

TEST_F(TradePageSearchTest, ReadOnlyShowsTheCodeWithoutAnInput) {
  make(QStringLiteral("00700.HK"), true);
  EXPECT_EQ(search->field(), nullptr);
  ASSERT_NE(search->codeLabel(), nullptr);
  EXPECT_EQ(search->codeLabel()->text(), QStringLiteral("00700.HK"));
  EXPECT_FALSE(search->hasSearchFocus());
}

}  // namespace
}  // namespace qorvi::module::main2::trade
