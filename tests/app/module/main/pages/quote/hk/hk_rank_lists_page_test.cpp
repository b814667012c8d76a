// The Hong Kong list sub-tabs and the rank block's lists offscreen against
// the simulator: their columns and pinned columns, the BMP tip bar and the
// BMP use by placement and quote level, one page in the rank block, and how
// each list draws in both themes.
#include "app/module/main/pages/quote/components/quote_bottom_bmp_tip_widget.h"
#include "app/module/main/pages/quote/hk/all_hk_stock_container.h"
#include "app/module/main/pages/quote/hk/hk_rank_ah_container.h"
#include "app/module/main/pages/quote/hk/hk_rank_hot_or_main_container.h"
#include "app/module/main/pages/quote/hk/hk_rank_ipo_container.h"
#include "app/module/main/pages/quote/hk/ipo_list_container.h"
#include "app/module/main/pages/quote/hk/main_rank_page_container.h"
#include "app/module/main/pages/quote/hk/market_index_list_container.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "hk_rank_lists_sim.h"
#include "support/painted_texts.h"
#include "support/pixel_count.h"
#include "support/test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::module::main::test {
namespace {

const QString kUsage = QStringLiteral("/userQuotation/usageStat/v1");

enum class Kind { allStock, mainRank, ahRank, ipo, hsi, rankHot, rankMain, rankAH, rankIpo };

struct KindInfo {
  Kind kind;
  const char* name;
  bool rowNumbers;
  bool tip;
  int pinned;
  const char* firstField;
  const char* rankPath;
};

const KindInfo kKinds[] = {
    {Kind::allStock, "allStock", true, true, 3, "sortNum", "/v3/rank/stock"},
    {Kind::mainRank, "mainRank", true, true, 3, "sortNum", "/v3/rank/stock"},
    {Kind::ahRank, "ahRank", true, true, 2, "sortNum", "/v3/rank/market/premium"},
    {Kind::ipo, "ipo", true, true, 3, "sortNum", "/v3/rank/ipo"},
    {Kind::hsi, "hsi", true, true, 3, "sortNum", "/v3/index/constituent"},
    {Kind::rankHot, "rankHot", false, false, 2, "symbol", "/v3/rank/stock"},
    {Kind::rankMain, "rankMain", false, false, 2, "symbol", "/v3/rank/stock"},
    {Kind::rankAH, "rankAH", false, false, 1, "hkName", "/v3/rank/market/premium"},
    {Kind::rankIpo, "rankIpo", false, false, 3, "symbol", "/v3/rank/ipo"},
};

HKRankListFrame* make(Kind kind, QWidget* parent) {
  switch (kind) {
    case Kind::allStock: return new AllHKStockContainer(parent);
    case Kind::mainRank: return new MainRankPageContainer(parent);
    case Kind::ahRank: return new HKRankAHContainer(HKRankAHContainer::Settings::subTab(), parent);
    case Kind::ipo: return new IpoListContainer(parent);
    case Kind::hsi: return new MarketIndexListContainer(QStringLiteral("HSI.HK"), QStringLiteral("quote/hk"), parent);
    case Kind::rankHot: return new HKRankHotOrMainContainer(std::nullopt, parent);
    case Kind::rankMain: return new HKRankHotOrMainContainer(QStringLiteral("MAIN"), parent);
    case Kind::rankAH: return new HKRankAHContainer(HKRankAHContainer::Settings::rankBlock(), parent);
    case Kind::rankIpo: return new HKRankIpoContainer(parent);
  }
  return nullptr;
}

class HKRankListsPage : public HKRankListsSim {
protected:
  void SetUp() override {
    HKRankListsSim::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
  }
  void TearDown() override {
    root.reset();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    HKRankListsSim::TearDown();
  }

