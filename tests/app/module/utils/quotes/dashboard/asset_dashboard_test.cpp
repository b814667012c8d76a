// The snapshot dashboard offscreen, over hand-made quotes in the quote cache:
// the figures per kind and market, the cell formats, the fold and the pushes,
// painted in both themes.
#include "app/module/utils/quotes/dashboard/asset_dashboard.h"
#include "app/module/main/click_records.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <QPaintEvent>
#include <QRegion>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using quote::AssetTargetType;
using quote::MarketType;
using F = QuoteSnapshotField;

theme::AppTheme::Options themeOptions() {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  return o;
}

// A cached quote with a fresh snapshot and static information.
quote::QuoteModel& cached(const QString& symbol, qint64 stockType, std::optional<qint64> lot = 100,
                          std::optional<QString> warrantType = std::nullopt) {
  quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(symbol);
  m->snapshot = std::make_shared<quote::SnapshotModel>(symbol);
  m->staticInfo = std::make_shared<quote::SecurityStaticInfo>(symbol);
  m->staticInfo->stockType = stockType;
  m->staticInfo->lotSize = lot;
  m->staticInfo->warrantType = warrantType;
  return *m;
}

QuoteSnapshotFiedItem formatted(const quote::QuoteModel& m, F field, AssetTargetType type = AssetTargetType::stock) {
  QuoteSnapshotFiedItem item;
  item.field = field;
  item.update(m, type);
  return item;
}

TEST(AssetDashboardFields, CountsAndPlacesPerKindAndMarket) {
  struct Case {
    const char* name;
    AssetTargetType type;
    MarketType market;
    std::optional<QString> warrantType;
    std::size_t count;
    std::size_t at;  // a position (0-based) worth checking
    F field;
  };
  const std::vector<Case> cases{
      {"sz stock", AssetTargetType::stock, MarketType::sz, {}, 27, 8, F::limitUp},
      {"sh B share", AssetTargetType::bStock, MarketType::sh, {}, 27, 26, F::lotSize},
      {"us stock", AssetTargetType::stock, MarketType::us, {}, 24, 22, F::entRate},
      {"hk stock", AssetTargetType::stock, MarketType::hk, {}, 23, 22, F::lotSize},
      {"us index", AssetTargetType::INDEX, MarketType::us, {}, 11, 10, F::volumeRate},
      {"hk index", AssetTargetType::INDEX, MarketType::hk, {}, 10, 5, F::avgPrice},
      {"sh index", AssetTargetType::INDEX, MarketType::sh, {}, 10, 2, F::volume},
      {"inline warrant", AssetTargetType::warrant, MarketType::hk, QStringLiteral("IL"), 19, 8, F::moneynessInline},
      {"bull contract", AssetTargetType::warrant, MarketType::hk, QStringLiteral("BU"), 20, 8, F::callLevel},
      {"call warrant", AssetTargetType::warrant, MarketType::hk, QStringLiteral("DC"), 20, 8, F::effectiveGearing},
      {"warrant before its quote", AssetTargetType::warrant, MarketType::hk, {}, 20, 11, F::iv},
      {"plate", AssetTargetType::plate, MarketType::hk, {}, 13, 12, F::perLyr},
      {"hk etf", AssetTargetType::etf, MarketType::hk, {}, 20, 11, F::totalSharesEtf},
      {"us etf", AssetTargetType::etf, MarketType::us, {}, 20, 11, F::circulationSharesETF},
      {"bond", AssetTargetType::bond, MarketType::hk, {}, 20, 15, F::underlying},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quote::QuoteModel m(QStringLiteral("X.HK"));
    m.staticInfo = std::make_shared<quote::SecurityStaticInfo>(m.symbol);
    m.staticInfo->warrantType = c.warrantType;
    const auto fields = AssetDashboardState::generateFields(c.type, c.market, m);
    ASSERT_EQ(fields.size(), c.count);
    EXPECT_EQ(fields[c.at], c.field);
    EXPECT_EQ(fields.front(), F::open);
  }
}

