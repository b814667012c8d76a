// The quote display getters over models read from JSON as the market-data
// models read them: decimals, fallbacks, units, suffixes and the "--" forms.
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/quote_field_ext.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/core/utils/environment.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_number_format.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/watchers/inherited_visibility.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "state/provider_scope.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <limits>

using namespace qorvi;
using namespace qorvi::module::quotes;
namespace D = QuoteModelFieldDisplay;
using quote::QuoteModel;

namespace {

// Static-info codes: kind 1 stock, 2 ETF, 4 index, 5 sector, 10 B share;
// security status 1 listing; market status 6 closed, 8 after hours, 9 pre-market.
QuoteModel model(const char* symbol, Json snapshot, Json staticInfo = Json::object()) {
  Json j{{"symbol", symbol}, {"snapshot", std::move(snapshot)}};
  staticInfo["symbol"] = symbol;
  j["staticInfo"] = std::move(staticInfo);
  std::optional<QuoteModel> m = QuoteModel::fromJson(j);
  EXPECT_TRUE(m.has_value());
  return std::move(*m);
}

QString u8(const char* s) { return QString::fromUtf8(s); }

class QuoteDisplayTest : public testing::Test {
protected:
  void SetUp() override {
    l10n::installNumberFormatL10n();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  }
};

TEST_F(QuoteDisplayTest, PricesByMarketAndKind) {
  struct Case {
    const char* symbol;
    Json snapshot;
    Json info;
    const char* price;
  };
  const Json stock{{"stockType", 1}};
  const Case cases[] = {
      {"00700.HK", {{"last", 3.2}}, stock, "3.200"},
      {"600000.SH", {{"last", 10.5}}, stock, "10.50"},
      {"510300.SH", {{"last", 2.345}}, {{"stockType", 2}}, "2.345"},
      {"900901.SH", {{"last", 0.3}}, {{"stockType", 10}}, "0.300"},
      {"200011.SZ", {{"last", 0.3}}, {{"stockType", 10}}, "0.30"},
      {"HSI.HK", {{"last", 18000}}, {{"stockType", 4}}, "18000.00"},
      {".DJI.US", {{"last", 38000.125}}, {{"stockType", 4}}, "38000.13"},
      {"AAPL.US", {{"last", 190.5}}, stock, "190.500"},
      // Fallbacks: the close, then for a security to be listed its previous close.
      {"00001.HK", {{"close", 5.1}}, stock, "5.100"},
      {"00002.HK", {{"preClose", 3.5}}, {{"stockType", 1}, {"securityStatus", 1}}, "3.500"},
      {"00003.HK", {{"preClose", 3.5}}, stock, "--"},
      {"00004.HK", {{"last", 0}, {"close", 5.1}}, stock, "--"},
      {"00005.HK", Json::object(), stock, "--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    EXPECT_EQ(D::priceStr(model(c.symbol, c.snapshot, c.info)), u8(c.price));
  }
  EXPECT_EQ(D::formatFloat(model(".DJI.US", Json::object(), {{"stockType", 4}})), 2);
  EXPECT_EQ(D::priceStr(QuoteModel(QStringLiteral("00700.HK"))), u8("--"));
}

TEST_F(QuoteDisplayTest, OpenHighLowAndChanges) {
  const QuoteModel m = model("00700.HK",
                             {{"open", 0}, {"high", 3.25}, {"preClose", 3.1}, {"change", 0.02}, {"changeRate", 1.234}},
                             {{"stockType", 1}});
  EXPECT_EQ(D::openStr(m), u8("--"));
  EXPECT_EQ(D::highStr(m), u8("3.250"));
  EXPECT_EQ(D::lowStr(m), u8("--"));
  EXPECT_EQ(D::preCloseStr(m), u8("3.100"));
  EXPECT_EQ(D::open(m), 0.0);
  EXPECT_FALSE(D::low(m).has_value());
  EXPECT_EQ(D::changeStr(m), u8("+0.020"));
  EXPECT_EQ(D::changeRateStr(m), u8("+1.23%"));
  struct Case {
    Json change, rate;
    const char* changeText;
    const char* rateText;
  };
  const Case cases[] = {
      {0, 0, "0.000", "0.00%"},
      {-0.0, -0.0, "0.000", "0.00%"},
      {-0.5, -0.5, "-0.500", "-0.50%"},
      {nullptr, nullptr, "--", "--"},
  };
  for (const Case& c : cases) {
    const QuoteModel z = model("00700.HK", {{"change", c.change}, {"changeRate", c.rate}}, {{"stockType", 1}});
    EXPECT_EQ(D::changeStr(z), u8(c.changeText));
    EXPECT_EQ(D::changeRateStr(z), u8(c.rateText));
  }
}

TEST_F(QuoteDisplayTest, NonFiniteValuesShowDashesAlone) {
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
    QuoteModel m(QStringLiteral("00700.HK"));
    m.snapshot = std::make_shared<quote::SnapshotModel>(m.symbol);
    auto& s = *m.snapshot;
    s.last = s.open = s.high = s.low = s.preClose = s.change = s.changeRate = s.amount = bad;
    s.perTtm = s.perLyr = s.volumeRate = s.bidAskRate = s.amplitude = s.turnoverRate = bad;
    s.yearChangeRate = s.min5ChangeRate = s.totalMarketValue = s.circulationMarketValue = bad;
    for (const QString& text :
         {D::priceStr(m), D::openStr(m), D::highStr(m), D::lowStr(m), D::preCloseStr(m), D::changeStr(m),
          D::changeRateStr(m), D::amountStr(m), D::perTtmStr(m), D::perLyrStr(m), D::volumeRateStr(m),
          D::bidAskRateStr(m), D::amplitudeStr(m), D::turnoverRateStr(m), D::yearChangeRateStr(m),
          D::min5ChangeRateStr(m), D::totalMarketValueStr(m, nullptr), D::circulationMarketValueStr(m)}) {
      EXPECT_EQ(text, u8("--"));
    }
    EXPECT_FALSE(D::raiseFallArrowIcon(m).has_value() && std::isnan(bad));
  }
}

TEST_F(QuoteDisplayTest, ArrowsAndPictures) {
  const QuoteModel up = model("00700.HK", {{"change", 0.5}});
  const QuoteModel down = model("00700.HK", {{"change", -0.5}});
  const QuoteModel flat = model("00700.HK", {{"change", 0}});
  EXPECT_EQ(D::raiseFallArrowIcon(up), char32_t(59039));
  EXPECT_EQ(D::raiseFallArrowIcon(down), char32_t(59040));
  EXPECT_FALSE(D::raiseFallArrowIcon(flat).has_value());
  EXPECT_EQ(D::inlineStatusSvgPath(up), u8("assets/icons/price_rise.svg"));
  EXPECT_EQ(D::inlineStatusSvgPath(down), u8("assets/icons/price_fall.svg"));
  EXPECT_FALSE(D::inlineStatusSvgPath(flat).has_value());
}

TEST_F(QuoteDisplayTest, VolumeAndTurnover) {
  struct Case {
    const char* symbol;
    Json snapshot;
    Json info;
    const char* volume;
  };
  const Case cases[] = {
      {"000001.SZ", {{"volume", 234567}}, {{"stockType", 1}, {"lotSize", 100}}, "2345.67手"},
      {"000001.SZ", {{"volume", 234567}}, {{"stockType", 1}}, "2345.67手"},
      {"000001.SZ", {{"volume", 234567}}, {{"stockType", 1}, {"lotSize", 0}}, "--"},
      {"000001.SH", {{"volume", 500}}, {{"stockType", 4}}, "500.00手"},
      {"00700.HK", {{"volume", 23456789}}, {{"stockType", 1}}, "2345.68万股"},
      {"00700.HK", Json::object(), {{"stockType", 1}}, "--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    EXPECT_EQ(D::volumeStr(model(c.symbol, c.snapshot, c.info)), u8(c.volume));
  }
  EXPECT_EQ(D::amountStr(model("00700.HK", {{"amount", 234567890}})), u8("2.35亿"));
  EXPECT_EQ(D::amountStr(model("00700.HK", {{"amount", 9999}})), u8("9999.00"));
  EXPECT_EQ(D::amountStr(model("00700.HK", Json::object())), u8("--"));
}

TEST_F(QuoteDisplayTest, TimesAndUsSuffix) {
  const QuoteModel us = model("AAPL.US", {{"time", "2024-03-05 09:31:27"}});
  EXPECT_EQ(D::shortTime(us), u8("03-05 09:31 美东"));
  EXPECT_EQ(D::time(us), u8("2024-03-05 09:31:27 美东"));
  const QuoteModel usNoTime = model("AAPL.US", Json::object());
  EXPECT_EQ(D::time(usNoTime), u8("-- 美东"));
  EXPECT_EQ(D::shortTime(usNoTime), u8("--"));
  const QuoteModel hk = model("00700.HK", {{"time", "2024-03-05 09:31:27"}});
  EXPECT_EQ(D::shortTime(hk), u8("03-05 09:31"));
  EXPECT_EQ(D::time(hk), u8("2024-03-05 09:31:27"));
}

TEST_F(QuoteDisplayTest, SessionsCurrencyLotAndName) {
  EXPECT_TRUE(D::hasAfterMarketLine(model("AAPL.US", Json::object(), {{"stockType", 1}, {"marketStatus", 6}})));
  EXPECT_TRUE(D::hasAfterMarketLine(model("AAPL.US", Json::object(), {{"stockType", 1}, {"marketStatus", 8}})));
  EXPECT_FALSE(D::hasAfterMarketLine(model(".DJI.US", Json::object(), {{"stockType", 4}, {"marketStatus", 6}})));
  EXPECT_FALSE(D::hasAfterMarketLine(model("00700.HK", Json::object(), {{"stockType", 1}, {"marketStatus", 6}})));
  EXPECT_TRUE(D::hasPreMarketLine(model("AAPL.US", Json::object(), {{"stockType", 1}, {"marketStatus", 9}})));
  EXPECT_FALSE(D::hasPreMarketLine(model("AAPL.US", Json::object(), {{"stockType", 5}, {"marketStatus", 9}})));

  struct Case {
    Json code;
    std::optional<const char*> text;
  };
  const Case cases[] = {{"hkd", "港币"}, {"USD", "美元"}, {"rmb", "人民币"}, {"CNY", "人民币"}, {"eur", "EUR"},
                        {nullptr, std::nullopt}};
  for (const Case& c : cases) {
    const std::optional<QString> got = D::displayCurrency(model("00700.HK", {{"tradingCurrency", c.code}}));
    ASSERT_EQ(got.has_value(), c.text.has_value());
    if (got) EXPECT_EQ(*got, u8(*c.text));
  }
  EXPECT_FALSE(D::displayCurrency(QuoteModel(QStringLiteral("X.HK"))).has_value());

  EXPECT_EQ(D::lotSize(model("00700.HK", Json::object(), {{"lotSize", 500}})), 500);
  EXPECT_FALSE(D::lotSize(QuoteModel(QStringLiteral("X.HK"))).has_value());
  EXPECT_FALSE(D::isActive(QuoteModel(QStringLiteral("X.HK"))));
  EXPECT_TRUE(D::isActive(QuoteModel(QStringLiteral("X.HK"), QStringLiteral("腾讯控股"))));
}

TEST_F(QuoteDisplayTest, RatiosAndMarketValues) {
  const QuoteModel m = model("00700.HK", {{"perTtm", 12.346},
                                          {"perLyr", 0},
                                          {"volumeRate", -3.2},
                                          {"bidAskRate", 12.3},
                                          {"amplitude", 0},
                                          {"turnoverRate", -4},
                                          {"yearChangeRate", 3},
                                          {"min5ChangeRate", 0},
                                          {"totalMarketValue", 99999999},
                                          {"circulationMarketValue", -345678912}});
  EXPECT_EQ(D::perTtmStr(m), u8("12.35"));
  EXPECT_EQ(D::perLyrStr(m), u8("0.00"));
  EXPECT_EQ(D::volumeRateStr(m), u8("-3.20"));
  EXPECT_EQ(D::bidAskRateStr(m), u8("12.30%"));
  EXPECT_EQ(D::amplitudeStr(m), u8("0.00%"));
  EXPECT_EQ(D::turnoverRateStr(m), u8("-4.00%"));
  EXPECT_EQ(D::yearChangeRateStr(m), u8("+3.00%"));
  EXPECT_EQ(D::min5ChangeRateStr(m), u8("0.00%"));
  EXPECT_EQ(D::totalMarketValueStr(m, nullptr), u8("10000.00万"));
  EXPECT_EQ(D::circulationMarketValueStr(m), u8("-3.46亿"));
  EXPECT_EQ(D::totalMarketValueStr(model("X.HK", {{"totalMarketValue", 2.5e12}}), nullptr), u8("2.50万亿"));
  const QuoteModel none(QStringLiteral("X.HK"));
  EXPECT_EQ(D::perTtmStr(none), u8("--"));
  EXPECT_EQ(D::yearChangeRateStr(none), u8("--"));
  EXPECT_EQ(D::totalMarketValueStr(none, nullptr), u8("--"));
}

TEST_F(QuoteDisplayTest, ThemeColourFollowsReversal) {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  theme::AppTheme t(std::move(o));
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    t.setThemeType(*type);
    for (bool reversed : {false, true}) {
      t.setReverseRaiseFallColor(reversed);
      const auto& c = t.color();
      const QColor riseText = reversed ? c.fall : c.raise;
      const QColor fallText = reversed ? c.raise : c.fall;
      EXPECT_EQ(D::getThemeColor(model("X.HK", {{"change", 0.5}}), t), riseText);
      EXPECT_EQ(D::getThemeColor(model("X.HK", {{"change", -0.5}}), t), fallText);
      EXPECT_EQ(D::getThemeColor(model("X.HK", {{"change", 0}}), t), c.flat);
      EXPECT_EQ(D::getThemeColor(QuoteModel(QStringLiteral("X.HK")), t), c.flat);
    }
  }
}

TEST_F(QuoteDisplayTest, ContextSubscribeFlagAndMarket) {
  QWidget root;
  auto* leaf = new QWidget;
  auto* env = new core::Environment<core::MarketType>(core::MarketType::us, leaf, &root);
  (void)env;
  EXPECT_TRUE(BuildContextExtension::isSubscribeEnable(leaf));
  EXPECT_EQ(BuildContextExtension::marketType(leaf), core::MarketType::us);
  EXPECT_FALSE(BuildContextExtension::marketType(&root).has_value());

  ui::InheritedVisibility* flag = ui::InheritedVisibility::publish(&root, false);
  EXPECT_FALSE(BuildContextExtension::isSubscribeEnable(leaf));
  std::vector<bool> seen;
  BuildContextExtension::watchSubscribeEnable(leaf, [&](bool v) { seen.push_back(v); });
  flag->setVisible(true);
  EXPECT_TRUE(BuildContextExtension::isSubscribeEnable(leaf));
  EXPECT_EQ(seen, std::vector<bool>{true});
}

TEST_F(QuoteDisplayTest, SnapshotFieldOrderLabelsAndBadges) {
  EXPECT_EQ(utils::enumCount<QuoteSnapshotField>(), 60u);
  EXPECT_EQ(utils::enumIndex(QuoteSnapshotField::perTtm), 6);
  EXPECT_EQ(utils::enumIndex(QuoteSnapshotField::perLyr), 10);
  EXPECT_EQ(utils::enumIndex(QuoteSnapshotField::blank), 50);
  EXPECT_EQ(utils::enumIndex(QuoteSnapshotField::callLevel), 59);
  using namespace QuoteSnapshotFieldConvert;
  l10n::L10n::load(QStringLiteral("zh_CN"));
  EXPECT_EQ(name(QuoteSnapshotField::high), u8("最高"));
  EXPECT_EQ(name(QuoteSnapshotField::perLyr), u8("市盈率"));
  EXPECT_EQ(name(QuoteSnapshotField::bid), u8("外盘"));
  EXPECT_EQ(name(QuoteSnapshotField::blank), QString());
  EXPECT_EQ(badge(QuoteSnapshotField::perLyr), u8("静"));
  for (auto f : {QuoteSnapshotField::perTtm, QuoteSnapshotField::dpsTtm, QuoteSnapshotField::dividendRateTtm}) {
    EXPECT_EQ(badge(f), u8("(TTM)"));
  }
  EXPECT_EQ(badge(QuoteSnapshotField::dpsLyr), u8("(LFY)"));
  EXPECT_EQ(badge(QuoteSnapshotField::dividendRateLyr), u8("(LFY)"));
  EXPECT_FALSE(badge(QuoteSnapshotField::high).has_value());
  l10n::L10n::load(QStringLiteral("en_US"));
  EXPECT_EQ(badge(QuoteSnapshotField::perLyr), u8("Static"));
  EXPECT_EQ(badge(QuoteSnapshotField::perTtm), u8("(TTM)"));
  EXPECT_NE(name(QuoteSnapshotField::high), u8("最高"));
  l10n::L10n::load(QStringLiteral("zh_CN"));
}

}  // namespace