  // The list shown at 1200 × 640 with its first page, its columns and the
  // quotes of the first row in.
  HKRankListFrame& shown(Kind kind) {
    root = std::make_unique<QWidget>();
    root->resize(1200, 640);
    frame = make(kind, root.get());
    frame->resize(root->size());
    root->show();
    EXPECT_TRUE(waitUntil([&] {
      auto* vm = frame->viewModel();
      return vm && vm->rowCount() > 0 && vm->columnCount() > 0 && !vm->isFetching();
    })) << frame->viewModel()->rowCount() << " rows, " << frame->viewModel()->columnCount() << " columns, fetching "
        << frame->viewModel()->isFetching();
    // The first row's price once its quote is in.
    int price = -1;
    for (int c = 0; c < frame->viewModel()->columnCount(); ++c) {
      const QString field = frame->viewModel()->columnAt(c).field;
      if (field == u"last" || field == u"price" || field == u"hkPrice") price = c;
    }
    EXPECT_GE(price, 0);
    EXPECT_TRUE(waitUntil([&] { return frame->table()->bodyCell(0, price).text != QStringLiteral("--"); }));
    // The rows painted are those built when the list last heard of a change,
    // which may come after the cache holds the quote: what counts is the
    // price on screen.
    EXPECT_TRUE(waitUntil([&] {
      const QString text = frame->table()->bodyCell(0, price).text;
      return qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(frame)).contains(text);
    })) << frame->table()->bodyCell(0, price).text.toStdString();
    qorvi::test::drainEvents();
    return *frame;
  }
  static const KindInfo& infoOf(Kind kind) {
    for (const KindInfo& k : kKinds) {
      if (k.kind == kind) return k;
    }
    return kKinds[0];
  }

  std::unique_ptr<QWidget> root;
  HKRankListFrame* frame = nullptr;
};

TEST_F(HKRankListsPage, PlacementsDecideRowNumbersPinnedColumnsTipAndOnePage) {
  for (const KindInfo& k : kKinds) {
    SCOPED_TRACE(k.name);
    sim->clearRequests();
    HKRankListFrame& f = shown(k.kind);
    auto* vm = f.viewModel();
    EXPECT_EQ(vm->columnAt(0).field, QLatin1String(k.firstField));
    EXPECT_EQ(vm->pinColumnCount(), k.pinned);
    EXPECT_EQ(f.bmpTip() != nullptr, k.tip);
    if (f.bmpTip()) EXPECT_EQ(f.bmpTip()->height(), 0) << "a real-time user sees no tip";
    // Scrolled to the end: only the sub-tabs ask for a second page.
    const int asked = int(sim->requests(QString::fromLatin1(k.rankPath)).size());
    vm->loadMore();
    ASSERT_TRUE(settled(*vm));
    EXPECT_EQ(int(sim->requests(QString::fromLatin1(k.rankPath)).size()) > asked, k.rowNumbers);
    EXPECT_EQ(int(sim->requests(kUsage).size()), 0) << "no BMP use for a real-time user";
  }
}

// The premium lists have few columns: they share the list's whole width
// instead of leaving blank columns beside them.
TEST_F(HKRankListsPage, ThePremiumListsSpreadTheirColumnsOverTheWholeWidth) {
  for (const Kind kind : {Kind::ahRank, Kind::rankAH}) {
    SCOPED_TRACE(infoOf(kind).name);
    HKRankListFrame& f = shown(kind);
    table::GridView* grid = f.table()->view();
    const int last = f.viewModel()->columnCount() - 1;
    EXPECT_GE(grid->headerCellRect(last).right(), grid->viewport()->width() - 2)
        << grid->headerCellRect(last).right() << " of " << grid->viewport()->width();
    EXPECT_EQ(grid->maxHorizontalOffset(), 0);
  }
}

TEST_F(HKRankListsPage, ABmpUserGetsTwentyRowsTheTipAndOneUsePerSubTab) {
  hkQuotes(providers::QuotePermission::bmp);
  for (Kind kind : {Kind::allStock, Kind::mainRank, Kind::ahRank, Kind::ipo, Kind::hsi}) {
    SCOPED_TRACE(infoOf(kind).name);
    sim->clearRequests();
    HKRankListFrame& f = shown(kind);
    EXPECT_EQ(f.viewModel()->rowCount(), 20);
    ASSERT_NE(f.bmpTip(), nullptr);
    EXPECT_EQ(f.bmpTip()->height(), 32);
    EXPECT_EQ(f.bmpTip()->text(), QStringLiteral("BMP行情仅支持查看20只股票"));
    EXPECT_LE(f.refreshContainer()->geometry().bottom(), f.bmpTip()->geometry().top());
    f.viewModel()->loadMore();
    ASSERT_TRUE(settled(*f.viewModel()));
    EXPECT_EQ(f.viewModel()->rowCount(), 20) << "no second page";
    EXPECT_TRUE(waitUntil([&] { return sim->requests(kUsage).size() == 1; }));
    EXPECT_EQ(bodyOf(kUsage)["market"], "HK");
  }
  for (Kind kind : {Kind::rankHot, Kind::rankIpo}) {
    sim->clearRequests();
    HKRankListFrame& f = shown(kind);
    EXPECT_EQ(f.bmpTip(), nullptr);
    QTest::qWait(200);
    EXPECT_EQ(sim->requests(kUsage).size(), 0) << infoOf(kind).name;
  }
}

