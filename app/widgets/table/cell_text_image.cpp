#include "app/widgets/table/cell_text_image.h"

#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStaticText>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <string_view>

namespace qorvi::table {

namespace {

quint64 gImagesMade = 0;
bool gEnabled = true;

// Room around the text's box that the ink of a figure may reach (side
// bearings), in device pixels. A font whose glyphs reach further fails the
// probe and is drawn plainly.
QPoint marginFor(const QFont& font, qreal scale) {
  const qreal px = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 4 / 3;
  return {static_cast<int>(std::ceil((px / 8 + 1) * scale)), static_cast<int>(std::ceil(scale))};
}

struct Raster {
  QPainter::RenderHints hints;
  int dotsPerMeterX = 0;
  int dotsPerMeterY = 0;
};

// The text on a transparent image whose pixel (margin) is the device pixel the
// text's top-left falls in, `fraction` into it.
QImage rasterise(const CellTextImage::TextPainter& paintText, QSizeF size, const QFont& font, const QColor& color,
                 qreal scale, QPointF fraction, QPoint margin, const Raster& r) {
  QImage image(static_cast<int>(std::ceil(size.width() * scale)) + 2 * margin.x() + 1,
               static_cast<int>(std::ceil(size.height() * scale)) + 2 * margin.y() + 1,
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  image.setDevicePixelRatio(scale);
  // The same resolution as the target, so the text keeps its layout.
  if (r.dotsPerMeterX > 0) image.setDotsPerMeterX(r.dotsPerMeterX);
  if (r.dotsPerMeterY > 0) image.setDotsPerMeterY(r.dotsPerMeterY);
  QPainter p(&image);
  p.setRenderHints(r.hints);
  p.setFont(font);
  p.setPen(color);
  paintText(p, QPointF((margin.x() + fraction.x()) / scale, (margin.y() + fraction.y()) / scale));
  return image;
}

// The characters of figures (prices, volumes, ratios, times), and the unit
// letters that may end one after a digit. Other texts are drawn plainly: another script
// comes from a fallback font that may blend gamma-corrected, which an image
// cannot reproduce, and glyphs that touch (letters beside letters or digits)
// would blend their shared pixels in another order.
constexpr char16_t kFigureChars[] = u"0123456789.,:+-%()/ ";
constexpr char16_t kUnitChars[] = u"KMGB";

// Asked for every changed cell, several times: a table of the ASCII range.
struct CharKinds {
  std::array<unsigned char, 128> kind{};  // 1: figure, 2: unit
  constexpr CharKinds() {
    for (const char16_t c : std::u16string_view(kFigureChars)) kind[c] = 1;
    for (const char16_t c : std::u16string_view(kUnitChars)) kind[c] = 2;
  }
};
constexpr CharKinds kKinds;

int kindOf(QChar c) { return c.unicode() < 128 ? kKinds.kind[c.unicode()] : 0; }

bool figureText(const QString& text) {
  if (text.isEmpty()) return false;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (kindOf(text[i]) != 1) return false;
  }
  const int last = kindOf(text.back());
  if (last == 1) return true;
  // A unit ends a number: after a digit.
  return last == 2 && text.size() > 1 && text[text.size() - 2].isDigit();
}

// The smallest rectangle holding every pixel that is not transparent.
QRect inkOf(const QImage& image) {
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (line[x] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

int dotsPerMeter(int dpi) { return dpi > 0 ? static_cast<int>(std::lround(dpi / 0.0254)) : 0; }

}  // namespace

bool CellTextImage::isRaster(QPainter& p) {
  const QPaintEngine* engine = p.paintEngine();
  return engine && engine->type() == QPaintEngine::Raster;
}

void CellTextImage::clear() {
  _image = QImage();
  _plainDraws = 0;
  _plainOnly = false;
}

bool CellTextImage::draw(QPainter& p, QPointF at, const QString& text, QSizeF size, const QFont& font,
                         const QColor& color, const TextPainter& paintText) {
  // Pixels only: a printer, a PDF or a recorder gets the text itself.
  if (!gEnabled || _plainOnly || !isRaster(p)) return false;
  // The first draw after a change is plain: most values that change once
  // change again before anything else repaints them.
  if (_image.isNull() && _plainDraws++ == 0) return false;
  const QTransform t = p.deviceTransform();
  if (t.type() > QTransform::TxScale || t.m11() != t.m22() || t.m11() <= 0 || p.opacity() != 1.0 ||
      p.compositionMode() != QPainter::CompositionMode_SourceOver) {
    return false;
  }
  const qreal scale = t.m11();
  const QPointF device = t.map(at);
  const QPointF whole(std::floor(device.x()), std::floor(device.y()));
  const QPointF fraction = device - whole;
  if (!_image.isNull() && (_scale != scale || _fraction != fraction)) {
    // Moved by a fraction of a pixel or to another screen: plain once more.
    clear();
    _plainDraws = 1;
    return false;
  }
  if (_image.isNull()) {
    if (!figureText(text)) {
      _plainOnly = true;
      return false;
    }
    if (const Probe known = probed(font, scale); known != Probe::alike) {
      // Asked again on a later draw while the probe runs.
      _plainOnly = known == Probe::differs;
      return false;
    }
    const QPaintDevice* target = p.device();
    const Raster r{p.renderHints(), target ? dotsPerMeter(target->logicalDpiX()) : 0,
                   target ? dotsPerMeter(target->logicalDpiY()) : 0};
    const QPoint margin = marginFor(font, scale);
    const QImage full = rasterise(paintText, size, font, color, scale, fraction, margin, r);
    // Only the inked pixels: a blit costs by its rows and columns.
    const QRect ink = inkOf(full);
    _image = full.copy(ink.isEmpty() ? QRect(0, 0, 1, 1) : ink);
    _offset = (ink.isEmpty() ? QPoint() : ink.topLeft()) - margin;
    _scale = scale;
    _fraction = fraction;
    ++gImagesMade;
  }
  p.drawImage(t.inverted().map(whole + QPointF(_offset)), _image);
  return true;
}

bool CellTextImage::draw(QPainter& p, QPointF at, const QStaticText& text, QSizeF size, const QFont& font,
                         const QColor& color) {
  return draw(p, at, text.text(), size, font, color, [&text](QPainter& q, QPointF pos) { q.drawStaticText(pos, text); });
}

bool CellTextImage::isFigure(const QString& text) { return figureText(text); }

namespace {

// Draws `probe` plainly and through an image onto the same opaque pixels.
bool blendsAlike(const QStaticText& probe, const QFont& font, qreal scale, const QColor& color, qreal fx) {
  const QSizeF size = probe.size();
  const QPoint margin = marginFor(font, scale);
  const QSize box(static_cast<int>(std::ceil(size.width() * scale)) + 4 * margin.x() + 4,
                  static_cast<int>(std::ceil(size.height() * scale)) + 4 * margin.y() + 4);
  QImage plain(box, QImage::Format_ARGB32_Premultiplied);
  plain.fill(QColor(0xF4, 0xEE, 0xE2));
  plain.setDevicePixelRatio(scale);
  QImage blitted = plain;
  const QPointF device(2 * margin.x() + fx, 2 * margin.y() + 0.5);
  Raster r;
  r.hints = QPainter::TextAntialiasing;
  r.dotsPerMeterX = plain.dotsPerMeterX();
  r.dotsPerMeterY = plain.dotsPerMeterY();
  {
    QPainter p(&plain);
    p.setRenderHints(r.hints);
    p.setFont(font);
    p.setPen(color);
    p.drawStaticText(device / scale, probe);
  }
  const QPointF whole(std::floor(device.x()), std::floor(device.y()));
  const QImage image = rasterise([&probe](QPainter& q, QPointF pos) { q.drawStaticText(pos, probe); }, size, font,
                                 color, scale, device - whole, margin, r);
  {
    QPainter p(&blitted);
    p.drawImage((whole - QPointF(margin)) / scale, image);
  }
  return plain == blitted;
}

QStaticText probeText(const QString& text, const QFont& font) {
  QStaticText t(text);
  t.setTextFormat(Qt::PlainText);
  t.prepare(QTransform(), font);
  return t;
}

}  // namespace

bool CellTextImage::probe(const QFont& font, qreal scale) {
  const std::u16string_view chars(kFigureChars);
  // Every figure character and unit at each quarter pixel, with an opaque and a
  // translucent pen (the toolkit blends them differently) ...
  const QStaticText all =
      probeText(QString::fromUtf16(chars.data(), static_cast<qsizetype>(chars.size())) + QString::fromUtf16(kUnitChars), font);
  for (const QColor& color : {QColor(0x30, 0x33, 0x3A), QColor(0xE9, 0x24, 0x24, 150)}) {
    for (const qreal fx : {0.0, 0.25, 0.5, 0.75}) {
      if (!blendsAlike(all, font, scale, color, fx)) return false;
    }
  }
  // ... and every pair of them side by side (a unit only after a digit),
  // at the fractions the advances carry them to.
  QString pairs;
  for (const char16_t a : chars) {
    const bool digit = a >= u'0' && a <= u'9';
    for (const std::u16string_view then : {chars, digit ? std::u16string_view(kUnitChars) : std::u16string_view()}) {
      for (const char16_t b : then) {
        pairs += QChar(a);
        pairs += QChar(b);
        pairs += QLatin1Char(' ');
      }
    }
  }
  return blendsAlike(probeText(pairs, font), font, scale, QColor(0x30, 0x33, 0x3A), 0);
}

CellTextImage::Probe CellTextImage::probed(const QFont& font, qreal scale) {
  // The font last answered on this thread: a table asks for one or two
  // fonts, and the key of a font is a string built anew on every ask.
  struct Last {
    QFont font;
    qreal scale = 0;
    Probe answer = Probe::running;
  };
  thread_local Last last;
  if (last.answer != Probe::running && last.scale == scale && last.font == font &&
      last.font.resolveMask() == font.resolveMask()) {
    return last.answer;
  }
  const Probe answer = probedByKey(font, scale);
  if (answer != Probe::running) last = Last{font, scale, answer};
  return answer;
}

CellTextImage::Probe CellTextImage::probedByKey(const QFont& font, qreal scale) {
  // Kept to the end of the process: a probe may still run while statics go.
  static auto* lock = new std::mutex;
  static auto* known = new QHash<QString, Probe>;
  const QString key = font.key() + QLatin1Char('@') + QString::number(scale);
  {
    const std::lock_guard hold(*lock);
    if (const auto it = known->constFind(key); it != known->cend()) return *it;
    known->insert(key, Probe::running);
  }
  // The probe takes a few milliseconds: off the window thread, drawing
  // plainly meanwhile. It resolves a font of its own: a font shared with the
  // window thread would have its engines swapped under it.
  QThreadPool::globalInstance()->start(
      [description = font.toString(), families = font.families(), hinting = font.hintingPreference(), scale, key] {
        QFont own;
        own.fromString(description);
        own.setFamilies(families);
        own.setHintingPreference(hinting);
        const bool alike = probe(own, scale);
        const std::lock_guard hold(*lock);
        known->insert(key, alike ? Probe::alike : Probe::differs);
      });
  return Probe::running;
}

bool CellTextImage::matchesPlainText(const QFont& font, qreal scale) { return probed(font, scale) == Probe::alike; }

quint64 CellTextImage::imagesMade() { return gImagesMade; }

void CellTextImage::setEnabled(bool on) { gEnabled = on; }

}  // namespace qorvi::table