TEST(AssetDashboardFields, CommandsByKind) {
  using C = quote::MessageReqCmd;
  EXPECT_EQ(AssetDashboardState::commands(AssetTargetType::warrant),
            (std::vector<C>{C::subscribeSnapshot, C::subscribeWarrantQuote, C::subscribeStockStatus}));
  EXPECT_EQ(AssetDashboardState::commands(AssetTargetType::INDEX),
            (std::vector<C>{C::subscribeIndexQuote, C::subscribeStockStatus}));
  EXPECT_EQ(AssetDashboardState::commands(AssetTargetType::plate),
            (std::vector<C>{C::subscribeIndexQuote, C::subscribeStockStatus}));
  EXPECT_EQ(AssetDashboardState::commands(AssetTargetType::etf),
            (std::vector<C>{C::subscribeSnapshot, C::subscribeExtendSnapshot, C::subscribeStockStatus}));
}

TEST(QuoteSnapshotFiedItem, FormatsPerField) {
  quote::QuoteModel& sz = cached(QStringLiteral("000001.SZ"), 1);
  sz.snapshot->preClose = 10;
  sz.snapshot->high = 0;
  sz.snapshot->low = 9.5;
  sz.snapshot->open = 10.2;
  sz.snapshot->limitUp = 11.0;
  sz.snapshot->ask = 12345;
  sz.snapshot->premium = -1.5;
  sz.snapshot->underlying = QStringLiteral("10600");
  sz.snapshot->spotCallLevel = 3.2;
  sz.snapshot->maturityDate = QStringLiteral("2027-06-30");
  sz.snapshot->lastTradingDate = QStringLiteral("soon");
  sz.snapshot->amount = 123456789;
  sz.snapshot->rise = 12;
  quote::QuoteModel& b = cached(QStringLiteral("900901.SH"), 10);
  b.snapshot->limitUp = 0.5;

  EXPECT_EQ(formatted(b, F::limitUp).value(), QStringLiteral("0.500"));
  EXPECT_EQ(formatted(sz, F::limitUp).value(), QStringLiteral("11.00"));
  EXPECT_EQ(QuoteSnapshotFiedItem::limitNum(b), 3);
  EXPECT_EQ(QuoteSnapshotFiedItem::limitNum(sz), 2);
  EXPECT_EQ(formatted(sz, F::ask).value(), QStringLiteral("123.45手"));
  EXPECT_EQ(formatted(sz, F::bid).value(), QStringLiteral("0手"));  // an absent volume counts as 0
  EXPECT_EQ(formatted(sz, F::lotSize).value(), QStringLiteral("100股"));
  const QuoteSnapshotFiedItem high = formatted(sz, F::high);
  EXPECT_EQ(high.value(), QStringLiteral("--"));
  EXPECT_EQ(high.valueType, ValueType::normal);  // zero is no rise and no fall
  EXPECT_EQ(formatted(sz, F::low).valueType, ValueType::fall);
  EXPECT_EQ(formatted(sz, F::open).valueType, ValueType::rise);
  EXPECT_EQ(formatted(sz, F::preClose).valueType, std::nullopt);
  const QuoteSnapshotFiedItem premium = formatted(sz, F::premium);
  EXPECT_EQ(premium.value(), QStringLiteral("-1.50%"));
  EXPECT_EQ(premium.valueType, ValueType::fall);
  EXPECT_EQ(formatted(sz, F::underlying).value(), QStringLiteral("FOF"));
  EXPECT_EQ(formatted(sz, F::spotCallLevel).value(), QStringLiteral("+3.20%"));
  EXPECT_EQ(formatted(sz, F::maturityDate).value(), QStringLiteral("2027/06/30"));
  EXPECT_EQ(formatted(sz, F::lastTradingDate).value(), QStringLiteral("--"));  // unparsable
  EXPECT_EQ(formatted(sz, F::amount).value(), QStringLiteral("1.23亿"));
  EXPECT_EQ(formatted(sz, F::rise).value(), QStringLiteral("12"));
  EXPECT_EQ(formatted(sz, F::fall).value(), QStringLiteral("--"));
  EXPECT_EQ(formatted(sz, F::moneynessInline).value(), QStringLiteral("界外"));
  sz.snapshot->underlying = QStringLiteral("7");
  sz.snapshot->isInline = 1;
  EXPECT_EQ(formatted(sz, F::underlying).value(), QStringLiteral("--"));
  EXPECT_EQ(formatted(sz, F::moneynessInline).value(), QStringLiteral("界外"));
  sz.snapshot->isInline = 2;
  EXPECT_EQ(formatted(sz, F::moneynessInline).value(), QStringLiteral("界内"));
  sz.staticInfo->lotSize = 0;
  EXPECT_EQ(formatted(sz, F::ask).value(), QStringLiteral("--"));
  sz.staticInfo->lotSize.reset();
  EXPECT_EQ(formatted(sz, F::ask).value(), QStringLiteral("--"));
  EXPECT_EQ(formatted(sz, F::lotSize).value(), QStringLiteral("--"));
  // No snapshot at all: every figure shows "--", the inline bounds "界外".
  quote::QuoteModel bare(QStringLiteral("BARE.HK"));
  for (F f : {F::high, F::amount, F::premium, F::maturityDate, F::ask, F::currency}) {
    EXPECT_EQ(formatted(bare, f).value(), QStringLiteral("--")) << utils::enumText(f).toStdString();
  }
  EXPECT_EQ(formatted(bare, F::moneynessInline).value(), QStringLiteral("界外"));
}

