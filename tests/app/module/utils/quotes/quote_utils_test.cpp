// Colour and helper tables of the quote screens, over both themes and the
// user's rise/fall reversal.
#include "app/config/deployment_settings.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/quotes/utils/quote_event_listener.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/quote/cache/cache_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "state/provider_scope.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <cmath>

using namespace qorvi;
using namespace qorvi::module::quotes;

namespace {

class QuoteUtilsTest : public testing::Test {
protected:
  void SetUp() override {
    theme::AppTheme::Options o;
    o.defaultThemeType = &theme::pcLightTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    o.applyToApplication = false;
    t = std::make_unique<theme::AppTheme>(std::move(o));
    state::ProviderScope::of(&root).provide(t.get());
  }
  void use(bool light, bool reversed) {
    t->setThemeType(light ? theme::pcLightTheme() : theme::pcDarkTheme());
    t->setReverseRaiseFallColor(reversed);
  }
  QWidget root;
  std::unique_ptr<theme::AppTheme> t;
};

TEST_F(QuoteUtilsTest, FlashColours) {
  struct Case {
    bool light, reversed;
    double change;
    QRgb start, end;
  };
  const Case cases[] = {
      {false, false, 0.01, 0xFF1B1D24, 0xFF312127}, {false, true, 0.01, 0xFF1B1D24, 0xFF1A2C2C},
      {false, true, -0.01, 0xFF1B1D24, 0xFF312127}, {false, false, -0.01, 0xFF1B1D24, 0xFF1A2C2C},
      {true, false, 0.01, 0xFFFFFFFF, 0xFFFEECEC},  {true, false, -0.01, 0xFFFFFFFF, 0xFFE8F7F2},
      {true, false, NAN, 0xFFFFFFFF, 0xFFE8F7F2},
  };
  for (const Case& c : cases) {
    use(c.light, c.reversed);
    const auto [start, end] = QuoteUtils::getRiseFallAnimationColor(*t, c.change);
    EXPECT_EQ(start.rgba(), c.start) << c.light << c.reversed << c.change;
    EXPECT_EQ(end.rgba(), c.end) << c.light << c.reversed << c.change;
  }
  use(false, false);
  const auto [a, b] = QuoteUtils::getRiseFallAnimationColor(*t, 0);
  EXPECT_EQ(a, t->color().flat);
  EXPECT_EQ(b, t->color().flat);
}

TEST_F(QuoteUtilsTest, TintBySignWithBlockChannels) {
  for (bool light : {true, false}) {
    for (bool reversed : {false, true}) {
      use(light, reversed);
      const auto& c = t->color();
      const QColor rise = reversed ? c.fall : c.raise;
      const QColor fall = reversed ? c.raise : c.fall;
      EXPECT_EQ(QuoteUtils::tintValueBySign(2.5, *t), rise);
      EXPECT_EQ(QuoteUtils::tintValueBySign(-2.5, *t), fall);
      EXPECT_EQ(QuoteUtils::tintValueBySign(0.0, *t), c.flat);
      EXPECT_EQ(QuoteUtils::tintValueBySign(std::nullopt, *t), c.flat);
      EXPECT_EQ(QuoteUtils::tintValueBySign(NAN, *t, true), c.flat);
      QColor riseBlock = rise;
      QColor fallBlock = fall;
      // Without reversal rise is red (red channel set), fall green (green channel set).
      if (!reversed) {
        riseBlock.setRed(light ? 240 : 211);
        fallBlock.setGreen(light ? 169 : 137);
      } else {
        riseBlock.setGreen(light ? 169 : 137);
        fallBlock.setRed(light ? 240 : 211);
      }
      EXPECT_EQ(QuoteUtils::tintValueBySign(2.5, *t, true), riseBlock) << light << reversed;
      EXPECT_EQ(QuoteUtils::tintValueBySign(-2.5, *t, true), fallBlock) << light << reversed;
    }
  }
}

TEST_F(QuoteUtilsTest, TintPriceAgainstPreviousClose) {
  use(true, false);
  const QColor mine(0x12, 0x34, 0x56);
  const QString symbol = QStringLiteral("09988.HK");
  EXPECT_EQ(QuoteUtils::tintPrice(*t, symbol, 10.2, mine, 10.2), mine);
  EXPECT_EQ(QuoteUtils::tintPrice(*t, symbol, 10.3, mine, 10.2), t->color().raise);
  EXPECT_EQ(QuoteUtils::tintPrice(*t, symbol, 10.1, std::nullopt, 10.2), t->color().fall);
  EXPECT_EQ(QuoteUtils::tintPrice(*t, std::nullopt, 10.3, std::nullopt, 10.2), t->color().flat);
  // Without a given reference the cached quote's previous close counts.
  EXPECT_EQ(QuoteUtils::tintPrice(*t, symbol, 10.3), t->color().flat);
  quote::CacheManager::shared().getQuoteModel(symbol)->snapshot->preClose = 10.0;
  EXPECT_EQ(QuoteUtils::tintPrice(*t, symbol, 10.3), t->color().raise);
  t->setReverseRaiseFallColor(true);
  EXPECT_EQ(QuoteUtils::tintPrice(*t, symbol, 10.3), t->color().fall);
}

TEST_F(QuoteUtilsTest, HouseBrokerNumber) {
  const config::DeploymentSettings before = config::DeploymentSettings::shared();
  EXPECT_FALSE(QuoteUtils::ignoreCase(std::nullopt));
  // No number configured: nothing is the house's, not even an empty id.
  if (config::DeploymentSettings::shared()
          .value(config::DeploymentSettings::Value::houseBrokerNumber)
          .isEmpty()) {
    EXPECT_FALSE(QuoteUtils::ignoreCase(QString()));
  }
  auto loaded = config::DeploymentSettings::fromJsonText(R"({"values": {"houseBrokerNumber": "8888"}})", QString(),
                                                         QStringLiteral("test"));
  ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
  config::DeploymentSettings::setShared(loaded.settings);
  EXPECT_TRUE(QuoteUtils::ignoreCase(QStringLiteral("8888")));
  EXPECT_FALSE(QuoteUtils::ignoreCase(QStringLiteral("8889")));
  EXPECT_FALSE(QuoteUtils::ignoreCase(QString()));
  auto bad = config::DeploymentSettings::fromJsonText(R"({"values": {"houseBrokerNumber": "88a8"}})", QString(),
                                                      QStringLiteral("test"));
  EXPECT_FALSE(bad.errors.isEmpty());
  config::DeploymentSettings::setShared(before);
}

TEST_F(QuoteUtilsTest, MaxScaleList) {
  struct Case {
    std::vector<double> in, out;
  };
  const Case cases[] = {
      {{}, {}},           {{0, 0}, {1, 1}},   {{-3, -1}, {1, 1}}, {{2, 6}, {2, 6}},
      {{1, 4}, {1, 4}},   {{1, 10}, {3, 12}}, {{0, 9}, {3, 12}},  {{-2, 10}, {-2, 10}},
      {{10, 1, 5}, {12, 3, 7}},
  };
  for (const Case& c : cases) {
    const std::vector<double> got = QuoteUtils::statisticMaxScale(c.in);
    ASSERT_EQ(got.size(), c.out.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.out[i]);
  }
}

TEST_F(QuoteUtilsTest, CompareResultAndValueColours) {
  using V = ValueType;
  EXPECT_EQ(ValueTypeColor::compareResult(0, 10, true), V::normal);
  EXPECT_EQ(ValueTypeColor::compareResult(0, 10), V::fall);
  EXPECT_EQ(ValueTypeColor::compareResult(std::nullopt, 10), V::normal);
  EXPECT_EQ(ValueTypeColor::compareResult(11, 10), V::rise);
  EXPECT_EQ(ValueTypeColor::compareResult(10, 10), V::normal);
  EXPECT_EQ(ValueTypeColor::compareResult(3, 0, true), V::rise);
  use(false, true);
  EXPECT_EQ(ValueTypeColor::color(V::rise, *t), t->color().fall);
  EXPECT_EQ(ValueTypeColor::color(V::fall, *t), t->color().raise);
  EXPECT_EQ(ValueTypeColor::color(V::normal, *t), t->color().flat);
}

TEST_F(QuoteUtilsTest, PriceDigitsByCodeAgainstDisplayDigits) {
  auto cached = [](const char* symbol, int kind) {
    quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(QString::fromLatin1(symbol));
    m->staticInfo->stockType = kind;
    return m;
  };
  struct Case {
    const char* symbol;
    int kind;
    int byCode, display;
  };
  const Case cases[] = {
      {"HSI.HK", 4, 3, 2},     {".IXIC.US", 4, 3, 2}, {"200011.SZ", 10, 2, 2}, {"000001.SZ", 1, 2, 2},
      {"510300.SH", 2, 3, 3},  {"00700.HK", 1, 3, 3}, {"900901.SH", 10, 3, 3},
  };
  for (const Case& c : cases) {
    const quote::QuoteModelPtr m = cached(c.symbol, c.kind);
    EXPECT_EQ(getPriceFloatByCode(QString::fromLatin1(c.symbol)), c.byCode) << c.symbol;
    EXPECT_EQ(getPriceFloatByCode(QString::fromLatin1(c.symbol), m.get()), c.byCode) << c.symbol;
    EXPECT_EQ(QuoteModelFieldDisplay::formatFloat(*m), c.display) << c.symbol;
  }
  EXPECT_EQ(getPriceFloatByCode(std::nullopt), 3);
}

TEST_F(QuoteUtilsTest, ValueCellsAndRowBorder) {
  use(true, false);
  const QuoteValueCell plain = renderCell(&root, QStringLiteral("1.00"), Json{{"changeRate", 2.0}});
  EXPECT_EQ(plain.cell.color, t->color().flat);
  EXPECT_EQ(plain.height, 50);
  EXPECT_EQ(plain.cell.pixelSize, 15);
  EXPECT_EQ(plain.cell.weight, 500);
  EXPECT_EQ(plain.cell.padding.right(), 12);
  EXPECT_TRUE(plain.cell.alignment & Qt::AlignRight);
  EXPECT_EQ(plain.background, t->color().panelBackground);
  EXPECT_EQ(renderCell(&root, QStringLiteral("1"), Json{{"changeRate", 2.0}}, true).cell.color, t->color().raise);
  EXPECT_EQ(renderCell(&root, QStringLiteral("1"), Json::object(), true).cell.color, t->color().flat);
  EXPECT_EQ(renderCell(&root, QStringLiteral("1"), Json{{"changeRate", "x"}}, true).cell.color, t->color().flat);
  EXPECT_EQ(renderCellByData(&root, QStringLiteral("1"), -1).cell.color, t->color().fall);
  const RowBorder border = getRowBorder(&root);
  EXPECT_EQ(border.width, 0.5);
  EXPECT_EQ(border.color, t->color().primaryDivider);
  EXPECT_EQ(raiseFallColor(&root, std::nullopt), t->color().flat);
}

TEST_F(QuoteUtilsTest, EventBusDeliversLaterToTypedListeners) {
  std::vector<int> seen;
  auto* listener = QuoteEventListener<AssetDetailLoadMoreBegin>(
      new QWidget, [&](const AssetDetailLoadMoreBegin& e) { seen.push_back(utils::enumIndex(e.tab)); }, &root);
  auto* family =
      QuoteEventListener<AssetDetailEvent>(new QWidget, [&](const AssetDetailEvent&) { seen.push_back(-1); }, &root);
  QuoteUtils::instance().eventBus().fire(AssetDetailLoadMoreBegin(AssetDetailTab::news));
  QuoteUtils::instance().eventBus().fire(AssetDetailLoadMoreEnd(AssetDetailTab::news));
  EXPECT_TRUE(seen.empty());
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), utils::enumIndex(AssetDetailTab::news)), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), -1), 2);
  delete listener;
  delete family;
  seen.clear();
  QuoteUtils::instance().eventBus().fire(AssetDetailLoadMoreBegin(AssetDetailTab::news));
  QCoreApplication::processEvents();
  EXPECT_TRUE(seen.empty());
}

}  // namespace
