// Bars, sessions and painters for the K-line engine's tests: candles on
// trading days, one-day and five-day time-sharing sessions per market, the
// desktop themes, and a frame painted into an image or onto the recording
// device.
#pragma once

#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"
#include "app/module/utils/kline_chart/component/renderer/render_cache.h"
#include "app/module/utils/kline_chart/component/renderer/stock_main_renderer.h"
#include "app/module/utils/kline_chart/component/setting/kline_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"
#include "recording_paint_device.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>

namespace qorvi::kline::testing {

inline KLineTheme lightTheme(bool reverse = false) {
  theme::CustomColor palette = theme::PcLightTheme::palette();
  palette.reverse = reverse;
  return KLineThemeExtension::fromPalette(palette);
}

inline KLineTheme darkTheme(bool reverse = false) {
  theme::CustomColor palette = theme::PcDarkTheme::palette();
  palette.reverse = reverse;
  return KLineThemeExtension::fromPalette(palette);
}

inline std::shared_ptr<const KlineList> listOf(std::vector<KlineVO> bars) {
  auto list = std::make_shared<KlineList>();
  for (KlineVO& b : bars) list->push_back(std::make_shared<const KlineVO>(std::move(b)));
  return list;
}

inline KlineVO candle(QDate day, double open, double high, double low, double close, double preClose = kNaN,
                      double volume = 1000, double amount = 10000) {
  return KlineVO(klineTime(day, QTime(0, 0)), high, low, open, close, preClose, volume, amount);
}

// `n` trading days (weekdays) from `start`, prices on a slow wave.
inline std::vector<KlineVO> dailyCandles(int n, QDate start, double base = 100) {
  std::vector<KlineVO> out;
  QDate day = start;
  double previous = base;
  for (int i = 0; i < n; ++i) {
    while (day.dayOfWeek() > 5) day = day.addDays(1);
    const double close = base + 10 * std::sin(i * 0.15) + (i % 7) * 0.3;
    const double open = previous + ((i % 3) - 1) * 0.4;
    out.push_back(candle(day, open, std::max(open, close) + 1, std::min(open, close) - 1, close, previous,
                         1.0e6 + (i % 11) * 1.2e5, 1.0e8 + i * 1.0e6));
    previous = close;
    day = day.addDays(1);
  }
  return out;
}

// Minute points of one session day from `open` to `close` (inclusive).
inline void appendSession(std::vector<KlineVO>& out, QDate day, QTime open, QTime close, double& price,
                          double preClose) {
  for (QTime t = open; t <= close && t.isValid(); t = t.addSecs(60)) {
    const int k = int(out.size());
    price += std::sin(k * 0.05) * 0.02;
    out.push_back(KlineVO::fromTrend(klineTime(day, t), price, price - preClose, (price - preClose) / preClose * 100,
                                     price - 0.01, 1000 + k % 17 * 100, (1000 + k % 17 * 100) * price, preClose));
    if (t == QTime(23, 59)) break;
  }
}

// The minute points of one full day of a market's regular session (US: with
// the pre-market and after-hours sessions when `allPhases`).
inline std::vector<KlineVO> oneDay(KlineMarket market, QDate day, double preClose = 10, bool allPhases = false,
                                   bool halfDay = false) {
  std::vector<KlineVO> out;
  double price = preClose;
  switch (market) {
    case KlineMarket::hk:
      appendSession(out, day, QTime(9, 30), QTime(12, 0), price, preClose);
      if (!halfDay) appendSession(out, day, QTime(13, 1), QTime(16, 0), price, preClose);
      break;
    case KlineMarket::sh:
    case KlineMarket::sz:
      appendSession(out, day, QTime(9, 30), QTime(11, 30), price, preClose);
      appendSession(out, day, QTime(13, 1), QTime(15, 0), price, preClose);
      break;
    case KlineMarket::us:
      if (allPhases) appendSession(out, day, QTime(4, 1), QTime(9, 29), price, preClose);
      appendSession(out, day, QTime(9, 30), halfDay ? QTime(13, 0) : QTime(16, 0), price, preClose);
      if (allPhases) appendSession(out, day, halfDay ? QTime(13, 1) : QTime(16, 1), QTime(20, 0), price, preClose);
      break;
  }
  return out;
}

inline StockCandlePainter::Inputs inputsFor(KlineBarsPtr data, KlineType type,
                                            const KLineTheme& theme = lightTheme()) {
  StockCandlePainter::Inputs in;
  in.klineData = std::move(data);
  in.startIndex = 0;
  in.endIndex = -1;
  in.klineType = type;
  in.theme = theme;
  return in;
}

inline StockCandlePainter::Inputs inputsFor(std::shared_ptr<const KlineList> data, KlineType type,
                                            const KLineTheme& theme = lightTheme()) {
  return inputsFor(std::make_shared<const KlineBars>(std::move(data)), type, theme);
}

struct PaintedImage {
  QImage image;
  [[nodiscard]] QColor at(double x, double y) const {
    return image.pixelColor(int(std::floor(x * image.devicePixelRatio())), int(std::floor(y * image.devicePixelRatio())));
  }
};

inline PaintedImage paintImage(StockCandlePainter& painter, QSize size, double dpr = 1) {
  PaintedImage out{QImage(QSize(int(size.width() * dpr), int(size.height() * dpr)), QImage::Format_ARGB32_Premultiplied)};
  out.image.setDevicePixelRatio(dpr);
  out.image.fill(Qt::white);
  QPainter p(&out.image);
  painter.paint(p, QSizeF(size));
  return out;
}

inline PaintedImage paintImage(StockCandlePainter::Inputs in, QSize size, double dpr = 1) {
  StockCandlePainter painter(std::move(in));
  return paintImage(painter, size, dpr);
}

// What a frame drew, read back from the recording device.
struct Recorded {
  std::vector<DrawnText> texts;
  std::vector<DrawnLine> lines;
  std::vector<DrawnShape> shapes;
  std::vector<RecordingEngine::Polyline> polylines;
  std::vector<QPainterPath> paths;
  bool nonFinite = false;

