// The trade page's code row against the simulated broker's market search:
// keystrokes within the pause reach the broker once, a National Equities
// Exchange result is offered but only toasts, today's grey-market stock is
// never offered, and a slow answer to an older keyword changes nothing.
#include "app/module/_main/pages/trade/trade_page_search.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/loading_controller.h"
#include "simulator/search_book.h"
#include "support/test_support.h"

#include "../../../utils/broker_sim_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::main2::trade {
namespace {

const QString kSearchRoute = QString::fromLatin1(sim::kSearchPath);

class TradePageSearchSim : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    auto* column = new QVBoxLayout(&window);
    other = new QLineEdit;
    column->addWidget(other);
    TradePageSearch::Inputs in;
    in.assetId = QStringLiteral("00700.HK");
    in.onSelected = [this](const QString& s) { selected.push_back(s); };
    // Today's grey-market list of the simulator.
    in.greyCodes = [] { return QStringList{QStringLiteral("02590.HK")}; };
    search = new TradePageSearch(std::move(in));
    column->addWidget(search);
    window.resize(400, 120);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    search->field()->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(search->hasSearchFocus());
  }
  void type(const char* text) {
    search->field()->setText(QString::fromUtf8(text));
    QCoreApplication::processEvents();
  }
  [[nodiscard]] QStringList resultIds() const {
    QStringList ids;
    for (const auto& item : search->searchResults()) ids << item.assetId;
    return ids;
  }
  bool answered() {
    return qorvi::test::waitUntil([&] { return !search->isSearching() && !search->searchResults().empty(); }, 5000);
  }

  QWidget window;
  QLineEdit* other = nullptr;
  TradePageSearch* search = nullptr;
  std::vector<QString> selected;
};

TEST_F(TradePageSearchSim, KeystrokesWithinThePauseReachTheBrokerOnceAndAnNeeqRowOnlyToasts) {
  sim->clearRequests();
  for (const char* typed : {"4", "43", "430047"}) {
    type(typed);
    QTest::qWait(60);
  }
  ASSERT_TRUE(answered());
  EXPECT_EQ(sim->hits(kSearchRoute), 1);
  ASSERT_TRUE(resultIds().contains(QStringLiteral("430047.nq"))) << resultIds().join(u' ').toStdString();
  search->tapItem(search->searchResults().front());
  EXPECT_TRUE(selected.empty());
  ASSERT_TRUE(ui::LoadingController::instance().content());
  EXPECT_EQ(ui::LoadingController::instance().content()->status, QStringLiteral("暂不支持交易此股票"));
}

TEST_F(TradePageSearchSim, TodaysGreyMarketStockIsNotOffered) {
  type("jzj");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kSearchRoute) == 1 && !search->isSearching(); }, 5000));
  EXPECT_FALSE(resultIds().contains(QStringLiteral("02590.hk"))) << resultIds().join(u' ').toStdString();
  // The broker did answer it: the same search for its code lists others only.
  type("02590");
  QTest::qWait(400);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kSearchRoute) == 2 && !search->isSearching(); }, 5000));
  EXPECT_FALSE(resultIds().contains(QStringLiteral("02590.hk")));
}

TEST_F(TradePageSearchSim, ASlowAnswerToAnOlderKeywordChangesNothing) {
  sim->search().delayKeyword(QStringLiteral("007"), 1500);
  type("007");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kSearchRoute) == 1; }, 3000));
  type("00700");
  ASSERT_TRUE(answered());
  const QStringList newer = resultIds();
  ASSERT_EQ(newer.value(0), QStringLiteral("00700.hk"));
  QTest::qWait(1800);  // the answer to "007" arrives meanwhile
  EXPECT_EQ(resultIds(), newer);
  EXPECT_EQ(search->keyword(), QStringLiteral("00700"));
  EXPECT_FALSE(search->isSearching());
}

}  // namespace
}  // namespace qorvi::module::main2::trade
