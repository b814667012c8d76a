// The constituent list in a real window under Xvfb against the simulated
// broker, driven by real clicks through xdotool: a click on the price title
// asks the server for the list by price, a double click on a row makes it the
// current security on the home page, and a right click opens the row's menu.
#include "../../../../../quote/live_quote_sim_fixture.h"
#include "support/x11_tools.h"
#include "app/module/quotes/pages/asset_detail/constituent/constituent_stocks.h"
#include "app/module/quotes/pages/asset_detail/constituent/stock_list_header.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app/widgets/table/grid_view.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

const QString kX11Path = QStringLiteral("/v3/index/constituent");

class ConstituentStocksX11Test : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    LiveQuoteSimFixture::SetUp();
  }
  void TearDown() override {
    if (sim) LiveQuoteSimFixture::TearDown();
  }
  static void clickOn(const QWidget* widget, QPoint local) { ASSERT_TRUE(qorvi::test::clickWidget(widget, local)); }
  [[nodiscard]] Json lastBody() const {
    const QList<sim::RecordedRequest> asked = sim->requests(kX11Path);
    return asked.isEmpty() ? Json() : Json::parse(asked.last().body.toStdString(), nullptr, false);
  }
};

TEST_F(ConstituentStocksX11Test, SortByPriceDoubleClickARowAndOpenItsMenu) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  overlay::OverlayHost window;
  auto* host = new ui::SliverScrollView;
  auto* list = new ConstituentStocks(QStringLiteral("HSI.HK"), {});
  host->addSection(list);
  window.setContent(host);
  window.resize(420, 640);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->loadingState() == ui::LoadingState::success; }, 20000))
      << static_cast<int>(list->loadingState()) << " hits " << sim->hits(kX11Path) << " all " << sim->requests().size();
  ASSERT_EQ(list->rows().size(), 30u);

  StockListHeader* header = list->header();
  const QRectF price = header->fieldRect(StockListField::price);
  clickOn(header, price.center().toPoint());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kX11Path) == 2 && list->loadingState() == ui::LoadingState::success; }));
  EXPECT_EQ(lastBody().value("sortField", ""), "last");
  EXPECT_EQ(lastBody().value("sortType", -1), 1);

  main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("market"));
  table::GridView* view = list->view();
  const QPoint row = view->rowRect(1).center().toPoint();
  ASSERT_TRUE(qorvi::test::clickWidget(view->viewport(), row, 2));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return main_layout::MainLayoutNavigator::shared().isHome(); }));
  EXPECT_EQ(CurrentStockManager::instance().symbol(), list->rows()[1]->symbol);

  const QPoint at = view->viewport()->mapToGlobal(view->rowRect(2).center().toPoint());
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                    QStringLiteral("click"), QStringLiteral("3")}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !window.entries(overlay::OverlayLayer::popover).empty(); }));
}

}  // namespace
}  // namespace qorvi::module::quotes
