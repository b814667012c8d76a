// The search model against the simulated broker over TLS, with the debounce
// and the refocus on a fake clock: one request per pause, late answers
// dropped, the composite rows, the keys, type-to-search into a global box,
// opening a hit; and the result list: selection, scrolling, the tabs, the
// loading and empty views, and the company rows.
#include "../broker_sim_fixture.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/search/global_search_manager.h"
#include "app/module/utils/search/result_listview.h"
#include "app/module/utils/search/search_model.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/recently/recently_manager.h"
#include "app/widgets/stack/tab_controller.h"
#include "async/blocking_wait.h"
#include "app/widgets/focus/typed_focus_node.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/text/flow_popup_p.h"
#include "clock/fake_clock.h"
#include "hot_keys/hardware_keyboard.h"
#include "streams/subscription.h"
#include "simulator/search_book.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::search {
namespace {

class Screen final : public view_model::BaseState {
protected:
  void rebuild() override {}
};

class SearchModelTest : public test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    model = std::make_unique<SearchModel>();
    model->initSetState(screen);
  }
  void TearDown() override {
    model.reset();
    qorvi::test::drainEvents();
    BrokerSimFixture::TearDown();
  }
  void type(const QString& text) { model->textController().setText(text); }
  void advance(int ms) { clock.advance(std::chrono::milliseconds(ms)); }
  [[nodiscard]] int searches() const { return sim->hits(QString::fromLatin1(sim::kSearchPath)); }
  bool waitShown() {
    return qorvi::test::waitUntil([&] { return model->state().showContent.value() && !model->state().isSearching.value(); });
  }
  void start(std::optional<SearchTypes> scope = std::nullopt) { async::blockingWait(model->initModelState(scope)); }

  clock::FakeClock clock;
  clock::ScopedDefaultClock useClock{clock};
  Screen screen;
  std::unique_ptr<SearchModel> model;
};

TEST_F(SearchModelTest, OneRequestAfterThePauseByteForByte) {
  start();
  for (const char* text : {"0", "00", "007", "0070", "00700"}) {
    type(QString::fromLatin1(text));
    advance(100);
  }
  EXPECT_EQ(searches(), 0);
  EXPECT_TRUE(model->state().isSearching.value());
  advance(199);
  qorvi::test::drainEvents();
  EXPECT_EQ(searches(), 0);
  advance(1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return searches() == 1; }));
  EXPECT_EQ(sim->requests(QString::fromLatin1(sim::kSearchPath)).front().body,
            QByteArray(R"({"keyword":"00700","type":"ASSET_INFO","count":20,"filter":[{"targetAssetFlag":null}]})"));
  ASSERT_TRUE(waitShown());
  EXPECT_EQ(model->stockList().front().assetId, QStringLiteral("00700.hk"));

  // The same text with spaces around it starts nothing.
  type(QStringLiteral(" 00700 "));
  advance(400);
  qorvi::test::drainEvents();
  EXPECT_EQ(searches(), 1);
  // Clearing hides the results at once and sends nothing.
  type(QString());
  EXPECT_FALSE(model->state().showContent.value());
  advance(400);
  qorvi::test::drainEvents();
  EXPECT_EQ(searches(), 1);
}

TEST_F(SearchModelTest, ALateAnswerForAnOlderTextIsDropped) {
  start();
  sim->search().delayKeyword(QStringLiteral("70"), 1500);
  type(QStringLiteral("70"));
  advance(300);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return searches() == 1; }));
  type(QStringLiteral("700"));
  advance(300);
  ASSERT_TRUE(waitShown());
  const QString first = model->stockList().front().assetId;
  EXPECT_EQ(first, QStringLiteral("00700.hk"));
  // The answer for 70 arrives later and changes nothing.
  qorvi::test::waitUntil([] { return false; }, 1800);
  EXPECT_EQ(model->state().keyword.value(), QStringLiteral("700"));
  EXPECT_EQ(model->stockList().front().assetId, first);
  EXPECT_EQ(model->stockList().size(), model->state().searchResult.value()->assetInfo.assetInfoList.size());
}

