// The eleven indicators bar by bar: each against a direct implementation of
// its formula over a seeded 2,000-bar series, and the edge cases where a
// formula gives up, seeds itself or divides 0 by 0.
#include "indicator_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace indicator_test;

namespace {

void expectNear(double actual, double expected, const char* what, std::size_t bar) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << what << " at bar " << bar;
    return;
  }
  const double tolerance = 1e-9 * std::max(1.0, std::abs(expected));
  EXPECT_NEAR(actual, expected, tolerance) << what << " at bar " << bar;
}

std::vector<IndicatorValues> computeAll(const std::vector<RawModel>& raws,
                                        std::vector<IndicatorType> types = kAllTypes) {
  IndicatorCache cache;
  auto pass = runPass(cache, requestOf(raws), std::move(types));
  EXPECT_TRUE(pass.result.ok());
  return pass.result.ok() ? pass.result.value().data : std::vector<IndicatorValues>{};
}

RawModel rawOf(int index, double close, double high, double low, double volume = 100) {
  RawModel r;
  r.time = barTime(index);
  r.close = close;
  r.high = high;
  r.low = low;
  r.volume = volume;
  return r;
}

TEST(IndicatorFormulasTest, EveryWorkerMatchesItsFormulaOverTwoThousandBars) {
  SeriesMaker maker(20240611);
  const auto raws = maker.bars(0, 2000);
  const auto models = computeAll(raws);
  ASSERT_EQ(models.size(), raws.size());
  const auto ref = reference::compute(seriesOf(raws));

  for (std::size_t i = 0; i < raws.size(); ++i) {
    const IndicatorValues& m = models[i];
    for (std::size_t p = 0; p < 6; ++p) {
      const int n = reference::kPeriods[p];
      const auto check = [&](const auto* value, const std::optional<double>& expected, const char* what) {
        ASSERT_EQ(value != nullptr, expected.has_value()) << what << n << " at bar " << i;
        if (value) expectNear(value->value, *expected, what, i);
      };
      check(m.getPriceMaN(n), ref.ma[p][i], "priceMa");
      check(m.getPriceEmaN(n), ref.ema[p][i], "priceEma");
      check(m.getVolumeMaN(n), ref.volumeMa[p][i], "volumeMa");
    }
    ASSERT_EQ(m.boll() != nullptr, ref.boll[i].has_value()) << i;
    if (m.boll()) {
      expectNear(m.boll()->mid, ref.boll[i]->mid, "boll.mid", i);
      expectNear(m.boll()->upper, ref.boll[i]->upper, "boll.upper", i);
      expectNear(m.boll()->lower, ref.boll[i]->lower, "boll.lower", i);
    }
    ASSERT_TRUE(m.macd());
    expectNear(m.macd()->diff, ref.macd[i]->diff, "macd.diff", i);
    expectNear(m.macd()->dea, ref.macd[i]->dea, "macd.dea", i);
    expectNear(m.macd()->macd, ref.macd[i]->macd, "macd.macd", i);
    expectNear(m.macd()->ema12, ref.macd[i]->ema12, "macd.ema12", i);
    expectNear(m.macd()->ema26, ref.macd[i]->ema26, "macd.ema26", i);
    ASSERT_TRUE(m.kdj());
    expectNear(m.kdj()->k, ref.kdj[i]->k, "kdj.k", i);
    expectNear(m.kdj()->d, ref.kdj[i]->d, "kdj.d", i);
    expectNear(m.kdj()->j, ref.kdj[i]->j, "kdj.j", i);
    ASSERT_TRUE(m.rsi());
    expectNear(m.rsi()->rsi1, ref.rsi[i]->value[0], "rsi1", i);
    expectNear(m.rsi()->rsi2, ref.rsi[i]->value[1], "rsi2", i);
    expectNear(m.rsi()->rsi3, ref.rsi[i]->value[2], "rsi3", i);
    for (std::size_t k = 0; k < 3; ++k) {
      expectNear(m.rsi()->averageGain[k], ref.rsi[i]->gain[k], "rsi gain", i);
      expectNear(m.rsi()->averageAbsolute[k], ref.rsi[i]->absolute[k], "rsi absolute", i);
    }
    ASSERT_TRUE(m.wr());
    expectNear(m.wr()->value, *ref.wr[i], "wr", i);
    ASSERT_TRUE(m.obv());
    expectNear(m.obv()->value, *ref.obv[i], "obv", i);
    ASSERT_EQ(m.sar() != nullptr, ref.sar[i].has_value()) << i;
    if (m.sar()) {
      EXPECT_EQ(m.sar()->isGain, ref.sar[i]->isGain) << i;
      EXPECT_EQ(m.sar()->isInvert, ref.sar[i]->isInvert) << i;
      expectNear(m.sar()->sar, ref.sar[i]->sar, "sar", i);
      expectNear(m.sar()->extreme, ref.sar[i]->extreme, "sar.extreme", i);
      expectNear(m.sar()->af, ref.sar[i]->af, "sar.af", i);
      EXPECT_LE(m.sar()->af, 0.2 + 1e-12);
    }
    ASSERT_TRUE(m.dmi());
    const auto& d = *ref.dmi[i];
    expectNear(m.dmi()->tr, d.tr, "dmi.tr", i);
    expectNear(m.dmi()->pdi, d.pdi, "dmi.pdi", i);
    expectNear(m.dmi()->mdi, d.mdi, "dmi.mdi", i);
    expectNear(m.dmi()->adx, d.adx, "dmi.adx", i);
    expectNear(m.dmi()->adxr, d.adxr, "dmi.adxr", i);
    expectNear(m.dmi()->plusDM, d.plusDM, "dmi.plusDM", i);
    expectNear(m.dmi()->minusDM, d.minusDM, "dmi.minusDM", i);
    expectNear(m.dmi()->dx, d.dx, "dmi.dx", i);
    if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) return;
  }
}

