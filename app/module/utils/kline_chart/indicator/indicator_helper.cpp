#include "app/module/utils/kline_chart/indicator/indicator_helper.h"

namespace qorvi::kline::indicator {

RawModel IndicatorHelper::toRaw(const KlineVO& bar) {
  RawModel raw;
  raw.time = bar.time;
  raw.volume = bar.volume;
  raw.price = bar.price;
  if (bar.isTrendPoint) {
    raw.close = raw.low = raw.high = bar.price;
  } else {
    raw.close = bar.close;
    raw.low = bar.low;
    raw.high = bar.high;
  }
  return raw;
}

void IndicatorHelper::setIndicator(KlineVO& bar, const IndicatorValues& model) {
  PeriodValues ma;
  PeriodValues ema;
  PeriodValues volumeMa;
  for (int n : slot::kPeriods) {
    if (const auto* v = model.getPriceMaN(n)) ma.set(n, v->value);
    if (const auto* v = model.getPriceEmaN(n)) ema.set(n, v->value);
    if (const auto* v = model.getVolumeMaN(n)) volumeMa.set(n, v->value);
  }
  bar.ma = ma;
  bar.ema = ema;
  bar.volumeMa = volumeMa;
  if (const auto* v = model.kdj()) bar.kdj = kline::KDJ{v->k, v->d, v->j};
  if (const auto* v = model.sar()) bar.sar = kline::SAR{v->sar, v->isGain, v->isInvert};
  if (const auto* v = model.boll()) bar.boll = kline::BOLL{v->mid, v->upper, v->lower};
  if (const auto* v = model.macd()) bar.macd = kline::MACD{v->diff, v->dea, v->macd, 0, 0, 0, 0};
  if (const auto* v = model.rsi()) bar.rsi = kline::RSI{v->rsi1, v->rsi2, v->rsi3};
  if (const auto* v = model.dmi()) bar.dmi = kline::DMI{v->pdi, v->mdi, v->adx, v->adxr};
  if (const auto* v = model.wr()) bar.wr = kline::WR{v->value};
  if (const auto* v = model.obv()) bar.obv = kline::OBV{v->value};
}

}  // namespace qorvi::kline::indicator
