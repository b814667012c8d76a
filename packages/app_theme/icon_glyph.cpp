#include "app_theme/icon_glyph.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <QtMath>
#include <initializer_list>
#include <optional>
#include <unordered_map>

namespace qorvi::theme {

namespace {

bool fontHas(const QString& family, char32_t codePoint) {
  // Asked on every paint: the answers are kept. Fonts are installed at start-up,
  // before anything paints.
  static QHash<QString, QHash<char32_t, bool>> known;
  auto& glyphs = known[family];
  if (auto it = glyphs.constFind(codePoint); it != glyphs.constEnd()) return *it;
  bool has = false;
  if (QFontDatabase::hasFamily(family)) {
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);  // a fallback face must not answer for it
    has = QFontMetricsF(font).inFontUcs4(uint(codePoint));
  }
  glyphs.insert(codePoint, has);
  return has;
}

// One stroke through `points`, in order.
void addPolyline(QPainterPath& path, std::initializer_list<QPointF> points) {
  auto it = points.begin();
  path.moveTo(*it);
  for (++it; it != points.end(); ++it) path.lineTo(*it);
}

// Strokes in a 1 x 1 box; round ends.
std::optional<QPainterPath> standIn(char32_t codePoint) {
  QPainterPath p;
  switch (codePoint) {
    case glyph::back:
      addPolyline(p, {{0.65, 0.15}, {0.3, 0.5}, {0.65, 0.85}});
      return p;
    case glyph::forward:
      addPolyline(p, {{0.35, 0.15}, {0.7, 0.5}, {0.35, 0.85}});
      return p;
    case glyph::expand:
      addPolyline(p, {{0.15, 0.35}, {0.5, 0.7}, {0.85, 0.35}});
      return p;
    case glyph::collapse:
      addPolyline(p, {{0.15, 0.65}, {0.5, 0.3}, {0.85, 0.65}});
      return p;
    case glyph::tick:
    case glyph::completed:
      addPolyline(p, {{0.15, 0.52}, {0.4, 0.77}, {0.87, 0.27}});
      return p;
    case glyph::close:
    case glyph::failed:
      addPolyline(p, {{0.2, 0.2}, {0.8, 0.8}});
      addPolyline(p, {{0.8, 0.2}, {0.2, 0.8}});
      return p;
    case glyph::pullDown:
      addPolyline(p, {{0.5, 0.1}, {0.5, 0.88}});
      addPolyline(p, {{0.2, 0.58}, {0.5, 0.88}, {0.8, 0.58}});
      return p;
    case glyph::pullUp:
      addPolyline(p, {{0.5, 0.9}, {0.5, 0.12}});
      addPolyline(p, {{0.2, 0.42}, {0.5, 0.12}, {0.8, 0.42}});
      return p;
    case glyph::refresh:
    case glyph::tradeRefresh: {
      // Three quarters of a circle with a head at its open end.
      p.arcMoveTo(QRectF(0.12, 0.12, 0.76, 0.76), 90);
      p.arcTo(QRectF(0.12, 0.12, 0.76, 0.76), 90, 270);
      addPolyline(p, {{0.5, 0.12}, {0.68, 0.0}});
      addPolyline(p, {{0.5, 0.12}, {0.66, 0.27}});
      return p;
    }
    case glyph::sortUp:
      addPolyline(p, {{0.1, 0.8}, {0.5, 0.2}, {0.9, 0.8}, {0.1, 0.8}});
      return p;
    case glyph::sortDown:
      addPolyline(p, {{0.1, 0.2}, {0.9, 0.2}, {0.5, 0.8}, {0.1, 0.2}});
      return p;
    case glyph::loadMore:
      // A circle with a downward arrow in it.
      p.addEllipse(QRectF(0.08, 0.08, 0.84, 0.84));
      addPolyline(p, {{0.5, 0.28}, {0.5, 0.7}});
      addPolyline(p, {{0.32, 0.53}, {0.5, 0.71}, {0.68, 0.53}});
      return p;
    case glyph::watchlistMark:
      // A five-pointed star.
      addPolyline(p, {{0.5, 0.05}, {0.62, 0.38}, {0.97, 0.38}, {0.69, 0.59}, {0.79, 0.93}, {0.5, 0.73}, {0.21, 0.93},
                      {0.31, 0.59}, {0.03, 0.38}, {0.38, 0.38}, {0.5, 0.05}});
      return p;
    case glyph::watchlistAdd:
      // The star's outline with a plus at its lower right, so it tells apart
      // from the followed mark.
      addPolyline(p, {{0.45, 0.05}, {0.56, 0.36}, {0.88, 0.36}, {0.62, 0.55}, {0.66, 0.68}});
      addPolyline(p, {{0.5, 0.7}, {0.19, 0.9}, {0.28, 0.55}, {0.02, 0.36}, {0.34, 0.36}, {0.45, 0.05}});
      addPolyline(p, {{0.8, 0.66}, {0.8, 0.98}});
      addPolyline(p, {{0.64, 0.82}, {0.96, 0.82}});
      return p;
    case glyph::prospectus:
      // A page with a folded corner and three lines of text.
      addPolyline(p, {{0.2, 0.05}, {0.62, 0.05}, {0.82, 0.25}, {0.82, 0.95}, {0.2, 0.95}, {0.2, 0.05}});
      addPolyline(p, {{0.62, 0.05}, {0.62, 0.25}, {0.82, 0.25}});
      addPolyline(p, {{0.33, 0.45}, {0.69, 0.45}});
      addPolyline(p, {{0.33, 0.62}, {0.69, 0.62}});
      addPolyline(p, {{0.33, 0.79}, {0.55, 0.79}});
      return p;
    case glyph::agreed:
    case glyph::notAgreed:
      p.addEllipse(QRectF(0.1, 0.1, 0.8, 0.8));
      if (codePoint == glyph::agreed) addPolyline(p, {{0.3, 0.52}, {0.45, 0.66}, {0.72, 0.37}});
      return p;
    case glyph::legendBar:
      p.addRect(QRectF(0.2, 0.2, 0.6, 0.6));
      return p;
    case glyph::legendLine:
      addPolyline(p, {{0.05, 0.5}, {0.95, 0.5}});
      return p;
    case glyph::riseArrow:
      addPolyline(p, {{0.5, 0.9}, {0.5, 0.12}});
      addPolyline(p, {{0.22, 0.4}, {0.5, 0.12}, {0.78, 0.4}});
      return p;
    case glyph::fallArrow:
      addPolyline(p, {{0.5, 0.1}, {0.5, 0.88}});
      addPolyline(p, {{0.22, 0.6}, {0.5, 0.88}, {0.78, 0.6}});
      return p;
    case glyph::hkMarket:
    case glyph::usMarket:
    case glyph::hsMarket:
      // A framed tile with a bar per market: one, two or three.
      p.addRoundedRect(QRectF(0.08, 0.08, 0.84, 0.84), 0.15, 0.15);
      for (int i = 0, n = codePoint == glyph::hkMarket ? 1 : codePoint == glyph::usMarket ? 2 : 3; i < n; ++i) {
        const qreal x = 0.5 + (i - (n - 1) / 2.0) * 0.2;
        addPolyline(p, {{x, 0.3}, {x, 0.7}});
      }
      return p;
    case 0xE624:  // a security's market: Hong Kong and every market without its own
    case 0xE6B7:  // Shanghai
    case 0xE640:  // Shenzhen
      // A framed tile with one, two or three dots, so the markets tell apart.
      p.addRoundedRect(QRectF(0.05, 0.15, 0.9, 0.7), 0.15, 0.15);
      for (int i = 0, n = codePoint == 0xE624 ? 1 : codePoint == 0xE6B7 ? 2 : 3; i < n; ++i) {
        const qreal x = 0.5 + (i - (n - 1) / 2.0) * 0.22;
        p.addEllipse(QPointF(x, 0.5), 0.06, 0.06);
      }
      return p;
    case glyph::quoteLevel:
    case glyph::quoteLevel2:
      // Stacked bars: two for level 1, three for level 2.
      addPolyline(p, {{0.2, 0.8}, {0.8, 0.8}});
      addPolyline(p, {{0.2, 0.55}, {0.8, 0.55}});
      if (codePoint == glyph::quoteLevel2) addPolyline(p, {{0.2, 0.3}, {0.8, 0.3}});
      return p;
    case glyph::marginTrading:
      // A coin: a circle with a vertical stroke.
      p.addEllipse(QRectF(0.12, 0.12, 0.76, 0.76));
      addPolyline(p, {{0.5, 0.3}, {0.5, 0.7}});
      return p;
    case glyph::stockConnect:
      // Two linked rings.
      p.addEllipse(QRectF(0.06, 0.3, 0.5, 0.4));
      p.addEllipse(QRectF(0.44, 0.3, 0.5, 0.4));
      return p;
    case 0xE678:  // checked: a tick in a circle (59000)
      p.addEllipse(QRectF(0.08, 0.08, 0.84, 0.84));
      addPolyline(p, {{0.28, 0.52}, {0.44, 0.67}, {0.73, 0.36}});
      return p;
    case 0xE690:  // forward adjusted
    case 0xE68D:  // backward adjusted
    case 0xE68C:  // not adjusted
      // A rising price line; an arrow head backwards (forward adjusted) or
      // onwards (backward adjusted) along it, none when not adjusted.
      addPolyline(p, {{0.1, 0.8}, {0.4, 0.5}, {0.6, 0.62}, {0.9, 0.25}});
      if (codePoint == 0xE690) addPolyline(p, {{0.1, 0.55}, {0.1, 0.8}, {0.35, 0.8}});
      if (codePoint == 0xE68D) addPolyline(p, {{0.65, 0.25}, {0.9, 0.25}, {0.9, 0.5}});
      return p;
    case 0xE68E:  // solid candles
    case 0xE68A:  // hollow candles
      // A candle with its wicks; the solid one hatched through its body.
      p.addRect(QRectF(0.32, 0.28, 0.36, 0.44));
      addPolyline(p, {{0.5, 0.06}, {0.5, 0.28}});
      addPolyline(p, {{0.5, 0.72}, {0.5, 0.94}});
      if (codePoint == 0xE68E) {
        for (const qreal y : {0.39, 0.5, 0.61}) addPolyline(p, {{0.32, y}, {0.68, y}});
      }
      return p;
    case 0xE68B:  // OHLC bars
      // An OHLC bar: the range, the open to the left, the close to the right.
      addPolyline(p, {{0.5, 0.08}, {0.5, 0.92}});
      addPolyline(p, {{0.22, 0.62}, {0.5, 0.62}});
      addPolyline(p, {{0.5, 0.32}, {0.78, 0.32}});
      return p;
    case 0xE691:  // a line
    case 0xE68F:  // a filled area
      addPolyline(p, {{0.06, 0.7}, {0.3, 0.4}, {0.52, 0.58}, {0.94, 0.2}});
      if (codePoint == 0xE68F) addPolyline(p, {{0.94, 0.2}, {0.94, 0.9}, {0.06, 0.9}, {0.06, 0.7}});
      return p;
    case 0xE6E0:  // edit: a pencil over a line
      addPolyline(p, {{0.62, 0.14}, {0.84, 0.36}, {0.38, 0.82}, {0.14, 0.86}, {0.18, 0.62}, {0.62, 0.14}});
      addPolyline(p, {{0.54, 0.24}, {0.76, 0.46}});
      return p;
    case 0xE6DE:  // drag: three bars
      addPolyline(p, {{0.14, 0.28}, {0.86, 0.28}});
      addPolyline(p, {{0.14, 0.5}, {0.86, 0.5}});
      addPolyline(p, {{0.14, 0.72}, {0.86, 0.72}});
      return p;
    case 0xE6E5:  // delete: a bin
      addPolyline(p, {{0.12, 0.24}, {0.88, 0.24}});
      addPolyline(p, {{0.38, 0.24}, {0.38, 0.1}, {0.62, 0.1}, {0.62, 0.24}});
      addPolyline(p, {{0.22, 0.24}, {0.28, 0.9}, {0.72, 0.9}, {0.78, 0.24}});
      addPolyline(p, {{0.42, 0.42}, {0.42, 0.72}});
      addPolyline(p, {{0.58, 0.42}, {0.58, 0.72}});
      return p;
    case 0xE662:  // settings: a gear
      p.addEllipse(QRectF(0.22, 0.22, 0.56, 0.56));
      p.addEllipse(QRectF(0.4, 0.4, 0.2, 0.2));
      for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265358979 / 4;
        addPolyline(p, {{0.5 + 0.28 * std::cos(a), 0.5 + 0.28 * std::sin(a)},
                        {0.5 + 0.42 * std::cos(a), 0.5 + 0.42 * std::sin(a)}});
      }
      return p;
    case 0xE6F0:  // statement: a page with a folded corner and two lines
      addPolyline(p, {{0.2, 0.08}, {0.62, 0.08}, {0.8, 0.26}, {0.8, 0.92}, {0.2, 0.92}, {0.2, 0.08}});
      addPolyline(p, {{0.62, 0.08}, {0.62, 0.26}, {0.8, 0.26}});
      addPolyline(p, {{0.32, 0.5}, {0.68, 0.5}});
      addPolyline(p, {{0.32, 0.68}, {0.68, 0.68}});
      return p;
    case 0xE686:  // calendar: a page with two rings and a rule
      p.addRoundedRect(QRectF(0.12, 0.2, 0.76, 0.68), 0.08, 0.08);
      addPolyline(p, {{0.12, 0.42}, {0.88, 0.42}});
      addPolyline(p, {{0.34, 0.1}, {0.34, 0.28}});
      addPolyline(p, {{0.66, 0.1}, {0.66, 0.28}});
      return p;
    case 0xE679:  // fill the market price: a target (59001)
      p.addEllipse(QRectF(0.14, 0.14, 0.72, 0.72));
      p.addEllipse(QRectF(0.4, 0.4, 0.2, 0.2));
      addPolyline(p, {{0.5, 0.02}, {0.5, 0.2}});
      addPolyline(p, {{0.5, 0.8}, {0.5, 0.98}});
      addPolyline(p, {{0.02, 0.5}, {0.2, 0.5}});
      addPolyline(p, {{0.8, 0.5}, {0.98, 0.5}});
      return p;
    case 0xE6DB:  // step down: a minus in a circle (59099)
    case 0xE6DC:  // step up: a plus in a circle (59100)
      p.addEllipse(QRectF(0.08, 0.08, 0.84, 0.84));
      addPolyline(p, {{0.3, 0.5}, {0.7, 0.5}});
      if (codePoint == 0xE6DC) addPolyline(p, {{0.5, 0.3}, {0.5, 0.7}});
      return p;
    // Order statuses and the order table's actions.
    case 0xE674:  // working: a clock
      p.addEllipse(QRectF(0.08, 0.08, 0.84, 0.84));
      addPolyline(p, {{0.5, 0.26}, {0.5, 0.52}, {0.68, 0.62}});
      return p;
    case 0xE6B4:  // refused: a cross in a circle
      p.addEllipse(QRectF(0.08, 0.08, 0.84, 0.84));
      addPolyline(p, {{0.34, 0.34}, {0.66, 0.66}});
      addPolyline(p, {{0.66, 0.34}, {0.34, 0.66}});
      return p;
    case 0xE6B2:  // success (the sign-in dialog): a tick in a circle
    case 0xE6B3:  // filled (an order's status): the same tick in a circle
      p.addEllipse(QRectF(0.08, 0.08, 0.84, 0.84));
      addPolyline(p, {{0.3, 0.52}, {0.45, 0.66}, {0.7, 0.38}});
      return p;
    case 0xE6E2:  // market data: a rising line over a base
      addPolyline(p, {{0.12, 0.86}, {0.88, 0.86}});
      addPolyline(p, {{0.14, 0.68}, {0.38, 0.42}, {0.56, 0.56}, {0.86, 0.2}});
      return p;
    case 0xE6E1:  // modify: a pencil
      addPolyline(p, {{0.2, 0.8}, {0.26, 0.6}, {0.68, 0.18}, {0.82, 0.32}, {0.4, 0.74}, {0.2, 0.8}});
      return p;
    case 0xE6E4:  // cancel: a cross
      addPolyline(p, {{0.24, 0.24}, {0.76, 0.76}});
      addPolyline(p, {{0.76, 0.24}, {0.24, 0.76}});
      return p;
    case 0xE6E3:  // detail: a page with lines
      p.addRoundedRect(QRectF(0.18, 0.1, 0.64, 0.8), 0.08, 0.08);
      addPolyline(p, {{0.32, 0.34}, {0.68, 0.34}});
      addPolyline(p, {{0.32, 0.5}, {0.68, 0.5}});
      addPolyline(p, {{0.32, 0.66}, {0.56, 0.66}});
      return p;
    case 0xE630:  // account switch: a small chevron pointing down
      addPolyline(p, {{0.22, 0.38}, {0.5, 0.66}, {0.78, 0.38}});
      return p;
    case 0xE626:  // search: a lens with its handle
      p.addEllipse(QRectF(0.12, 0.12, 0.56, 0.56));
      addPolyline(p, {{0.6, 0.6}, {0.88, 0.88}});
      return p;
    case 0xE6CF:  // theme settings: a half-filled circle
      p.addEllipse(QRectF(0.12, 0.12, 0.76, 0.76));
      addPolyline(p, {{0.5, 0.12}, {0.5, 0.88}});
      p.moveTo(0.5, 0.12);
      p.arcTo(QRectF(0.12, 0.12, 0.76, 0.76), 90, 180);
      p.closeSubpath();
      return p;
    case 0xE63C:  // the default avatar: a person in a circle
      p.addEllipse(QRectF(0.04, 0.04, 0.92, 0.92));
      p.addEllipse(QRectF(0.37, 0.24, 0.26, 0.26));
      p.arcMoveTo(QRectF(0.24, 0.58, 0.52, 0.46), 180);
      p.arcTo(QRectF(0.24, 0.58, 0.52, 0.46), 180, -180);
      return p;
    case 0xE621:  // add an account: a plus in a circle
      p.addEllipse(QRectF(0.1, 0.1, 0.8, 0.8));
      addPolyline(p, {{0.5, 0.3}, {0.5, 0.7}});
      addPolyline(p, {{0.3, 0.5}, {0.7, 0.5}});
      return p;
    case 0xE6EE:  // accounts behind a sign-in: a padlock
      p.addRoundedRect(QRectF(0.2, 0.44, 0.6, 0.46), 0.06, 0.06);
      p.moveTo(0.32, 0.44);
      p.lineTo(0.32, 0.3);
      p.arcTo(QRectF(0.32, 0.12, 0.36, 0.36), 180, -180);
      p.lineTo(0.68, 0.44);
      addPolyline(p, {{0.5, 0.6}, {0.5, 0.74}});
      return p;
    case 0xE623:  // messages: a bell
      addPolyline(p, {{0.2, 0.74}, {0.26, 0.64}, {0.26, 0.42}});
      p.moveTo(0.26, 0.42);
      p.cubicTo(0.26, 0.14, 0.74, 0.14, 0.74, 0.42);
      addPolyline(p, {{0.74, 0.42}, {0.74, 0.64}, {0.8, 0.74}, {0.2, 0.74}});
      addPolyline(p, {{0.42, 0.84}, {0.58, 0.84}});
      return p;
    case 0xE6E6:  // refresh the recommendations: an open circle with its arrow head
      p.arcMoveTo(QRectF(0.14, 0.14, 0.72, 0.72), 60);
      p.arcTo(QRectF(0.14, 0.14, 0.72, 0.72), 60, 300);
      addPolyline(p, {{0.62, 0.1}, {0.7, 0.2}, {0.58, 0.3}});
      return p;
    case 0xE610:  // edit: a pencil over a line
      addPolyline(p, {{0.2, 0.8}, {0.22, 0.62}, {0.66, 0.18}, {0.82, 0.34}, {0.38, 0.78}, {0.2, 0.8}});
      addPolyline(p, {{0.56, 0.28}, {0.72, 0.44}});
      return p;
    case 0xE62C:  // close the landscape list: a turned screen
      p.addRoundedRect(QRectF(0.22, 0.1, 0.56, 0.8), 0.08, 0.08);
      addPolyline(p, {{0.42, 0.78}, {0.58, 0.78}});
      return p;
    case 0xE642:  // time sharing: a small intraday line over a base
      addPolyline(p, {{0.1, 0.62}, {0.3, 0.42}, {0.48, 0.56}, {0.68, 0.26}, {0.9, 0.4}});
      addPolyline(p, {{0.1, 0.86}, {0.9, 0.86}});
      return p;
    case 0xE628:  // password hidden: a closed eye with its lashes (58920)
      p.moveTo(0.1, 0.42);
      p.quadTo(0.5, 0.8, 0.9, 0.42);
      addPolyline(p, {{0.3, 0.6}, {0.22, 0.74}});
      addPolyline(p, {{0.5, 0.66}, {0.5, 0.82}});
      addPolyline(p, {{0.7, 0.6}, {0.78, 0.74}});
      return p;
    case 0xE627:  // password shown: an open eye (58919)
      p.moveTo(0.08, 0.5);
      p.quadTo(0.5, 0.08, 0.92, 0.5);
      p.quadTo(0.5, 0.92, 0.08, 0.5);
      p.addEllipse(QRectF(0.38, 0.38, 0.24, 0.24));
      return p;
    case 0xE614:  // chart settings: three sliders
      for (int i = 0; i < 3; ++i) {
        const qreal y = 0.22 + 0.28 * i;
        const qreal knob = i == 1 ? 0.64 : 0.34;
        addPolyline(p, {{0.1, y}, {0.9, y}});
        p.addEllipse(QPointF(knob, y), 0.08, 0.08);
      }
      return p;
    default:
      return std::nullopt;
  }
}