TEST(QuoteSnapshotFiedItem, EtfAssetSizeByMarket) {
  quote::QuoteModel& us = cached(QStringLiteral("SPYX.US"), 2);
  us.snapshot->totalMarketValue = 5e8;
  us.snapshot->totalAsset = 1e4;
  quote::QuoteModel& hk = cached(QStringLiteral("02800.HK"), 2);
  hk.snapshot->totalMarketValue = 5e8;
  hk.snapshot->totalAsset = 1e4;
  hk.snapshot->tradingCurrency = QStringLiteral("hkd");
  EXPECT_EQ(formatted(us, F::totalAssetEtf, AssetTargetType::etf).value(), QStringLiteral("5.00亿"));
  EXPECT_EQ(formatted(hk, F::totalAssetEtf, AssetTargetType::etf).value(), QStringLiteral("1.00万"));
  EXPECT_EQ(formatted(hk, F::currency, AssetTargetType::etf).value(), QStringLiteral("港币"));
}

class AssetDashboardWidget : public ::testing::Test {
protected:
  theme::AppTheme appTheme{themeOptions()};
};

TEST_F(AssetDashboardWidget, NineCellsStayTheRestFoldAndAClickTogglesBack) {
  quote::QuoteModel& m = cached(QStringLiteral("000002.SZ"), 1);
  m.snapshot->preClose = 20;
  m.snapshot->open = 21;
  AssetDashboard dashboard(m.symbol, MarketType::sz, AssetTargetType::stock);
  dashboard.resize(600, dashboard.sizeHint().height());
  ASSERT_EQ(dashboard.state()->itemModels().size(), 27u);
  EXPECT_TRUE(dashboard.state()->expanded());
  const int open = dashboard.sizeHint().height();
  // 9 rows of 20 with a pixel between, and the chevron.
  EXPECT_EQ(open, 9 * 20 + 8 + 14);
  EXPECT_EQ(dashboard.cellRect(1).left() - dashboard.cellRect(0).right(), 12);
  dashboard.show();
  QTest::mouseClick(&dashboard, Qt::LeftButton, {}, QPoint(100, 10));
  EXPECT_FALSE(dashboard.state()->expanded());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dashboard.foldValue() == 0.0; }, 2000));
  EXPECT_EQ(dashboard.sizeHint().height(), 3 * 20 + 2 + 14);
  QTest::mouseClick(&dashboard, Qt::LeftButton, {}, QPoint(100, 10));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dashboard.foldValue() == 1.0; }, 2000));
  EXPECT_EQ(dashboard.sizeHint().height(), open);
}