TEST_F(HKRankListsPage, AllStockTipFollowsThePermissionWithoutRemakingTheList) {
  HKRankListFrame& f = shown(Kind::allStock);
  auto* vm = f.viewModel();
  EXPECT_EQ(f.bmpTip()->height(), 0);
  hkQuotes(providers::QuotePermission::bmp);
  qorvi::test::drainEvents();
  EXPECT_TRUE(f.bmpTip()->isShown());
  EXPECT_EQ(f.viewModel(), vm);
  EXPECT_EQ(vm->pageSize(), 50) << "made for a real-time user";
}

// A mainland index for a user whose Hong Kong quotes are BMP: pages of 50,
// load-more and no tip.
TEST_F(HKRankListsPage, MainlandIndexIgnoresTheHongKongLevel) {
  hkQuotes(providers::QuotePermission::bmp);
  root = std::make_unique<QWidget>();
  auto* list = new MarketIndexListContainer(QStringLiteral("000300.sh"), QStringLiteral("quote/hs"), root.get());
  root->show();
  ASSERT_TRUE(waitUntil([&] { return list->viewModel()->rowCount() > 0 && !list->viewModel()->isFetching(); }));
  EXPECT_EQ(bodyOf(QStringLiteral("/v1/index/constituent"))["pageSize"], 50);
  EXPECT_EQ(list->bmpTip(), nullptr);
  EXPECT_TRUE(list->model().supportLoadMore());
  EXPECT_EQ(list->refreshContainer()->refreshListener()->group(), std::optional<QString>(QStringLiteral("quote/hs")));
}

class HKRankListsRender : public HKRankListsPage, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(HKRankListsRender, EachListDrawsItsHeaderAndLiveRowsInBothThemes) {
  const KindInfo& k = kKinds[std::get<0>(GetParam())];
  theme::AppTheme::of(nullptr).setThemeType(std::get<1>(GetParam()) ? theme::pcLightTheme() : theme::pcDarkTheme());
  HKRankListFrame& f = shown(k.kind);
  const auto& c = theme::AppTheme::of(&f).color();
  const QImage shot = f.grab().toImage();
  // Header titles from the column factory, painted.
  auto* table = f.table();
  QStringList headers;
  for (int col = 0; col < f.viewModel()->columnCount(); ++col) headers << f.viewModel()->columnAt(col).title(table);
  EXPECT_EQ(headers.contains(QStringLiteral("序号")), k.rowNumbers);
  EXPECT_TRUE(headers.contains(QStringLiteral("名称")));
  // Live rows: rising or falling figures in their colours.
  const int coloured = qorvi::test::countNear(shot, shot.rect(), c.raiseFall(1.0), 30) +
                       qorvi::test::countNear(shot, shot.rect(), c.raiseFall(-1.0), 30);
  EXPECT_GT(coloured, 50);
  // The body is the table's ground, not an unpainted widget.
  const QColor ground = shot.pixelColor(shot.width() - 4, shot.height() - 4);
  EXPECT_NE(ground, QColor(Qt::black));
  EXPECT_NE(ground, QColor(Qt::transparent));
  const QString dir = qEnvironmentVariable("QORVI_RENDER_DIR");
  if (!dir.isEmpty()) {
    shot.save(QStringLiteral("%1/hk_list_%2_%3.png").arg(dir, QLatin1String(k.name),
                                                         std::get<1>(GetParam()) ? u"light" : u"dark"));
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, HKRankListsRender,
                         ::testing::Combine(::testing::Range(0, int(std::size(kKinds))), ::testing::Bool()));

}  // namespace
}  // namespace qorvi::module::main::test