// The application font "redirodoro" has no drawing on this desktop: the
// glyphs the shell paints get strokes of their own in the same 1 x 1 box.
std::optional<QPainterPath> redirodoroStandIn(char32_t codePoint) {
  QPainterPath p;
  switch (codePoint) {
    case 0xE669:  // skin: a shirt
      addPolyline(p, {{0.35, 0.12}, {0.08, 0.3}, {0.2, 0.5}, {0.28, 0.44}, {0.28, 0.9}, {0.72, 0.9}, {0.72, 0.44},
                      {0.8, 0.5}, {0.92, 0.3}, {0.65, 0.12}, {0.35, 0.12}});
      addPolyline(p, {{0.4, 0.12}, {0.5, 0.24}, {0.6, 0.12}});
      return p;
    case 0xE66A:  // activity: a wrapped present
      p.addRect(QRectF(0.14, 0.38, 0.72, 0.5));
      addPolyline(p, {{0.08, 0.38}, {0.92, 0.38}});
      addPolyline(p, {{0.5, 0.38}, {0.5, 0.88}});
      addPolyline(p, {{0.5, 0.36}, {0.3, 0.14}, {0.22, 0.26}, {0.5, 0.36}, {0.7, 0.14}, {0.78, 0.26}, {0.5, 0.36}});
      return p;
    case 0xE66B:  // permission: a shield with a tick
      addPolyline(p, {{0.5, 0.08}, {0.86, 0.2}, {0.86, 0.5}, {0.5, 0.92}, {0.14, 0.5}, {0.14, 0.2}, {0.5, 0.08}});
      addPolyline(p, {{0.34, 0.48}, {0.46, 0.6}, {0.68, 0.38}});
      return p;
    case 0xE673:  // a clock
      p.addEllipse(QRectF(0.08, 0.08, 0.84, 0.84));
      addPolyline(p, {{0.5, 0.26}, {0.5, 0.52}, {0.68, 0.62}});
      return p;
    case 0xE678:  // messages: an envelope
      p.addRoundedRect(QRectF(0.08, 0.2, 0.84, 0.6), 0.06, 0.06);
      addPolyline(p, {{0.1, 0.24}, {0.5, 0.54}, {0.9, 0.24}});
      return p;
    case 0xE67A:  // settings: a toothed wheel
      p.addEllipse(QRectF(0.34, 0.34, 0.32, 0.32));
      p.addEllipse(QRectF(0.18, 0.18, 0.64, 0.64));
      for (int i = 0; i < 8; ++i) {
        const qreal a = qDegreesToRadians(45.0 * i);
        addPolyline(p, {{0.5 + 0.32 * qCos(a), 0.5 + 0.32 * qSin(a)}, {0.5 + 0.46 * qCos(a), 0.5 + 0.46 * qSin(a)}});
      }
      return p;
    case 0xE67B:  // a small arrow head pointing down
      addPolyline(p, {{0.25, 0.38}, {0.5, 0.64}, {0.75, 0.38}, {0.25, 0.38}});
      return p;
    case 0xE67C:  // customer service: a headset
      p.arcMoveTo(QRectF(0.14, 0.1, 0.72, 0.72), 180);
      p.arcTo(QRectF(0.14, 0.1, 0.72, 0.72), 180, -180);
      p.addRoundedRect(QRectF(0.1, 0.46, 0.16, 0.28), 0.05, 0.05);
      p.addRoundedRect(QRectF(0.74, 0.46, 0.16, 0.28), 0.05, 0.05);
      addPolyline(p, {{0.82, 0.74}, {0.82, 0.86}, {0.56, 0.9}});
      return p;
    case 0xE67D:  // group management (59005): three list rows, the last one a slider knob
      for (int i = 0; i < 3; ++i) {
        const qreal y = 0.22 + 0.28 * i;
        addPolyline(p, {{0.1, y}, {0.16, y}});
        addPolyline(p, {{0.3, y}, i == 2 ? QPointF(0.56, y) : QPointF(0.9, y)});
      }
      p.addEllipse(QPointF(0.74, 0.78), 0.12, 0.12);
      return p;
    case 0xE67E:  // clear: a cross in a circle
      p.addEllipse(QRectF(0.08, 0.08, 0.84, 0.84));
      addPolyline(p, {{0.34, 0.34}, {0.66, 0.66}});
      addPolyline(p, {{0.66, 0.34}, {0.34, 0.66}});
      return p;
    case 0xE6E9:  // close: a cross
      addPolyline(p, {{0.22, 0.22}, {0.78, 0.78}});
      addPolyline(p, {{0.78, 0.22}, {0.22, 0.78}});
      return p;
    case 0xE6DB:  // avatar placeholder: a person in a circle
      p.addEllipse(QRectF(0.04, 0.04, 0.92, 0.92));
      p.addEllipse(QRectF(0.36, 0.22, 0.28, 0.28));
      p.arcMoveTo(QRectF(0.22, 0.56, 0.56, 0.5), 180);
      p.arcTo(QRectF(0.22, 0.56, 0.56, 0.5), 180, -180);
      return p;
    case 0xE69A:  // edit: a pencil over a line
      addPolyline(p, {{0.2, 0.8}, {0.24, 0.62}, {0.66, 0.2}, {0.8, 0.34}, {0.38, 0.76}, {0.2, 0.8}});
      addPolyline(p, {{0.58, 0.28}, {0.72, 0.42}});
      addPolyline(p, {{0.5, 0.9}, {0.9, 0.9}});
      return p;
    case 0xE69E:  // log out: a door frame with an arrow leaving it
      addPolyline(p, {{0.56, 0.26}, {0.56, 0.1}, {0.12, 0.1}, {0.12, 0.9}, {0.56, 0.9}, {0.56, 0.74}});
      addPolyline(p, {{0.36, 0.5}, {0.9, 0.5}});
      addPolyline(p, {{0.74, 0.34}, {0.9, 0.5}, {0.74, 0.66}});
      return p;
    case 0xE6AF:  // password shown: an open eye
      p.moveTo(0.08, 0.5);
      p.quadTo(0.5, 0.08, 0.92, 0.5);
      p.quadTo(0.5, 0.92, 0.08, 0.5);
      p.addEllipse(QRectF(0.38, 0.38, 0.24, 0.24));
      return p;
    case 0xE6AE:  // password masked: a closed eye with its lashes
      p.moveTo(0.1, 0.42);
      p.quadTo(0.5, 0.8, 0.9, 0.42);
      addPolyline(p, {{0.3, 0.6}, {0.22, 0.74}});
      addPolyline(p, {{0.5, 0.66}, {0.5, 0.82}});
      addPolyline(p, {{0.7, 0.6}, {0.78, 0.74}});
      return p;
    // The assets page's function tiles (59067 … 59081).
    case 0xE6C7:  // fast trade: a lightning bolt
      addPolyline(p, {{0.58, 0.08}, {0.24, 0.56}, {0.5, 0.56}, {0.42, 0.92}, {0.76, 0.44}, {0.5, 0.44}, {0.58, 0.08}});
      return p;
    case 0xE6BF:  // history orders: a clock with a back arrow
      p.arcMoveTo(QRectF(0.1, 0.1, 0.8, 0.8), 200);
      p.arcTo(QRectF(0.1, 0.1, 0.8, 0.8), 200, -320);
      addPolyline(p, {{0.06, 0.42}, {0.14, 0.58}, {0.3, 0.5}});
      addPolyline(p, {{0.5, 0.28}, {0.5, 0.52}, {0.66, 0.62}});
      return p;
    case 0xE6C2:  // my statement: a page with lines
      addPolyline(p, {{0.2, 0.08}, {0.64, 0.08}, {0.8, 0.24}, {0.8, 0.92}, {0.2, 0.92}, {0.2, 0.08}});
      addPolyline(p, {{0.32, 0.4}, {0.68, 0.4}});
      addPolyline(p, {{0.32, 0.56}, {0.68, 0.56}});
      addPolyline(p, {{0.32, 0.72}, {0.56, 0.72}});
      return p;
    case 0xE6C3:  // risk questionnaire: a clipboard with a tick
      p.addRoundedRect(QRectF(0.18, 0.14, 0.64, 0.78), 0.06, 0.06);
      p.addRect(QRectF(0.36, 0.06, 0.28, 0.14));
      addPolyline(p, {{0.34, 0.54}, {0.46, 0.66}, {0.68, 0.42}});
      return p;
    case 0xE6C8:  // new stock centre: a bell
      p.moveTo(0.2, 0.74);
      p.quadTo(0.26, 0.64, 0.26, 0.46);
      p.quadTo(0.28, 0.16, 0.5, 0.16);
      p.quadTo(0.72, 0.16, 0.74, 0.46);
      p.quadTo(0.74, 0.64, 0.8, 0.74);
      p.lineTo(0.2, 0.74);
      addPolyline(p, {{0.42, 0.86}, {0.58, 0.86}});
      return p;
    case 0xE6C6:  // rollover record: two arrows in opposite directions
      addPolyline(p, {{0.12, 0.36}, {0.84, 0.36}});
      addPolyline(p, {{0.68, 0.2}, {0.84, 0.36}, {0.68, 0.52}});
      addPolyline(p, {{0.88, 0.66}, {0.16, 0.66}});
      addPolyline(p, {{0.32, 0.5}, {0.16, 0.66}, {0.32, 0.82}});
      return p;
    case 0xE6BB:  // person profile: a card with a person
      p.addRoundedRect(QRectF(0.08, 0.2, 0.84, 0.6), 0.06, 0.06);
      p.addEllipse(QRectF(0.2, 0.34, 0.18, 0.18));
      addPolyline(p, {{0.16, 0.68}, {0.29, 0.56}, {0.42, 0.68}});
      addPolyline(p, {{0.54, 0.4}, {0.8, 0.4}});
      addPolyline(p, {{0.54, 0.56}, {0.74, 0.56}});
      return p;
    case 0xE6C0:  // account setting: a person with a small wheel
      p.addEllipse(QRectF(0.28, 0.1, 0.3, 0.3));
      addPolyline(p, {{0.12, 0.88}, {0.16, 0.62}, {0.43, 0.5}, {0.6, 0.56}});
      p.addEllipse(QRectF(0.6, 0.6, 0.24, 0.24));
      return p;
    case 0xE6C1:  // today's orders: a calendar page with a tick
      p.addRoundedRect(QRectF(0.12, 0.18, 0.76, 0.72), 0.06, 0.06);
      addPolyline(p, {{0.12, 0.36}, {0.88, 0.36}});
      addPolyline(p, {{0.32, 0.08}, {0.32, 0.26}});
      addPolyline(p, {{0.68, 0.08}, {0.68, 0.26}});
      addPolyline(p, {{0.34, 0.62}, {0.46, 0.74}, {0.66, 0.52}});
      return p;
    case 0xE6BE:  // cash in and out record: a coin with a list line
      p.addEllipse(QRectF(0.08, 0.14, 0.56, 0.56));
      addPolyline(p, {{0.36, 0.28}, {0.36, 0.56}});
      addPolyline(p, {{0.52, 0.84}, {0.92, 0.84}});
      addPolyline(p, {{0.72, 0.44}, {0.92, 0.44}});
      addPolyline(p, {{0.72, 0.64}, {0.92, 0.64}});
      return p;
    case 0xE6C9:  // eDDA: a bank front
      addPolyline(p, {{0.08, 0.36}, {0.5, 0.1}, {0.92, 0.36}, {0.08, 0.36}});
      addPolyline(p, {{0.22, 0.44}, {0.22, 0.76}});
      addPolyline(p, {{0.4, 0.44}, {0.4, 0.76}});
      addPolyline(p, {{0.6, 0.44}, {0.6, 0.76}});
      addPolyline(p, {{0.78, 0.44}, {0.78, 0.76}});
      addPolyline(p, {{0.08, 0.88}, {0.92, 0.88}});
      return p;
    case 0xE6BD:  // exchange rate: a rising line over an axis
      addPolyline(p, {{0.1, 0.1}, {0.1, 0.9}, {0.9, 0.9}});
      addPolyline(p, {{0.22, 0.7}, {0.42, 0.48}, {0.58, 0.6}, {0.86, 0.26}});
      addPolyline(p, {{0.7, 0.26}, {0.86, 0.26}, {0.86, 0.42}});
      return p;
    case 0xE6B9:  // warning: an exclamation mark in a circle (59065; the sign-in page and the workspace's lock tip)
      p.addEllipse(QRectF(0.08, 0.08, 0.84, 0.84));
      addPolyline(p, {{0.5, 0.26}, {0.5, 0.58}});
      addPolyline(p, {{0.5, 0.7}, {0.5, 0.74}});
      return p;
    case 0xE69F:  // rise: a triangle pointing up
      addPolyline(p, {{0.5, 0.2}, {0.85, 0.75}, {0.15, 0.75}, {0.5, 0.2}});
      return p;
    case 0xE6A0:  // fall: a triangle pointing down
      addPolyline(p, {{0.15, 0.25}, {0.85, 0.25}, {0.5, 0.8}, {0.15, 0.25}});
      return p;
    case 0xE66C:  // the chart's water mark: three candles over a rising line
      addPolyline(p, {{0.22, 0.3}, {0.22, 0.8}});
      p.addRect(QRectF(0.15, 0.42, 0.14, 0.26));
      addPolyline(p, {{0.5, 0.16}, {0.5, 0.7}});
      p.addRect(QRectF(0.43, 0.26, 0.14, 0.3));
      addPolyline(p, {{0.78, 0.08}, {0.78, 0.52}});
      p.addRect(QRectF(0.71, 0.16, 0.14, 0.24));
      addPolyline(p, {{0.06, 0.94}, {0.36, 0.76}, {0.62, 0.84}, {0.94, 0.6}});
      return p;
    case 0xE675:  // zoom in: a magnifier with a plus
    case 0xE66D:  // zoom out: a magnifier with a minus
      p.addEllipse(QRectF(0.1, 0.1, 0.62, 0.62));
      addPolyline(p, {{0.64, 0.64}, {0.9, 0.9}});
      addPolyline(p, {{0.26, 0.41}, {0.56, 0.41}});
      if (codePoint == 0xE675) addPolyline(p, {{0.41, 0.26}, {0.41, 0.56}});
      return p;
    case 0xE66E:  // zoom recovery: a magnifier with a circling arrow
      p.addEllipse(QRectF(0.1, 0.1, 0.62, 0.62));
      addPolyline(p, {{0.64, 0.64}, {0.9, 0.9}});
      p.arcMoveTo(QRectF(0.27, 0.27, 0.28, 0.28), 60);
      p.arcTo(QRectF(0.27, 0.27, 0.28, 0.28), 60, 280);
      addPolyline(p, {{0.44, 0.22}, {0.48, 0.29}, {0.4, 0.33}});
      return p;
    case 0xE608:  // added: a tick in a circle
      p.addEllipse(QRectF(0.06, 0.06, 0.88, 0.88));
      addPolyline(p, {{0.28, 0.5}, {0.44, 0.66}, {0.72, 0.36}});
      return p;
    case 0xE69C:  // the workspace's new tab: a plus (59036)
      addPolyline(p, {{0.5, 0.14}, {0.5, 0.86}});
      addPolyline(p, {{0.14, 0.5}, {0.86, 0.5}});
      return p;
    case 0xE685:  // the toolbox's close: a cross (59013)
      addPolyline(p, {{0.26, 0.26}, {0.74, 0.74}});
      addPolyline(p, {{0.74, 0.26}, {0.26, 0.74}});
      return p;
    case 0xE6AD:  // ticked box
      p.addRoundedRect(QRectF(0.1, 0.1, 0.8, 0.8), 0.12, 0.12);
      addPolyline(p, {{0.28, 0.5}, {0.44, 0.66}, {0.72, 0.36}});
      return p;
    case 0xE6AB:  // empty box
      p.addRoundedRect(QRectF(0.1, 0.1, 0.8, 0.8), 0.12, 0.12);
      return p;
    case 0xE6B8:  // check mark
      addPolyline(p, {{0.16, 0.52}, {0.4, 0.76}, {0.86, 0.28}});
      return p;
    default:
      return std::nullopt;
  }
}