  [[nodiscard]] std::vector<DrawnText> textsOf(const QString& text) const {
    std::vector<DrawnText> out;
    for (const DrawnText& t : texts) {
      if (t.text == text) out.push_back(t);
    }
    return out;
  }
  [[nodiscard]] std::optional<DrawnText> firstText(const QString& text) const {
    const auto all = textsOf(text);
    return all.empty() ? std::nullopt : std::optional<DrawnText>(all.front());
  }
  [[nodiscard]] bool hasText(const QString& text) const { return firstText(text).has_value(); }
  // Every text drawn with its baseline between y0 and y1, joined in drawing order.
  [[nodiscard]] QString joined(double y0, double y1) const {
    QString out;
    for (const DrawnText& t : textsBetween(y0, y1)) out += t.text;
    return out;
  }
  // Texts whose baseline lies between y0 and y1, in drawing order.
  [[nodiscard]] std::vector<DrawnText> textsBetween(double y0, double y1) const {
    std::vector<DrawnText> out;
    for (const DrawnText& t : texts) {
      if (t.origin.y() >= y0 && t.origin.y() <= y1) out.push_back(t);
    }
    return out;
  }
};

inline Recorded record(StockCandlePainter& painter, QSize size) {
  RecordingDevice device(size.width(), size.height());
  {
    QPainter p(&device);
    painter.paint(p, QSizeF(size));
  }
  RecordingEngine& e = device.engine();
  return {e.texts, e.lines, e.shapes, e.polylines, e.paths, e.nonFinite};
}

inline Recorded record(StockCandlePainter::Inputs in, QSize size) {
  StockCandlePainter painter(std::move(in));
  return record(painter, size);
}

}  // namespace qorvi::kline::testing