// Each fold or unfold is one click record: key "expandQuote", its element
// and the detail page of the module.
TEST_F(AssetDashboardWidget, EachToggleReportsTheExpandClick) {
  main::test::ClickRecords records;
  quote::QuoteModel& m = cached(QStringLiteral("000003.SZ"), 1);
  AssetDashboard dashboard(m.symbol, MarketType::sz, AssetTargetType::stock);
  dashboard.resize(600, dashboard.sizeHint().height());
  dashboard.show();
  QTest::mouseClick(&dashboard, Qt::LeftButton, {}, QPoint(300, dashboard.height() - 4));
  QTest::mouseClick(&dashboard, Qt::LeftButton, {}, QPoint(10, 10));
  const std::vector<Json> clicks = records.clicks();
  ASSERT_EQ(clicks.size(), 2u);
  for (const Json& c : clicks) {
    EXPECT_EQ(c.value("key", std::string()), "expandQuote");
    EXPECT_EQ(c.value("element", std::string()), "扩展情行");
    EXPECT_TRUE(QString::fromStdString(c.value("page", std::string())).endsWith(QStringLiteral("stock_detail")))
        << c.dump();
  }
  EXPECT_TRUE(dashboard.state()->expanded());
}

TEST_F(AssetDashboardWidget, APushReformatsTheCellsAndAStatusPushOnlyRepaints) {
  quote::QuoteModel& m = cached(QStringLiteral("00005.HK"), 1);
  m.snapshot->preClose = 50;
  m.snapshot->open = 51;
  AssetDashboard dashboard(m.symbol, MarketType::hk, AssetTargetType::stock);
  int changes = 0;
  QObject::connect(dashboard.state(), &AssetDashboardState::changed, [&] { ++changes; });
  EXPECT_EQ(dashboard.state()->itemModels()[0].value(), QStringLiteral("51.000"));
  m.snapshot->open = 52;
  quote::Dispatcher status;
  status.cmd = quote::MessageRespCmd::stockStatus;
  status.symbol = m.symbol;
  dashboard.state()->onPush(status);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(dashboard.state()->itemModels()[0].value(), QStringLiteral("51.000"));
  quote::Dispatcher snap;
  snap.cmd = quote::MessageRespCmd::snapshot;
  snap.symbol = m.symbol;
  dashboard.state()->onPush(snap);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(dashboard.state()->itemModels()[0].value(), QStringLiteral("52.000"));
  snap.symbol = QStringLiteral("00006.HK");  // another symbol's push
  dashboard.state()->onPush(snap);
  EXPECT_EQ(changes, 2);
  // The field list stays until the page asks for it again.
  m.staticInfo->stockType = 4;
  dashboard.state()->onPush(status);
  EXPECT_EQ(dashboard.state()->fields().size(), 23u);
  EXPECT_EQ(dashboard.subscription()->params().types, AssetDashboardState::commands(AssetTargetType::stock));
}

// Labels follow the language chosen while the dashboard shows, and the cells
// are formatted again (their unit words are the language's).
TEST_F(AssetDashboardWidget, LabelsFollowTheLanguage) {
  quote::QuoteModel& m = cached(QStringLiteral("00011.HK"), 1);
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  AssetDashboard dashboard(m.symbol, MarketType::hk, AssetTargetType::stock);
  dashboard.resize(600, dashboard.sizeHint().height());
  QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTexts(&dashboard));
  EXPECT_TRUE(texts.contains(QStringLiteral("成交额"))) << texts.join(u'|').toStdString();
  int changes = 0;
  QObject::connect(dashboard.state(), &AssetDashboardState::changed, [&] { ++changes; });
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhHK());
  EXPECT_EQ(changes, 1);
  texts = qorvi::test::textsOf(qorvi::test::paintedTexts(&dashboard));
  EXPECT_TRUE(texts.contains(QStringLiteral("成交額"))) << texts.join(u'|').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("總市值"))) << texts.join(u'|').toStdString();
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
}

// Counts the layout requests a page receives.
class LayoutRequests final : public QObject {
public:
  explicit LayoutRequests(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::LayoutRequest) ++count;
    return false;
  }
  int count = 0;
};