TEST(IndicatorFormulasTest, FirstBarsSeedOrGiveNothing) {
  SeriesMaker maker(7);
  const auto raws = maker.bars(0, 25);
  const auto models = computeAll(raws);
  // MA 5 from the fifth bar, BOLL from the twentieth, SAR from the fourth.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(models[static_cast<std::size_t>(i)].getPriceMaN(5), nullptr) << i;
  double five = 0;
  for (int i = 0; i < 5; ++i) five += raws[static_cast<std::size_t>(i)].close;
  ASSERT_TRUE(models[4].getPriceMaN(5));
  EXPECT_DOUBLE_EQ(models[4].getPriceMaN(5)->value, five / 5);
  for (int i = 0; i < 19; ++i) EXPECT_EQ(models[static_cast<std::size_t>(i)].boll(), nullptr) << i;
  EXPECT_TRUE(models[19].boll());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(models[static_cast<std::size_t>(i)].sar(), nullptr) << i;
  ASSERT_TRUE(models[3].sar());
  EXPECT_TRUE(models[3].sar()->isInvert);
  EXPECT_DOUBLE_EQ(models[3].sar()->af, 0.02);
  // MACD seeds on the close: DIF, DEA and bar 0.
  const MACD* macd = models[0].macd();
  ASSERT_TRUE(macd);
  EXPECT_EQ(macd->diff, 0);
  EXPECT_EQ(macd->dea, 0);
  EXPECT_EQ(macd->macd, 0);
  EXPECT_EQ(macd->ema12, raws[0].close);
  EXPECT_EQ(macd->ema26, raws[0].close);
  // EMA equals the close on the first bar.
  EXPECT_EQ(models[0].getPriceEmaN(10)->value, raws[0].close);
  // ADX and ADXR only from the sixth bar; ADXR needs an ADX five bars back.
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(std::isnan(models[static_cast<std::size_t>(i)].dmi()->adx)) << i;
    EXPECT_TRUE(std::isnan(models[static_cast<std::size_t>(i)].dmi()->adxr)) << i;
  }
  EXPECT_FALSE(std::isnan(models[5].dmi()->adx));
  EXPECT_TRUE(std::isnan(models[5].dmi()->adxr));
  EXPECT_FALSE(std::isnan(models[10].dmi()->adxr));
}

TEST(IndicatorFormulasTest, NaNInTheWindowGivesUp) {
  SeriesMaker maker(11);
  auto raws = maker.bars(0, 30);
  raws[10].close = qorvi::kline::kNaN;
  const auto models = computeAll(raws, {IndicatorType::boll, IndicatorType::ma, IndicatorType::ema,
                                        IndicatorType::macd, IndicatorType::obv});
  // Every BOLL window that holds bar 10 has no value; the next one has.
  for (std::size_t i = 19; i < 30; ++i) EXPECT_EQ(models[i].boll() != nullptr, i >= 30) << i;
  for (std::size_t i = 10; i < 15; ++i) EXPECT_EQ(models[i].getPriceMaN(5), nullptr) << i;
  EXPECT_TRUE(models[15].getPriceMaN(5));
  // Averages carried from bar to bar stay lost after the gap.
  EXPECT_EQ(models[10].getPriceEmaN(5), nullptr);
  EXPECT_EQ(models[11].getPriceEmaN(5), nullptr);
  EXPECT_EQ(models[10].macd(), nullptr);
  EXPECT_EQ(models[29].macd(), nullptr);
  EXPECT_EQ(models[11].obv(), nullptr);
}

