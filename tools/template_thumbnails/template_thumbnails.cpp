// Paints the template gallery's preview pictures, light and dark, into
// <out>/white/tp_<name>.png and <out>/dark/tp_<name>.png:
//
//   qorvi_template_thumbnails app/module/custom/assets/icons
//
// Each picture is the built-in layout on its 1380 × 756 design canvas, drawn
// at a fifth of it for a double-density screen: cards as the workspace shows
// them, with a sketch of what each card holds (candles, quote rows, order
// form, order book, positions). The pictures are checked in; run this again
// only when a layout or the house colours change. No text is drawn, so the
// result does not depend on the fonts of the machine.
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kDesignWidth = 1380;
constexpr double kDesignHeight = 756;
constexpr double kScale = 0.4;  // a fifth of the canvas, twice for density

struct Palette {
  QString folder;
  QColor background;  // the page behind the cards
  QColor card;
  QColor border;
  QColor title;       // the cards' title strip
  QColor ink;         // sketched text
  QColor faintInk;
  QColor raise;
  QColor fall;
  QColor accent;
  QColor line;        // the average line of a chart
};

const Palette kWhite{QStringLiteral("white"), QColor(0xF8F8F8), QColor(0xFFFFFF), QColor(0xDDDDDD),
                     QColor(0xF5F5F5), QColor(0xC8C8C8), QColor(0xE6E6E6), QColor(0xE63838),
                     QColor(0x009F38), QColor(0xE92424), QColor(0x3A7BFF)};
const Palette kDark{QStringLiteral("dark"), QColor(0x14161A), QColor(0x1B1D24), QColor(0x2A2D36),
                    QColor(0x22252D), QColor(0x4A4E58), QColor(0x30333C), QColor(0xF03636),
                    QColor(0x16A74E), QColor(0xF54345), QColor(0x4D8BFF)};

enum class Kind { kline, watchlist, tradePanel, orderBook, positions };

struct Card {
  Kind kind;
  QRectF frame;  // design pixels
};

std::vector<Card> grid(int rows, int columns) {
  std::vector<Card> out;
  const double w = kDesignWidth / columns;
  const double h = kDesignHeight / rows;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) out.push_back({Kind::kline, QRectF(c * w, r * h, w, h)});
  }
  return out;
}

std::vector<Card> classicTrade() {
  return {{Kind::watchlist, QRectF(0, 0, 320, 756)},
          {Kind::tradePanel, QRectF(320, 0, 356, 630)},
          {Kind::orderBook, QRectF(676, 0, 268, 630)},
          {Kind::kline, QRectF(944, 0, 436, 630)},
          {Kind::positions, QRectF(320, 630, 1060, 126)}};
}

// A user's own layout without a picture of its own: a chart, a list and a book.
std::vector<Card> mixed() {
  return {{Kind::watchlist, QRectF(0, 0, 340, 756)},
          {Kind::kline, QRectF(340, 0, 740, 480)},
          {Kind::orderBook, QRectF(1080, 0, 300, 756)},
          {Kind::positions, QRectF(340, 480, 740, 276)}};
}

void bar(QPainter& p, const QRectF& r, const QColor& c) {
  QPainterPath path;
  path.addRoundedRect(r, r.height() / 2, r.height() / 2);
  p.fillPath(path, c);
}