TEST(QuoteModelExtNames, OrderDisplayNameTableThenChineseThenName) {
  l10n::AssetNameProvider names;
  names.onDataShared(Json::parse(R"({"persistence_layer":{"00700.hk":{"code":"00700.HK","hans":"腾讯控股",
      "hant":"騰訊控股","type":"1","us":"TENCENT"}}})"));
  QWidget screen;
  state::ProviderScope::of(&screen).provide(&names);
  QuoteModel quote(QStringLiteral("00700.HK"), QStringLiteral("TENCENT HOLDINGS"), QStringLiteral("腾讯"));
  ASSERT_TRUE(l10n::L10nProvider::shared().isZhCn());
  EXPECT_EQ(QuoteModelExt::getOrderDisplayName(quote, &screen, false), QString("腾讯控股"));
  EXPECT_EQ(QuoteModelExt::getOrderDisplayName(quote, nullptr, false), QString("腾讯"));
  QuoteModel other(QStringLiteral("09988.HK"), QStringLiteral("BABA"));
  EXPECT_EQ(QuoteModelExt::getOrderDisplayName(other, &screen, false), QString("BABA"));
  EXPECT_EQ(QuoteModelExt::getOrderDisplayName(QuoteModel(QStringLiteral("1.HK")), &screen, false), std::nullopt);
}
