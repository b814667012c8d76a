// The finance tab and a news list in the real main window under Xvfb, signed
// in against the simulated broker over TLS, driven by real input through
// xdotool. The tab is shown in a page of the window's navigator (the detail
// page that hosts it lands later), under the window's overlay as a tab of the
// detail page is: picking "半年报" in the income drop-down by a real click on
// its row and, straight after, switching to "报表" by a real click send
// nothing (the pointer is free again once the drop-down has closed); the
// balance-sheet title opens the full statement through the company-data
// opener. A news list wheeled to its end
// asks for exactly one next page (the host announces the bottom, as the
// detail page does).
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/finance/baobiao.h"
#include "app/module/utils/finance/baobiao_charts.h"
#include "app/module/utils/finance/baobiao_form.h"
#include "app/module/utils/finance/dropdown_select.h"
#include "app/module/utils/finance/finance.h"
#include "app/module/utils/finance/switch_button.h"
#include "app/module/utils/news_info/news_list.h"
#include "app/module/utils/quotes/quote_window_openers.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "async/spawn.h"
#include "simulator/company_data_book.h"
#include "simulator/news_book.h"
#include "support/main_window_app.h"
#include "support/x11_tools.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <utility>

namespace {

using namespace qorvi;
using namespace qorvi::module::finance;
using test::MainWindowApp;
using test::waitUntil;

// A page of the window's navigator around what the running test hands it.
class TestPages final : public controller::Module {
public:
  static inline std::function<QWidget*()> content;
  TestPages() {
    define(QStringLiteral("/page"), [](QWidget* parent, const controller::RouteArguments&) -> QWidget* {
      auto* page = new QWidget(parent);
      auto* layout = new QVBoxLayout(page);
      layout->setContentsMargins(0, 0, 0, 0);
      if (content) layout->addWidget(content());
      return page;
    });
  }
};

class FinanceX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_PROBE_LIBRARY);
    if (started) started = MainWindowApp::signIn();
    if (!started) return;
    controller::AppController* app = controller::AppController::instance();
    auto pages = app->modules().define(QStringLiteral("/x11_finance"), std::make_shared<TestPages>());
    for (const auto& target : pages->targets()) {
      auto page = std::static_pointer_cast<controller::PageRouter>(target);
      app->appRouter().router().define(page->path(), page->handler(), page->transitionType(), page->transitionBuilder());
    }
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
  }

  static int requestsTo(const char* path) {
    return static_cast<int>(MainWindowApp::sim().requests(QLatin1String(path)).size());
  }
  static int financeRequests() {
    int n = 0;
    for (const char* p : {sim::kKeyIndicatorPath, sim::kIncomePath, sim::kBalancePath, sim::kCashPath, sim::kSegmentPath}) {
      n += requestsTo(p);
    }
    return n;
  }

  static void clickOn(const QWidget* widget, QPoint local) { ASSERT_TRUE(test::clickWidget(widget, local)); }

  // `content` as a page of the window's navigator, under its overlay; the
  // page is left again when the test ends.
  struct Routed {
    ~Routed() {
      if (auto* app = controller::AppController::instance()) app->pop();
    }
  };
  template <class W>
  static std::unique_ptr<Routed> routed(W* content) {
    TestPages::content = [content] { return content; };
    async::spawn(controller::AppController::instance()->push(QStringLiteral("/x11_finance/page")));
    EXPECT_TRUE(waitUntil([content] { return content->isVisible(); }, 20000));
    TestPages::content = {};
    return std::make_unique<Routed>();
  }

  // A test page over the shell of the main window.
  template <class W>
  static std::unique_ptr<W> page(W* content, std::optional<QSize> size = std::nullopt) {
    std::unique_ptr<W> owned(content);
    content->setParent(&MainWindowApp::view());
    content->setGeometry(size ? QRect(QPoint(0, 0), *size) : MainWindowApp::view().rect());
    content->show();
    content->raise();
    return owned;
  }

  static inline bool started = false;
};