TEST_F(SearchModelTest, CompositeRowsAndUpperCasedIndexes) {
  sim->route(QString::fromLatin1(sim::kSearchPath), [](const sim::RecordedRequest&) {
    Json list = Json::array();
    list.push_back({{"assetId", "hsi.hk"}, {"market", "HK"}, {"name", "恒生指数"}, {"secType", "6"}});
    for (int i = 1; i < 12; ++i) list.push_back({{"assetId", QStringLiteral("%1.hk").arg(i, 5, 10, QLatin1Char('0')).toStdString()}, {"market", "HK"}, {"name", "x"}});
    return sim::HttpReply::success({{"assetInfo", {{"assetInfoList", list}}},
                                    {"fundInfo", {{"assetInfoList", Json::array({{{"assetId", "HK1.fund"}, {"secType", "3"}, {"subSecType", "307"}}})}}},
                                    {"fundCompany", Json::array({{{"fundCompanyHant", "施羅德"}}})}});
  });
  model->setClassify(true);
  start();
  type(QStringLiteral("h"));
  advance(300);
  ASSERT_TRUE(waitShown());
  const auto& rows = model->compositeList();
  // stocks header + 8, funds header + 1, companies header + 1.
  ASSERT_EQ(rows.size(), 13);
  const auto& stocksHead = static_cast<const SearchResultHeadItem&>(*rows[0]);
  EXPECT_TRUE(stocksHead.hasMore);
  EXPECT_TRUE(stocksHead.isStock);
  EXPECT_FALSE(stocksHead.topLine);
  EXPECT_EQ(model->stockList().size(), 12);
  EXPECT_EQ(model->stockList().front().assetId, QStringLiteral("HSI.HK"));
  const auto& fundsHead = static_cast<const SearchResultHeadItem&>(*rows[9]);
  EXPECT_FALSE(fundsHead.hasMore);
  EXPECT_TRUE(fundsHead.topLine);
  EXPECT_EQ(rows[12]->itemType(), SearchResultItemType::companyItem);
  EXPECT_EQ(json::toBytes(json::parse(sim->requests(QString::fromLatin1(sim::kSearchPath)).front().body).value()["type"]), QByteArray("\"ALL\""));
}

QKeyEvent key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, bool repeat = false) {
  return QKeyEvent(QEvent::KeyPress, k, mods, QString(), repeat);
}

TEST_F(SearchModelTest, KeysWithAResultList) {
  model->setClassify(true);
  start();
  ResultListview list({.classified = true, .controller = &model->resultController()});
  list.resize(320, 400);
  const auto refresh = [&] {
    list.setData(model->state().isSearching.value(), model->compositeList(), model->stockList(), model->fundList());
  };
  // Hidden results: Escape still clears; arrows and Enter go on to the field.
  type(QStringLiteral("x"));
  EXPECT_EQ(model->handleKeyEvent(key(Qt::Key_Escape)), ui::KeyEventResult::handled);
  EXPECT_EQ(model->textController().text(), QString());
  EXPECT_EQ(model->handleKeyEvent(key(Qt::Key_Down)), ui::KeyEventResult::ignored);
  EXPECT_EQ(model->handleKeyEvent(key(Qt::Key_Return)), ui::KeyEventResult::ignored);

  type(QStringLiteral("0"));
  advance(300);
  ASSERT_TRUE(waitShown());
  refresh();
  list.resetSelect();
  EXPECT_EQ(list.selectedIndex(), 1);  // the first hit under the header
  EXPECT_EQ(model->handleKeyEvent(key(Qt::Key_Up)), ui::KeyEventResult::handled);
  EXPECT_EQ(list.selectedIndex(), 0);
  EXPECT_EQ(model->handleKeyEvent(key(Qt::Key_Up, Qt::NoModifier, true)), ui::KeyEventResult::handled);
  EXPECT_EQ(list.selectedIndex(), 0);
  EXPECT_EQ(model->handleKeyEvent(key(Qt::Key_Down, Qt::NoModifier, true)), ui::KeyEventResult::handled);
  EXPECT_EQ(list.selectedIndex(), 1);
  EXPECT_EQ(model->handleKeyEvent(key(Qt::Key_Backspace)), ui::KeyEventResult::ignored);
  // Enter on the header with more rows switches to the stocks tab.
  list.previousItem();
  EXPECT_EQ(model->handleKeyEvent(key(Qt::Key_Enter, Qt::KeypadModifier)), ui::KeyEventResult::handled);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list.tabController()->index() == ResultListview::stocks; }));
  EXPECT_EQ(list.selectedIndex(), 0);
  // Delete clears and closes; an empty answer closes on Enter.
  EXPECT_EQ(model->handleKeyEvent(key(Qt::Key_Delete)), ui::KeyEventResult::handled);
  EXPECT_FALSE(model->state().showContent.value());
  EXPECT_EQ(model->textController().text(), QString());
  type(QStringLiteral("zzzzzz"));
  advance(300);
  ASSERT_TRUE(waitShown());
  ASSERT_TRUE(model->state().searchResult.value()->isEmpty());
  EXPECT_EQ(model->handleKeyEvent(key(Qt::Key_Return)), ui::KeyEventResult::handled);
  EXPECT_FALSE(model->state().showContent.value());

  // With a modifier held on the keyboard, only Escape is taken.
  type(QStringLiteral("0"));
  advance(300);
  ASSERT_TRUE(waitShown());
  refresh();
  auto& keyboard = hot_keys::HardwareKeyboard::instance();
  for (int modifier : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta}) {
    SCOPED_TRACE(modifier);
    keyboard.handleKeyEvent(key(modifier));
    const int before = list.selectedIndex();
    for (int k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_Delete}) {
      EXPECT_EQ(model->handleKeyEvent(key(k)), ui::KeyEventResult::ignored) << k;
    }
    EXPECT_EQ(list.selectedIndex(), before);
    EXPECT_TRUE(model->state().showContent.value());
    keyboard.clearState();
  }
}

