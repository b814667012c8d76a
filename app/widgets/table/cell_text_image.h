// A cell's shaped text rasterised once into an image of its device pixels and
// blitted on later paints: a full repaint of a live table costs one blend per
// cell instead of one glyph blend per character. The image stands only while
// everything it was drawn with stays (text, font, colour, device scale and the
// sub-pixel offset of its position); the owner clears it when the text, font
// or colour changes. A text is drawn plainly the first time after a change, so
// a value that changes every frame never pays for an image it will not reuse.
//
// Where the toolkit would blend a glyph differently onto a transparent image
// than onto the opaque window (gamma-corrected or sub-pixel text), the images
// would show other pixels: only figures get images (digits and the signs and
// units around them), each font is probed once per device scale, and a font
// whose probe differs is always drawn plainly.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <functional>

class QFont;
class QString;
class QPainter;
class QStaticText;

namespace qorvi::table {

class CellTextImage final {
public:
  void clear();
  // Draws the text from the image with its top-left at `at`, rasterising the
  // image through `paintText` (which draws it at a top-left on a painter set
  // to `font` and a pen of `color`) on the second draw of the same text;
  // `text` is what it shows, `size` its extent. False: nothing was drawn, the
  // caller draws it plainly (the painter's state may not be met by an image).
  using TextPainter = std::function<void(QPainter&, QPointF)>;
  bool draw(QPainter& p, QPointF at, const QString& text, QSizeF size, const QFont& font, const QColor& color,
            const TextPainter& paintText);
  bool draw(QPainter& p, QPointF at, const QStaticText& text, QSizeF size, const QFont& font, const QColor& color);
  [[nodiscard]] bool hasImage() const { return !_image.isNull(); }

  // Whether `p` paints pixels in memory (not a printer, a PDF or a recorder).
  [[nodiscard]] static bool isRaster(QPainter& p);
  // Digits and the signs and units around them: the texts that get images.
  [[nodiscard]] static bool isFigure(const QString& text);
  // Whether images of `font` at device `scale` blend to the same pixels as
  // plain text: probed once per font and scale on a pool thread, false until
  // the probe has answered.
  [[nodiscard]] static bool matchesPlainText(const QFont& font, qreal scale);
  // The probe itself, on the calling thread.
  [[nodiscard]] static bool probe(const QFont& font, qreal scale);
  // Images drawn since start (tests and bench).
  [[nodiscard]] static quint64 imagesMade();
  // Off: every text is drawn plainly (the bench's baseline, the tests'
  // reference pixels). On by default.
  static void setEnabled(bool on);

private:
  enum class Probe : unsigned char { running, alike, differs };
  [[nodiscard]] static Probe probed(const QFont& font, qreal scale);
  [[nodiscard]] static Probe probedByKey(const QFont& font, qreal scale);

  QImage _image;
  // The device scale and the fraction of the device position the image was
  // rasterised for, and where its top-left lies from the device pixel the
  // text's top-left falls in.
  qreal _scale = 0;
  QPointF _fraction;
  QPoint _offset;
  int _plainDraws = 0;
  // Until the next change: a text or font that images cannot match.
  bool _plainOnly = false;
};

}  // namespace qorvi::table