TEST_F(FinanceX11Test, HalfYearThenFormThenTheBalanceSheet) {
  std::vector<std::pair<int, std::optional<int>>> opened;
  module::QuoteWindowOpeners::bindF10([&opened](const Json&, int initial, std::optional<int> report) {
    opened.emplace_back(initial, report);
  });
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  auto* tab = new Finance(QStringLiteral("00700.hk"));
  scroll->setWidget(tab);
  auto shown = routed(scroll);
  ASSERT_TRUE(waitUntil([&] {
    const _State& s = tab->model()->states();
    return s.incomeStatus.value() == LoadStatus::success && s.balanceStatus.value() == LoadStatus::success &&
           !tab->isRebuildScheduled();
  }, 30000));
  // Counted once the tab's first loads have all gone out: the other kinds
  // may still be on their way when the income and the balance sheet show.
  int sent = financeRequests();
  while (waitUntil([&] { return financeRequests() != sent; }, 1000)) sent = financeRequests();

  // The income drop-down: open it, pick the half year by its row.
  DropdownSelectBase* trigger = tab->baobiao()->charts()->periodSelect(BaobiaoCharts::income);
  ASSERT_TRUE(trigger);
  scroll->ensureWidgetVisible(trigger, 10, 200);
  QTest::qWait(200);
  clickOn(trigger, trigger->rect().center());
  ASSERT_TRUE(waitUntil([&] { return trigger->openList() && trigger->openList()->isVisible(); }));
  QTest::qWait(250);  // the popup's opening animation
  SelectList* list = trigger->openList();
  // The popup slides in: click once it stands still.
  QPoint was = list->mapToGlobal(QPoint());
  ASSERT_TRUE(waitUntil([&] {
    QTest::qWait(150);
    const QPoint now = list->mapToGlobal(QPoint());
    return std::exchange(was, now) == now;
  }));
  clickOn(list, QPoint(list->width() / 2, SelectList::kRowHeight + SelectList::kRowHeight / 2));
  ASSERT_TRUE(waitUntil([&] { return tab->model()->states().incomeReportType.value() == ReportType::HalfYear; }));
  // The rebuilt selector shows the choice, and nothing covers the tab any more.
  ASSERT_TRUE(waitUntil([&] {
    DropdownSelectBase* now = tab->baobiao()->charts()->periodSelect(BaobiaoCharts::income);
    return now && now->triggerText() == QStringLiteral("半年报") && !now->openList();
  }));

  // "报表", clicked straight after: the rebuilt tab keeps the switch its
  // height, so the window's pointer finds it.
  SwitchButton* toggle = tab->baobiao()->toggle();
  EXPECT_EQ(toggle->height(), toggle->sizeHint().height());
  scroll->ensureWidgetVisible(toggle, 10, 100);
  clickOn(toggle, toggle->optionRect(1).center());
  ASSERT_TRUE(waitUntil([&] { return tab->baobiao()->form() != nullptr; }, 5000));
  // The balance sheet's title opens the full statement.
  QWidget* title = tab->baobiao()->form()->table(BaobiaoForm::balance)->titleRow();
  scroll->ensureWidgetVisible(title, 10, 100);
  QTest::qWait(200);
  clickOn(title, title->rect().center());
  ASSERT_TRUE(waitUntil([&] { return !opened.empty(); }));
  EXPECT_EQ(opened.front(), std::make_pair(1, std::optional<int>(1)));
  QTest::qWait(300);
  EXPECT_EQ(financeRequests(), sent);
  module::QuoteWindowOpeners::bindF10({});
}

TEST_F(FinanceX11Test, WheelingANewsListToItsEndAsksOneNextPage) {
  auto* view = new ui::SliverScrollView();
  auto* news = new module::news_info::NewsList(QStringLiteral("00700.hk"), {});
  view->addSection(news->frame());
  // Shorter than its first page, so that it scrolls.
  auto shown = page(view, QSize(600, 300));
  ASSERT_TRUE(waitUntil([&] { return news->items().size() == 20u && !news->frame()->isFetching(); }, 30000));
  // The host announces the bottom once each time the user reaches it.
  bool atEnd = false;
  QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, view, [&atEnd, view](int value) {
    const bool end = value >= view->verticalScrollBar()->maximum();
    if (end && !atEnd) {
      module::quotes::QuoteUtils::instance().eventBus().fire(
          module::quotes::AssetDetailLoadMoreBegin(module::quotes::AssetDetailTab::news));
    }
    atEnd = end;
  });
  const int before = requestsTo(sim::kNewsPagePath);
  const QPoint at = view->viewport()->mapToGlobal(view->viewport()->rect().center());
  ASSERT_TRUE(test::xdotool({QStringLiteral("windowraise"), QString::number(view->window()->winId())}));
  ASSERT_TRUE(test::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}));
  ASSERT_TRUE(waitUntil([&] {
    (void)test::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("5"), QStringLiteral("5")});
    QTest::qWait(50);
    return atEnd;
  }, 30000));
  ASSERT_TRUE(waitUntil([&] { return news->items().size() == 40u; }, 30000));
  QTest::qWait(500);
  EXPECT_EQ(requestsTo(sim::kNewsPagePath), before + 1);
  EXPECT_EQ(MainWindowApp::sim().requests(QLatin1String(sim::kNewsPagePath)).last().json().value_or(Json())["pageNo"], 2);
}

}  // namespace