TEST_F(SearchModelTest, AFailedSearchShowsNoRowsAndEnterPicksNothing) {
  model->setClassify(true);
  start();
  int picked = 0;
  ResultListview list({.classified = true,
                       .onItem = [&](const AssetInfoItem&, bool) { ++picked; },
                       .controller = &model->resultController()});
  type(QStringLiteral("00700"));
  advance(300);
  ASSERT_TRUE(waitShown());
  ASSERT_FALSE(model->compositeList().isEmpty());
  const qsizetype stocksBefore = model->stockList().size();
  sim->search().failKeyword(QStringLiteral("00700x"), QStringLiteral("500"), QStringLiteral("busy"));
  type(QStringLiteral("00700x"));
  advance(300);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return searches() == 2 && !model->state().isSearching.value(); }));
  EXPECT_TRUE(model->state().showContent.value());
  EXPECT_FALSE(model->state().searchResult.value().has_value());
  EXPECT_TRUE(model->compositeList().isEmpty());
  EXPECT_EQ(model->stockList().size(), stocksBefore);  // the other tabs keep the last answer's rows
  list.setData(false, model->compositeList(), model->stockList(), model->fundList());
  // No answer: Enter goes to the list, which has nothing to pick in the composite tab.
  EXPECT_EQ(model->handleKeyEvent(key(Qt::Key_Return)), ui::KeyEventResult::handled);
  EXPECT_TRUE(model->state().showContent.value());
  EXPECT_EQ(model->textController().text(), QStringLiteral("00700x"));
  EXPECT_EQ(picked, 0);
}

TEST_F(SearchModelTest, TypeToSearchKeepsEveryKeyOfAFastBurst) {
  QWidget window;
  auto* field = new QLineEdit(&window);
  auto* other = new QLineEdit(&window);
  new QVBoxLayout(&window);
  window.layout()->addWidget(field);
  window.layout()->addWidget(other);
  window.show();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  other->setFocus();
  model->isGlobalSearch = true;
  model->attachField(field);
  start();
  // Three keys taken before the first one is delivered.
  auto& manager = GlobalSearchManager::instance();
  for (int k : {Qt::Key_7, Qt::Key_0, Qt::Key_0}) {
    const QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(QChar(k)));
    EXPECT_EQ(manager.handleGlobalKeyEvent(press, nullptr), ui::KeyEventResult::handled);
  }
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return field->text().size() == 3; }, 3000)) << field->text().toStdString();
  EXPECT_EQ(field->text(), QStringLiteral("700"));
  EXPECT_EQ(model->textController().text(), QStringLiteral("700"));
  EXPECT_TRUE(field->hasFocus());
  EXPECT_FALSE(ui::isGlobalSearchEnable(field));
  EXPECT_EQ(field->focusPolicy(), Qt::ClickFocus);
}

