// The computed value of one indicator on one bar. Numbers are NaN where the
// computation had none; each kind says by `valid` whether it is usable.
#pragma once

#include "app/module/utils/kline_chart/model/kline_vo.h"

#include <QString>
#include <array>
#include <cmath>
#include <optional>

namespace qorvi::kline::indicator {

// Base of every value. Whether a value was made by the computation under way
// (fresh) or is settled is kept by the node that holds it, one bit per slot
// (`IndicatorValues::isFreshAt`, `coldAll`): a flag in each value would pad
// every slot of every node by a word.
struct Indicator {};

struct PriceMA : Indicator {
  double value = kNaN;
  [[nodiscard]] bool valid() const { return !std::isnan(value); }
};

struct PriceEMA : Indicator {
  double value = kNaN;
  [[nodiscard]] bool valid() const { return !std::isnan(value); }
};

struct VolumeMA : Indicator {
  double value = kNaN;
  [[nodiscard]] bool valid() const { return !std::isnan(value); }
};

// Only a band with all three lines is usable.
struct BOLL : Indicator {
  double mid = kNaN;
  double upper = kNaN;
  double lower = kNaN;
  [[nodiscard]] bool valid() const { return !std::isnan(mid) && !std::isnan(upper) && !std::isnan(lower); }
};

struct SAR : Indicator {
  bool isGain = false;
  bool isInvert = false;
  double sar = kNaN;
  double extreme = kNaN;
  // Acceleration factor.
  double af = kNaN;
  // The highest high and lowest low of the run this bar belongs to, itself
  // included: the next bar of the run extends them instead of walking back
  // to the last reversal.
  double runHigh = kNaN;
  double runLow = kNaN;
  [[nodiscard]] bool valid() const { return !std::isnan(sar) || !std::isnan(extreme) || !std::isnan(af); }
};

struct MACD : Indicator {
  double diff = kNaN;
  double dea = kNaN;
  double macd = kNaN;
  double ema12 = kNaN;
  double ema26 = kNaN;
  [[nodiscard]] bool valid() const {
    return !std::isnan(diff) || !std::isnan(dea) || !std::isnan(macd) || !std::isnan(ema12) || !std::isnan(ema26);
  }
};

struct KDJ : Indicator {
  double k = kNaN;
  double d = kNaN;
  double j = kNaN;
  [[nodiscard]] bool valid() const { return !std::isnan(k) || !std::isnan(d) || !std::isnan(j); }
  // "k: …, d: …, j: …".
  [[nodiscard]] QString toString() const;
};

// Over 6, 12 and 24 bars. The running averages are what the next bar builds
// on, so a value whose three results are 0/0 is still usable through them.
struct RSI : Indicator {
  static constexpr std::array<int, 3> kPeriods{6, 12, 24};

  double rsi1 = kNaN;
  double rsi2 = kNaN;
  double rsi3 = kNaN;
  // By position in kPeriods; meaningful only with hasAverages.
  std::array<double, 3> averageGain{kNaN, kNaN, kNaN};
  std::array<double, 3> averageAbsolute{kNaN, kNaN, kNaN};
  bool hasAverages = false;

  [[nodiscard]] std::optional<double> averageGainOf(int period) const;
  [[nodiscard]] std::optional<double> averageAbsoluteOf(int period) const;
  [[nodiscard]] bool valid() const {
    return !std::isnan(rsi1) || !std::isnan(rsi2) || !std::isnan(rsi3) || hasAverages;
  }
};

struct DMI : Indicator {
  double tr = kNaN;
  double pdi = kNaN;
  double mdi = kNaN;
  double adx = kNaN;
  double adxr = kNaN;
  double plusDM = kNaN;
  double minusDM = kNaN;
  double dx = kNaN;
  [[nodiscard]] bool valid() const {
    return !std::isnan(tr) || !std::isnan(pdi) || !std::isnan(mdi) || !std::isnan(adx) || !std::isnan(adxr) ||
           !std::isnan(plusDM) || !std::isnan(minusDM) || !std::isnan(dx);
  }
};

// Williams %R, from -100 to 0.
struct WR : Indicator {
  double value = kNaN;
  [[nodiscard]] bool valid() const { return !std::isnan(value); }
};

struct OBV : Indicator {
  double value = kNaN;
  [[nodiscard]] bool valid() const { return !std::isnan(value); }
};

// A missing value and an unusable one count alike.
template <class T>
[[nodiscard]] bool invalid(const T* value) {
  return value == nullptr || !value->valid();
}

}  // namespace qorvi::kline::indicator