// A push re-formats and repaints the cells; the page around is laid out
// again only when the fold changes the dashboard's height.
TEST_F(AssetDashboardWidget, APushLaysOutNothingElseOfThePage) {
  quote::QuoteModel& m = cached(QStringLiteral("00016.HK"), 1);
  m.snapshot->preClose = 100;
  m.snapshot->open = 101;
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* dashboard = new AssetDashboard(m.symbol, MarketType::hk, AssetTargetType::stock);
  layout->addWidget(dashboard);
  layout->addWidget(new QWidget, 1);
  page.resize(600, 500);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  QCoreApplication::processEvents();
  const int height = dashboard->height();
  LayoutRequests requests(&page);
  quote::Dispatcher snap;
  snap.cmd = quote::MessageRespCmd::snapshot;
  snap.symbol = m.symbol;
  for (int i = 0; i < 3; ++i) {
    m.snapshot->open = 102 + i;
    dashboard->state()->onPush(snap);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(requests.count, 0);
  EXPECT_EQ(dashboard->state()->itemModels()[0].value(), QStringLiteral("104.000"));
  dashboard->toggle();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dashboard->foldValue() == 0.0; }, 2000));
  QCoreApplication::processEvents();
  EXPECT_GT(requests.count, 0);
  EXPECT_LT(dashboard->height(), height);
}

// The regions a widget is asked to paint.
class PaintRegions final : public QObject {
public:
  explicit PaintRegions(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) regions << static_cast<QPaintEvent*>(e)->region();
    return false;
  }
  QList<QRegion> regions;
};

// Under a live feed a push repaints the cells it changed, and one that changes
// no figure repaints nothing.
TEST_F(AssetDashboardWidget, APushRepaintsOnlyTheCellsItChanged) {
  quote::QuoteModel& m = cached(QStringLiteral("00017.HK"), 1);
  m.snapshot->preClose = 100;
  m.snapshot->open = 101;
  AssetDashboard dashboard(m.symbol, MarketType::hk, AssetTargetType::stock);
  dashboard.resize(600, dashboard.sizeHint().height());
  dashboard.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dashboard));
  QCoreApplication::processEvents();
  PaintRegions paints(&dashboard);
  quote::Dispatcher snap;
  snap.cmd = quote::MessageRespCmd::snapshot;
  snap.symbol = m.symbol;
  dashboard.state()->onPush(snap);
  QCoreApplication::processEvents();
  EXPECT_TRUE(paints.regions.isEmpty());

  ASSERT_EQ(dashboard.state()->itemModels()[0].field, QuoteSnapshotField::open);
  m.snapshot->open = 102;
  dashboard.state()->onPush(snap);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !paints.regions.isEmpty(); }, 2000));
  const QRect cell = dashboard.cellRect(0).toAlignedRect();
  EXPECT_TRUE(paints.regions.front().boundingRect().contains(cell));
  EXPECT_FALSE(paints.regions.front().boundingRect().contains(dashboard.cellRect(1).toAlignedRect().center()));
}

TEST_F(AssetDashboardWidget, PaintsExpandedAndFoldedInBothThemes) {
  quote::QuoteModel& m = cached(QStringLiteral("00700.HK"), 1);
  m.snapshot->preClose = 300;
  m.snapshot->open = 310;
  m.snapshot->low = 290;
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme.setThemeType(*type);
    AssetDashboard dashboard(m.symbol, MarketType::hk, AssetTargetType::stock);
    dashboard.resize(600, dashboard.sizeHint().height());
    const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTexts(&dashboard));
    EXPECT_TRUE(texts.contains(QStringLiteral("310.000"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("每\u3000手"))) << texts.join(u'|').toStdString();
    const QImage open = dashboard.grab().toImage();
    bool rise = false;
    for (int x = 0; x < open.width(); ++x) {
      for (int y = 0; y < 20; ++y) {
        rise |= open.pixel(x, y) == appTheme.color().raise.rgb();
      }
    }
    EXPECT_TRUE(rise) << type->name().toStdString();
    dashboard.toggle();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return dashboard.foldValue() == 0.0; }, 2000));
    dashboard.resize(600, dashboard.sizeHint().height());
    const QStringList folded = qorvi::test::textsOf(qorvi::test::paintedTexts(&dashboard));
    EXPECT_FALSE(folded.contains(QStringLiteral("每\u3000手")));
    EXPECT_TRUE(folded.contains(QStringLiteral("310.000")));
  }
}

}  // namespace
}  // namespace qorvi::module::quotes