void drawCandles(QPainter& p, const QRectF& body, const Palette& pal, quint32 seed) {
  QRandomGenerator random(seed);
  const int count = std::max(8, static_cast<int>(body.width() / 7));
  const double step = body.width() / count;
  std::vector<double> closes;
  double price = 50;
  for (int i = 0; i < count; ++i) {
    price += random.bounded(12.0) - 5.6 + (i > count / 2 ? 0.9 : -0.4);
    price = std::clamp(price, 10.0, 90.0);
    closes.push_back(price);
  }
  // The series fills the body, as a chart scales to its visible range.
  const double floor = *std::min_element(closes.begin(), closes.end()) - 6;
  const double ceiling = *std::max_element(closes.begin(), closes.end()) + 6;
  const auto yOf = [&](double v) { return body.bottom() - (v - floor) / (ceiling - floor) * body.height(); };
  double open = 50;
  QPainterPath average;
  for (int i = 0; i < count; ++i) {
    const double close = closes[static_cast<std::size_t>(i)];
    const double high = std::max(open, close) + random.bounded(5.0);
    const double low = std::min(open, close) - random.bounded(5.0);
    const QColor c = close >= open ? pal.raise : pal.fall;
    const double x = body.left() + i * step + step / 2;
    p.setPen(QPen(c, 1));
    p.drawLine(QPointF(x, yOf(high)), QPointF(x, yOf(low)));
    const double top = yOf(std::max(open, close));
    const double height = std::max(1.0, std::abs(yOf(open) - yOf(close)));
    p.fillRect(QRectF(x - step * 0.3, top, step * 0.6, height), c);
    double sum = 0;
    int n = 0;
    for (int k = std::max(0, i - 4); k <= i; ++k, ++n) sum += closes[static_cast<std::size_t>(k)];
    const QPointF point(x, yOf(sum / n));
    if (i == 0) average.moveTo(point);
    else average.lineTo(point);
    open = close;
  }
  p.setPen(QPen(pal.line, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(average);
}

void drawRows(QPainter& p, const QRectF& body, const Palette& pal, int rows, bool pills, quint32 seed) {
  QRandomGenerator random(seed);
  const double pitch = body.height() / rows;
  const double h = std::min(6.0, pitch * 0.45);
  for (int i = 0; i < rows; ++i) {
    const double y = body.top() + i * pitch + (pitch - h) / 2;
    bar(p, QRectF(body.left(), y, body.width() * (0.25 + random.bounded(0.12)), h), pal.ink);
    if (pills) {
      const QColor c = random.bounded(2) ? pal.raise : pal.fall;
      bar(p, QRectF(body.right() - body.width() * 0.22, y, body.width() * 0.22, h), c);
      bar(p, QRectF(body.left() + body.width() * 0.45, y, body.width() * 0.18, h), pal.faintInk);
    } else {
      bar(p, QRectF(body.right() - body.width() * 0.3, y, body.width() * 0.3, h), pal.faintInk);
    }
  }
}

void drawTradePanel(QPainter& p, const QRectF& body, const Palette& pal) {
  const double fieldHeight = std::min(22.0, body.height() / 12);
  double y = body.top();
  for (int i = 0; i < 5; ++i) {
    bar(p, QRectF(body.left(), y + fieldHeight / 2 - 2.5, body.width() * 0.22, 5), pal.ink);
    QPainterPath field;
    field.addRoundedRect(QRectF(body.left() + body.width() * 0.3, y, body.width() * 0.7, fieldHeight), 3, 3);
    p.setPen(QPen(pal.border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(field);
    y += fieldHeight * 1.7;
  }
  const double buttonWidth = (body.width() - 8) / 2;
  QPainterPath buy;
  buy.addRoundedRect(QRectF(body.left(), y + 4, buttonWidth, fieldHeight * 1.2), 3, 3);
  p.fillPath(buy, pal.raise);
  QPainterPath sell;
  sell.addRoundedRect(QRectF(body.left() + buttonWidth + 8, y + 4, buttonWidth, fieldHeight * 1.2), 3, 3);
  p.fillPath(sell, pal.fall);
}

void drawOrderBook(QPainter& p, const QRectF& body, const Palette& pal, quint32 seed) {
  QRandomGenerator random(seed);
  const int rows = 10;
  const double pitch = body.height() / (rows + 1);
  for (int i = 0; i < rows; ++i) {
    const bool ask = i < rows / 2;
    const double y = body.top() + (i + (ask ? 0 : 1)) * pitch;
    QColor depth = ask ? pal.raise : pal.fall;
    depth.setAlpha(40);
    const double w = body.width() * (0.2 + random.bounded(0.6));
    p.fillRect(QRectF(body.right() - w, y + 1, w, pitch - 2), depth);
    const double h = std::min(5.0, pitch * 0.4);
    bar(p, QRectF(body.left(), y + (pitch - h) / 2, body.width() * 0.3, h), ask ? pal.raise : pal.fall);
    bar(p, QRectF(body.right() - body.width() * 0.25, y + (pitch - h) / 2, body.width() * 0.25, h), pal.ink);
  }
  p.fillRect(QRectF(body.left(), body.top() + rows / 2 * pitch + pitch / 2, body.width(), 1), pal.border);
}

void drawCard(QPainter& p, const Card& card, const Palette& pal, quint32 seed) {
  const QRectF frame(card.frame.x() * kScale, card.frame.y() * kScale, card.frame.width() * kScale,
                     card.frame.height() * kScale);
  const QRectF box = frame.adjusted(2, 2, -2, -2);
  QPainterPath outline;
  outline.addRoundedRect(box, 3, 3);
  p.fillPath(outline, pal.card);
  // The title strip: a name and, on the right, the link-group dot.
  const double titleHeight = std::min(14.0, box.height() * 0.22);
  p.save();
  p.setClipPath(outline);
  p.fillRect(QRectF(box.left(), box.top(), box.width(), titleHeight), pal.title);
  p.restore();
  bar(p, QRectF(box.left() + 6, box.top() + titleHeight / 2 - 2.5, std::min(48.0, box.width() * 0.3), 5), pal.ink);
  p.setPen(Qt::NoPen);
  p.setBrush(pal.accent);
  p.drawEllipse(QPointF(box.right() - 8, box.top() + titleHeight / 2), 2.5, 2.5);
  p.setPen(QPen(pal.border, 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(outline);

  const QRectF body = box.adjusted(6, titleHeight + 5, -6, -5);
  if (body.width() <= 4 || body.height() <= 4) return;
  switch (card.kind) {
    case Kind::kline: drawCandles(p, body, pal, seed); break;
    case Kind::watchlist: drawRows(p, body, pal, std::max(3, static_cast<int>(body.height() / 14)), true, seed); break;
    case Kind::tradePanel: drawTradePanel(p, body, pal); break;
    case Kind::orderBook: drawOrderBook(p, body, pal, seed); break;
    case Kind::positions: drawRows(p, body, pal, std::max(2, static_cast<int>(body.height() / 14)), false, seed); break;
  }
}

// The blank layout: a dashed frame with a plus, where cards will go.
void drawEmpty(QPainter& p, const Palette& pal, const QSize& size) {
  const QRectF box = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(10, 10, -10, -10);
  QPen dashed(pal.ink, 1.2, Qt::DashLine);
  p.setPen(dashed);
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box, 6, 6);
  const QPointF c = box.center();
  p.setPen(QPen(pal.ink, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c - QPointF(14, 0), c + QPointF(14, 0));
  p.drawLine(c - QPointF(0, 14), c + QPointF(0, 14));
}

bool paint(const QString& folder, const QString& name, const Palette& pal, const std::vector<Card>& cards) {
  const QSize size(qRound(kDesignWidth * kScale), qRound(kDesignHeight * kScale));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(pal.background);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  if (cards.empty()) drawEmpty(p, pal, size);
  quint32 seed = 7;
  for (const Card& card : cards) drawCard(p, card, pal, seed++);
  p.end();
  const QString path = folder + QStringLiteral("/tp_") + name + QStringLiteral(".png");
  if (!image.convertToFormat(QImage::Format_RGB32).save(path, "PNG", 0)) {
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <assets/icons folder>\n", argv[0]);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const std::vector<std::pair<QString, std::vector<Card>>> layouts{
      {QStringLiteral("empty"), {}},
      {QStringLiteral("2x2"), grid(2, 2)},
      {QStringLiteral("2x4"), grid(2, 4)},
      {QStringLiteral("3x3"), grid(3, 3)},
      {QStringLiteral("1x2"), grid(1, 2)},
      {QStringLiteral("1x3"), grid(1, 3)},
      {QStringLiteral("1x4"), grid(1, 4)},
      {QStringLiteral("classic_trade"), classicTrade()},
      {QStringLiteral("custom"), mixed()},
  };
  bool ok = true;
  for (const Palette* pal : {&kWhite, &kDark}) {
    const QString folder = out + u'/' + pal->folder;
    if (!QDir().mkpath(folder)) return 1;
    for (const auto& [name, cards] : layouts) ok = paint(folder, name, *pal, cards) && ok;
  }
  return ok ? 0 : 1;
}