// The workspace asks for the same font as "RediRodoRO".
bool isRedirodoro(const QString& family) { return family.compare(QLatin1String("redirodoro"), Qt::CaseInsensitive) == 0; }

// The drawing that stands in for a glyph the font lacks, when there is one.
std::optional<QPainterPath> standInFor(const QString& family, char32_t codePoint) {
  if (isRedirodoro(family)) return redirodoroStandIn(codePoint);
  return std::nullopt;
}

}  // namespace

QFont iconFont(qreal pixelSize, const QString& family) {
  QFont font(family);
  font.setPixelSize(std::max(1, qRound(pixelSize)));
  return font;
}

namespace {

// Stand-ins only speak for the house font, whatever name it is asked by.
bool isHouseFont(const QString& family) {
  return family == QLatin1String(kIconFontFamily) || family == QLatin1String("packages/app_theme/IconFont");
}

}  // namespace

bool fontHasIconGlyph(char32_t codePoint, const QString& family) { return fontHas(family, codePoint); }

std::optional<QPainterPath> iconGlyphStandIn(char32_t codePoint, const QString& family) {
  return isHouseFont(family) ? standIn(codePoint) : standInFor(family, codePoint);
}

void paintIconStandIn(QPainter& painter, const QRectF& box, const QPainterPath& path, qreal pixelSize,
                      const QColor& color) {
  if (!(pixelSize > 0)) return;
  const QRectF square(box.center().x() - pixelSize / 2, box.center().y() - pixelSize / 2, pixelSize, pixelSize);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(square.topLeft());
  painter.scale(pixelSize, pixelSize);
  QPen pen(color);
  pen.setWidthF(std::max(1.2, pixelSize / 11.0) / pixelSize);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.restore();
}

