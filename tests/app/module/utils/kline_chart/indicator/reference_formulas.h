// Each indicator written out directly over plain arrays of one whole series,
// from the first bar: what the worker's per-bar computation must reproduce.
// The benchmark runs the same loops as its baseline.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

namespace reference {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr std::array<int, 6> kPeriods{5, 10, 20, 30, 60, 120};

struct Series {
  std::vector<double> close, high, low, volume;
  [[nodiscard]] std::size_t size() const { return close.size(); }
};

struct Boll { double mid, upper, lower; };
struct Macd { double diff, dea, macd, ema12, ema26; };
struct Kdj { double k, d, j; };
struct Rsi { std::array<double, 3> value, gain, absolute; };
struct Sar { bool isGain, isInvert; double sar, extreme, af; };
struct Dmi { double tr, pdi, mdi, adx, adxr, plusDM, minusDM, dx; };

struct Results {
  std::array<std::vector<std::optional<double>>, 6> ma, ema, volumeMa;
  std::vector<std::optional<Boll>> boll;
  std::vector<std::optional<Macd>> macd;
  std::vector<std::optional<Kdj>> kdj;
  std::vector<std::optional<Rsi>> rsi;
  std::vector<std::optional<double>> wr, obv;
  std::vector<std::optional<Sar>> sar;
  std::vector<std::optional<Dmi>> dmi;
};

inline double mean(const std::vector<double>& v, std::size_t from, std::size_t to) {
  double s = 0;
  for (std::size_t k = from; k <= to; ++k) s += v[k];
  return s / static_cast<double>(to - from + 1);
}

inline Results compute(const Series& s) {
  const std::size_t n = s.size();
  Results r;
  for (std::size_t p = 0; p < 6; ++p) {
    const std::size_t period = static_cast<std::size_t>(kPeriods[p]);
    r.ma[p].resize(n);
    r.ema[p].resize(n);
    r.volumeMa[p].resize(n);
    double ema = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (i + 1 >= period) {
        r.ma[p][i] = mean(s.close, i + 1 - period, i);
        r.volumeMa[p][i] = mean(s.volume, i + 1 - period, i);
      }
      ema = i == 0 ? s.close[0] : (2 * s.close[i] + (kPeriods[p] - 1) * ema) / (kPeriods[p] + 1);
      r.ema[p][i] = ema;
    }
  }
  r.boll.resize(n);
  for (std::size_t i = 19; i < n; ++i) {
    const double mid = mean(s.close, i - 19, i);
    double var = 0;
    for (std::size_t k = i - 19; k <= i; ++k) var += (s.close[k] - mid) * (s.close[k] - mid);
    const double sd = std::sqrt(var / 20);
    r.boll[i] = Boll{mid, mid + 2 * sd, mid - 2 * sd};
  }
  r.macd.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    Macd m{};
    double prevDea = 0;
    if (i == 0) {
      m.ema12 = m.ema26 = s.close[0];
    } else {
      const Macd& p = *r.macd[i - 1];
      m.ema12 = p.ema12 * 11 / 13 + 2 * s.close[i] / 13;
      m.ema26 = p.ema26 * 25 / 27 + 2 * s.close[i] / 27;
      prevDea = p.dea;
    }
    m.diff = m.ema12 - m.ema26;
    m.dea = (8 * prevDea + 2 * m.diff) / 10;
    m.macd = 2 * (m.diff - m.dea);
    r.macd[i] = m;
  }
  r.kdj.resize(n);
  r.wr.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t kFrom = i >= 8 ? i - 8 : 0;
    const double hh = *std::max_element(s.high.begin() + static_cast<long>(kFrom), s.high.begin() + static_cast<long>(i) + 1);
    const double ll = *std::min_element(s.low.begin() + static_cast<long>(kFrom), s.low.begin() + static_cast<long>(i) + 1);
    const double rsv = hh == ll ? 0 : (s.close[i] - ll) * 100 / (hh - ll);
    if (i == 0) {
      r.kdj[i] = Kdj{rsv, rsv, rsv};
    } else {
      const Kdj& p = *r.kdj[i - 1];
      const double k = (rsv + 2 * p.k) / 3;
      const double d = (2 * p.d + k) / 3;
      r.kdj[i] = Kdj{k, d, 3 * k - 2 * d};
    }
    const std::size_t wFrom = i >= 13 ? i - 13 : 0;
    const double wh = *std::max_element(s.high.begin() + static_cast<long>(wFrom), s.high.begin() + static_cast<long>(i) + 1);
    const double wl = *std::min_element(s.low.begin() + static_cast<long>(wFrom), s.low.begin() + static_cast<long>(i) + 1);
    r.wr[i] = wh == wl ? 0 : (wh - s.close[i]) * -100 / (wh - wl);
  }
  r.rsi.resize(n);
  r.obv.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (i == 0) {
      r.rsi[i] = Rsi{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
      r.obv[i] = 0;
      continue;
    }
    const double change = s.close[i] - s.close[i - 1];
    const Rsi& p = *r.rsi[i - 1];
    Rsi v{};
    const std::array<double, 3> periods{6, 12, 24};
    for (std::size_t k = 0; k < 3; ++k) {
      v.gain[k] = ((change > 0 ? change : 0) + (periods[k] - 1) * p.gain[k]) / periods[k];
      v.absolute[k] = (std::abs(change) + (periods[k] - 1) * p.absolute[k]) / periods[k];
      v.value[k] = v.gain[k] / v.absolute[k] * 100;
    }
    r.rsi[i] = v;
    const double po = *r.obv[i - 1];
    r.obv[i] = change > 0 ? po + s.volume[i] : change < 0 ? po - s.volume[i] : po;
  }
  r.sar.resize(n);
  for (std::size_t i = 3; i < n; ++i) {
    Sar v{};
    if (!r.sar[i - 1]) {
      const double hh = std::max({s.high[i], s.high[i - 1], s.high[i - 2], s.high[i - 3]});
      const double ll = std::min({s.low[i], s.low[i - 1], s.low[i - 2], s.low[i - 3]});
      v.isGain = s.close[i - 1] < s.low[i];
      v.sar = v.isGain ? ll : hh;
      v.extreme = v.isGain ? hh : ll;
      v.af = 0.02;
      v.isInvert = true;
    } else {
      const Sar& p = *r.sar[i - 1];
      double ph = s.high[i], pl = s.low[i];
      for (std::size_t j = i - 1; r.sar[j] && !r.sar[j]->isInvert; --j) {
        ph = std::max(ph, s.high[j]);
        pl = std::min(pl, s.low[j]);
        if (j == 0) break;
      }
      v.sar = p.sar + (p.extreme - p.sar) * p.af;
      v.isGain = p.isGain ? s.low[i] >= v.sar : s.high[i] > v.sar;
      v.isInvert = v.isGain != p.isGain;
      if (v.isInvert) v.sar = v.isGain ? pl : ph;
      v.extreme = v.isGain ? ph : pl;
      v.af = v.isInvert ? 0.02 : v.extreme != p.extreme ? std::min(p.af + 0.02, 0.2) : p.af;
    }
    r.sar[i] = v;
  }
  r.dmi.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    Dmi v{};
    v.adx = v.adxr = kNaN;
    if (i == 0) {
      v.tr = s.high[0] - s.low[0];
      r.dmi[i] = v;
      continue;
    }
    v.tr = std::max({std::abs(s.high[i] - s.low[i]), std::abs(s.high[i] - s.close[i - 1]),
                     std::abs(s.low[i] - s.close[i - 1])});
    const double up = s.high[i] - s.high[i - 1];
    const double down = s.low[i - 1] - s.low[i];
    v.plusDM = up > 0 && up > down ? up : 0;
    v.minusDM = down > 0 && down > v.plusDM ? down : 0;
    const std::size_t from = i >= 13 ? i - 13 : 0;
    double tr = v.tr, pdm = v.plusDM, mdm = v.minusDM;
    for (std::size_t k = from; k < i; ++k) {
      tr += r.dmi[k]->tr;
      pdm += r.dmi[k]->plusDM;
      mdm += r.dmi[k]->minusDM;
    }
    const double count = static_cast<double>(i - from + 1);
    const double atr = tr / count;
    v.pdi = atr != 0 ? pdm / count * 100 / atr : 0;
    v.mdi = atr != 0 ? mdm / count * 100 / atr : 0;
    v.dx = v.pdi + v.mdi != 0 ? std::abs(v.mdi - v.pdi) / (v.mdi + v.pdi) * 100 : 0;
    if (i >= 5) {
      double dx = v.dx;
      for (std::size_t k = i - 5; k < i; ++k) dx += r.dmi[k]->dx;
      v.adx = dx / 6;
      const double fifth = r.dmi[i - 5]->adx;
      v.adxr = std::isnan(fifth) ? kNaN : (v.adx + fifth) / 2;
    }
    r.dmi[i] = v;
  }
  return r;
}

}  // namespace reference