TEST_F(SearchModelTest, OpeningAHitInTheTitleBarBox) {
  QWidget window;
  auto* field = new QLineEdit(&window);
  window.show();
  QApplication::setActiveWindow(&window);
  model->isGlobalSearch = true;
  model->attachField(field);
  start();
  type(QStringLiteral("00700"));
  advance(300);
  ASSERT_TRUE(waitShown());
  AssetInfoItem hit = model->stockList().front();
  QList<bool> positioned;
  const streams::Subscription positioning =
      CurrentStockManager::instance().positioningStream().listen([&](const bool& p) { positioned << p; });
  model->handleItemTap(field, hit, false);
  qorvi::test::drainEvents();
  EXPECT_EQ(positioned, QList<bool>{true});
  EXPECT_EQ(providers::RecentlyManager::shared().stocks().value(0), QStringLiteral("00700.hk"));
  EXPECT_EQ(main_layout::MainLayoutNavigator::shared().activeBarKey(), QStringLiteral("home"));
  EXPECT_EQ(CurrentStockManager::instance().symbol(), QStringLiteral("00700.hk"));
  EXPECT_EQ(CurrentStockManager::instance().givenTargetType(), core::AssetTargetType::stock);
  EXPECT_EQ(model->textController().text(), QString());
  EXPECT_FALSE(model->state().showContent.value());
  EXPECT_EQ(model->state().history.value().find(QStringLiteral("00700"))->count, 1);
  field->clearFocus();
  field->setText(QStringLiteral("00700"));  // what the user typed meanwhile
  advance(499);
  EXPECT_FALSE(field->hasFocus());
  advance(1);
  EXPECT_TRUE(field->hasFocus());
  EXPECT_EQ(field->selectedText(), QStringLiteral("00700"));  // typing replaces it

  // In its offering, or on the grey list: no target type.
  hit.securityStatus = QStringLiteral("IPO");
  model->handleItemTap(field, hit, false);
  EXPECT_EQ(CurrentStockManager::instance().givenTargetType(), std::nullopt);
  hit.securityStatus.clear();
  model->handleItemTap(field, hit, true);
  EXPECT_EQ(CurrentStockManager::instance().givenTargetType(), std::nullopt);
}

TEST_F(SearchModelTest, WarrantScopePutsCodeAndHalfWidthName) {
  start(SearchTypes::warrant);
  AssetInfoItem w;
  w.assetId = QStringLiteral("12345.hk");
  w.name = QStringLiteral("腾讯ＡＢ购Ａ");
  model->handleItemTap(nullptr, w, false);
  EXPECT_EQ(model->state().keyword.value(), QStringLiteral("12345.hk 腾讯AB购A"));
}

TEST_F(SearchModelTest, ListScrollsTheSelectedRowIntoViewAndShowsItsStates) {
  QList<AssetInfoItem> twenty;
  for (int i = 0; i < 20; ++i) {
    AssetInfoItem a;
    a.assetId = QStringLiteral("%1.hk").arg(i, 5, 10, QLatin1Char('0'));
    a.market = QStringLiteral("HK");
    a.name = QStringLiteral("名称%1").arg(i);
    twenty << a;
  }
  SearchResultController controller;
  ResultListview list({.stocks = twenty, .classified = false, .controller = &controller});
  list.resize(320, 400);
  list.show();
  qorvi::test::drainEvents();
  ResultRowsView* view = list.currentListView();
  const int height = view->viewportHeight();
  for (int i = 0; i < 19; ++i) controller.nextItem();
  EXPECT_EQ(list.selectedIndex(), 19);
  EXPECT_EQ(view->scrollOffset(), 20 * 32 - height);  // the row's bottom meets the list's bottom
  controller.nextItem();
  EXPECT_EQ(list.selectedIndex(), 19);  // stays on the last row
  for (int i = 0; i < 19; ++i) controller.previousItem();
  EXPECT_EQ(view->scrollOffset(), 0);

  ResultListview tabs({.loading = true, .classified = true});
  tabs.resize(320, 400);
  for (auto tab : {ResultListview::composite, ResultListview::stocks, ResultListview::funds}) {
    EXPECT_EQ(tabs.listView(tab)->shows(), ResultRowsView::Shows::loading);
  }
  tabs.setData(false, {}, {}, {});
  for (auto tab : {ResultListview::composite, ResultListview::stocks, ResultListview::funds}) {
    EXPECT_EQ(tabs.listView(tab)->shows(), ResultRowsView::Shows::empty);
  }
}