namespace {

// A stroked stand-in or a drawn mark costs a path rasterised per paint (dense
// lists paint one per row); each look is drawn once into an image and blitted
// after. Positions are kept to a quarter of a device pixel.
struct StandInKey {
  QString family;
  char32_t codePoint;
  qreal pixelSize;
  QRgb color;
  qreal scale;
  int fx;
  int fy;
  friend bool operator==(const StandInKey&, const StandInKey&) = default;
};

struct StandInKeyHash {
  std::size_t operator()(const StandInKey& k) const noexcept {
    return qHashMulti(0, k.family, static_cast<uint>(k.codePoint), k.pixelSize, k.color, k.scale, k.fx, k.fy);
  }
};

constexpr std::size_t kStandInCacheLimit = 2048;
constexpr qreal kMaxCachedPixels = 256;

// `draw(painter, square)` paints the look into the `pixelSize` square and
// answers false when there is nothing to draw.
template <typename Draw>
void paintCached(QPainter& painter, const QRectF& box, const QString& family, char32_t codePoint, qreal pixelSize,
                 const QColor& color, Draw&& draw) {
  if (!(pixelSize > 0)) return;
  const QTransform device = painter.deviceTransform();
  const qreal scale = device.m11();
  const bool plain = device.type() <= QTransform::TxScale && scale == device.m22() && scale > 0 &&
                     pixelSize * scale <= kMaxCachedPixels;
  const QPointF centre = box.center();
  if (!plain) {
    draw(painter, QRectF(centre.x() - pixelSize / 2, centre.y() - pixelSize / 2, pixelSize, pixelSize));
    return;
  }
  const QPointF at = device.map(QPointF(centre.x() - pixelSize / 2, centre.y() - pixelSize / 2));
  const QPoint whole(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
  const int qx = static_cast<int>(std::lround((at.x() - whole.x()) * 4));
  const int qy = static_cast<int>(std::lround((at.y() - whole.y()) * 4));
  const int fx = qx % 4;
  const int fy = qy % 4;
  const QPoint origin(whole.x() + qx / 4 - 1, whole.y() + qy / 4 - 1);
  thread_local std::unordered_map<StandInKey, QImage, StandInKeyHash> cache;
  StandInKey key{family, codePoint, pixelSize, color.rgba(), scale, fx, fy};
  auto it = cache.find(key);
  if (it == cache.end()) {
    const int side = static_cast<int>(std::ceil(pixelSize * scale)) + 3;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      p.translate(1 + fx / 4.0, 1 + fy / 4.0);
      p.scale(scale, scale);
      if (!draw(p, QRectF(0, 0, pixelSize, pixelSize))) return;
    }
    if (cache.size() >= kStandInCacheLimit) cache.clear();
    it = cache.emplace(std::move(key), std::move(image)).first;
  }
  painter.save();
  painter.resetTransform();
  // What is left maps logical to device pixels (a redirection offset, the
  // screen's pixel ratio): the image goes where it covers `origin` 1:1.
  const QTransform rest = painter.deviceTransform();
  const QRectF target(QPointF(origin), QSizeF(it->second.size()));
  painter.drawImage(rest.isIdentity() ? target : rest.inverted().mapRect(target), it->second);
  painter.restore();
}

void paintStandInCached(QPainter& painter, const QRectF& box, char32_t codePoint, const QString& family,
                        qreal pixelSize, const QColor& color) {
  paintCached(painter, box, family, codePoint, pixelSize, color, [&](QPainter& p, const QRectF& square) {
    const auto path = iconGlyphStandIn(codePoint, family);
    if (path) paintIconStandIn(p, square, *path, pixelSize, color);
    return path.has_value();
  });
}

}  // namespace

bool hasIconGlyph(char32_t codePoint, const QString& family) {
  return fontHas(family, codePoint) || (isHouseFont(family) && standIn(codePoint).has_value()) ||
         standInFor(family, codePoint).has_value();
}

void paintIconGlyph(QPainter& painter, const QRectF& box, char32_t codePoint, qreal pixelSize, const QColor& color,
                    const QString& family) {
  if (fontHas(family, codePoint)) {
    painter.save();
    painter.setFont(iconFont(pixelSize, family));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, QString::fromUcs4(&codePoint, 1));
    painter.restore();
    return;
  }
  paintStandInCached(painter, box, codePoint, family, pixelSize, color);
}

void paintCachedMark(QPainter& painter, const QRectF& box, const QString& kind, char32_t id, qreal pixelSize,
                     const QColor& color, MarkDrawing draw) {
  if (!draw) return;
  paintCached(painter, box, kind, id, pixelSize, color, [&](QPainter& p, const QRectF& square) {
    draw(p, square, id, color);
    return true;
  });
}

}  // namespace qorvi::theme
