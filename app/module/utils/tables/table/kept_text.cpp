#include "app/module/utils/tables/table/kept_text.h"

#include "app/widgets/table/cell_text_image.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <atomic>
#include <memory>
#include <vector>

namespace qorvi::module::tables {

namespace {

// Laid out as the painter's drawText lays out one line (so the glyphs land
// on its pixels), the shaping kept with the layout.
struct KeptText {
  QTextLayout laidOut;
  // QFontMetricsF's advance (what cells measure with) and the line's own
  // advance and height (what drawText aligns by: a fallback font, as for a
  // Chinese text, makes the line taller; unrounded, as drawText takes it).
  qreal width = 0;
  qreal advance = 0;
  qreal height = 0;
};

// The texts of one font. A table uses a handful of fonts,
// so the fonts are a short list; the texts of each are bounded (a full list
// starts over: the cells hold no layout of their own).
struct FontTexts {
  QFont font;
  QHash<QString, std::shared_ptr<KeptText>> texts;
};

constexpr qsizetype kMaxTexts = 2048;
constexpr std::size_t kMaxFonts = 32;

std::atomic<bool> gKeep{true};
std::atomic<quint64> gMade{0};

std::vector<FontTexts>& fonts() {
  static std::vector<FontTexts> all;
  return all;
}

FontTexts& fontTexts(const QFont& font) {
  auto& all = fonts();
  for (FontTexts& f : all) {
    if (f.font == font) return f;
  }
  if (all.size() >= kMaxFonts) all.clear();
  FontTexts& f = all.emplace_back();
  f.font = font;
  return f;
}

const KeptText& keptText(FontTexts& f, const QString& text) {
  auto it = f.texts.constFind(text);
  if (it != f.texts.constEnd()) return **it;
  if (f.texts.size() >= kMaxTexts) f.texts.clear();
  auto kept = std::make_shared<KeptText>();
  kept->laidOut.setText(text);
  kept->laidOut.setFont(f.font);
  kept->laidOut.setCacheEnabled(true);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  kept->laidOut.setTextOption(option);
  kept->laidOut.beginLayout();
  QTextLine line = kept->laidOut.createLine();
  line.setLineWidth(1e6);
  line.setPosition(QPointF(0, 0));
  kept->laidOut.endLayout();
  kept->width = QFontMetricsF(f.font).horizontalAdvance(text);
  kept->advance = line.horizontalAdvance();
  kept->height = line.ascent() + line.descent();
  ++gMade;
  return *f.texts.insert(text, std::move(kept)).value();
}

}  // namespace

void drawKeptText(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text,
                  const QFont& font) {
  painter.setFont(font);
  if (!gKeep || text.isEmpty() || !table::CellTextImage::isRaster(painter)) {
    painter.drawText(box, alignment, text);
    return;
  }
  FontTexts& f = fontTexts(font);
  const KeptText& kept = keptText(f, text);
  qreal x = box.left();
  if (alignment & Qt::AlignRight) {
    x = box.right() - kept.advance;
  } else if (alignment & Qt::AlignHCenter) {
    x = box.left() + (box.width() - kept.advance) / 2;
  }
  qreal y = box.top();
  if (alignment & Qt::AlignBottom) {
    y = box.bottom() - kept.height;
  } else if (alignment & Qt::AlignVCenter) {
    y = box.top() + (box.height() - kept.height) / 2;
  }
  kept.laidOut.draw(&painter, QPointF(x, y));
}

qreal keptTextWidth(QPainter& painter, const QString& text, const QFont& font) {
  if (!gKeep || !table::CellTextImage::isRaster(painter)) return QFontMetricsF(font).horizontalAdvance(text);
  return keptText(fontTexts(font), text).width;
}

void setKeepTexts(bool on) { gKeep = on; }

quint64 keptTextsMade() { return gMade; }

}  // namespace qorvi::module::tables