TEST_F(SearchModelTest, ACutNameShowsItsWholeNameWhileHovered) {
  QList<AssetInfoItem> rows;
  for (const QString& name : {QStringLiteral("腾讯"), QStringLiteral("一个很长很长很长很长很长很长很长很长的证券名称有限公司")}) {
    AssetInfoItem a;
    a.assetId = QStringLiteral("0%1.hk").arg(rows.size() + 700);
    a.market = QStringLiteral("HK");
    a.name = name;
    rows << a;
  }
  overlay::OverlayHost host;
  auto* page = new QWidget;
  host.setContent(page);
  host.resize(320, 400);
  SearchResultController controller;
  auto* list = new ResultListview({.stocks = rows, .classified = false, .controller = &controller}, page);
  list->setGeometry(0, 0, 240, 400);
  host.show();
  qorvi::test::drainEvents();
  ResultRowsView* view = list->currentListView();
  const auto hover = [&](int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(60, y), view->viewport()->mapToGlobal(QPointF(60, y)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
  };
  hover(16);  // the short name fits
  EXPECT_EQ(view->hoveredRow(), 0);
  EXPECT_EQ(view->namePopup(), nullptr);
  hover(48);  // the long one is cut: its whole name floats above it
  ASSERT_NE(view->namePopup(), nullptr);
  EXPECT_TRUE(view->namePopup()->mounted());
  const auto* shown = qobject_cast<ui::detail::FlowPopupBubble*>(view->namePopup()->widget());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text(), rows[1].name);
  const QRect bubble = view->namePopup()->widget()->geometry();
  hover(16);
  EXPECT_EQ(view->namePopup(), nullptr);
  hover(48);
  ASSERT_NE(view->namePopup(), nullptr);
  EXPECT_EQ(view->namePopup()->widget()->geometry(), bubble);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(view, &leave);
  EXPECT_EQ(view->namePopup(), nullptr);
  // A popup still up goes with its list.
  hover(48);
  ASSERT_NE(view->namePopup(), nullptr);
  const overlay::OverlayEntryPtr floating = view->namePopup();
  delete list;
  EXPECT_FALSE(floating->mounted());
}

TEST_F(SearchModelTest, CompanyRowReportsTheTraditionalName) {
  auto company = std::make_shared<FundCompanyItem>();
  company->fundCompanyHans = QStringLiteral("施罗德");
  company->fundCompanyHant = QStringLiteral("施羅德");
  company->fundCompanyUs = QStringLiteral("Schroders");
  QString chosen;
  ResultListview list({.compositeList = {company}, .classified = true, .onCompany = [&](const QString& n) { chosen = n; }});
  list.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  list.resize(320, 200);
  list.show();
  qorvi::test::drainEvents();
  EXPECT_EQ(company->name(list.locale()), QStringLiteral("Schroders"));
  const QStringList painted = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&list));
  EXPECT_TRUE(painted.join(QString()).contains(QStringLiteral("Schroders"))) << painted.join(u'|').toStdString();
  EXPECT_FALSE(painted.join(QString()).contains(QStringLiteral("施罗德")));
  list.activate(ResultListview::composite, 0);
  EXPECT_EQ(chosen, QStringLiteral("施羅德"));
}

}  // namespace
}  // namespace qorvi::module::search