TEST(IndicatorFormulasTest, FlatWindowsAndZeroDivisions) {
  // KDJ: a first bar with high = low gives 0, 0, 0; a flat window gives rsv 0.
  // RSI: an unchanged close gives 0/0 but the value stays valid through its
  // averages. OBV carries over an unchanged close.
  const std::vector<RawModel> flat{rawOf(0, 10, 10, 10), rawOf(1, 10, 10, 10), rawOf(2, 10, 10, 10)};
  const auto models = computeAll(flat);
  const KDJ* k0 = models[0].kdj();
  ASSERT_TRUE(k0);
  EXPECT_EQ(k0->k, 0);
  EXPECT_EQ(k0->d, 0);
  EXPECT_EQ(k0->j, 0);
  EXPECT_EQ(models[1].kdj()->k, 0);
  const RSI* rsi = models[1].rsi();
  ASSERT_TRUE(rsi);
  EXPECT_TRUE(std::isnan(rsi->rsi1) && std::isnan(rsi->rsi2) && std::isnan(rsi->rsi3));
  EXPECT_TRUE(rsi->valid());
  // The next bar still has an RSI: it builds on the averages.
  EXPECT_TRUE(models[2].rsi());
  EXPECT_EQ(models[2].obv()->value, 0);
  EXPECT_EQ(models[0].wr()->value, 0);
}

TEST(IndicatorFormulasTest, WilliamsAtTheWindowsEnds) {
  const std::vector<RawModel> atHigh{rawOf(0, 10, 12, 8), rawOf(1, 12, 12, 9)};
  EXPECT_EQ(computeAll(atHigh)[1].wr()->value, 0);
  const std::vector<RawModel> atLow{rawOf(0, 10, 12, 8), rawOf(1, 8, 11, 8)};
  EXPECT_EQ(computeAll(atLow)[1].wr()->value, -100);
}

TEST(IndicatorFormulasTest, EqualUpAndDownMovesCountAsDown) {
  // Up 2 and down 2: plus DM 0, minus DM the down move.
  const std::vector<RawModel> bars{rawOf(0, 10, 11, 9), rawOf(1, 10, 13, 7)};
  const auto models = computeAll(bars);
  const DMI* dmi = models[1].dmi();
  ASSERT_TRUE(dmi);
  EXPECT_EQ(dmi->plusDM, 0);
  EXPECT_EQ(dmi->minusDM, 2);
}

TEST(IndicatorFormulasTest, ObvFollowsTheCloseDirection) {
  const std::vector<RawModel> bars{rawOf(0, 10, 11, 9, 100), rawOf(1, 11, 12, 9, 50), rawOf(2, 9, 12, 8, 30),
                                   rawOf(3, 9, 10, 8, 70)};
  const auto models = computeAll(bars);
  EXPECT_EQ(models[0].obv()->value, 0);
  EXPECT_EQ(models[1].obv()->value, 50);
  EXPECT_EQ(models[2].obv()->value, 20);
  EXPECT_EQ(models[3].obv()->value, 20);
}

TEST(IndicatorFormulasTest, SarAccelerationNeverPassesItsCap) {
  // A long steady rise: the extreme moves every bar, the factor climbs by
  // 0.02 and stops at 0.2.
  std::vector<RawModel> bars;
  for (int i = 0; i < 40; ++i) bars.push_back(rawOf(i, 10 + i, 10.5 + i, 9.5 + i));
  const auto models = computeAll(bars, {IndicatorType::sar});
  double highest = 0;
  for (const auto& m : models) {
    if (m.sar()) highest = std::max(highest, m.sar()->af);
  }
  EXPECT_DOUBLE_EQ(highest, 0.2);
  EXPECT_FALSE(models.back().sar()->isInvert);
  EXPECT_TRUE(models.back().sar()->isGain);
}

}  // namespace
