#include "app/module/utils/finance/series_legend.h"

#include "app_theme/icon_glyph.h"

#include <QFontMetrics>
#include <QPainter>

namespace qorvi::module::finance {

namespace {

constexpr int kMarkBox = 12;
constexpr int kMarkSize = 6;
constexpr int kMarkGap = 6;
constexpr int kEntryGap = 10;
constexpr int kNamePixelSize = 12;

QFont nameFont(const QWidget* w) {
  QFont f = w->font();
  f.setPixelSize(kNamePixelSize);
  return f;
}

}  // namespace

SeriesLegend::SeriesLegend(std::vector<SerieConfig> series, QWidget* parent)
    : QWidget(parent), _series(std::move(series)) {}

void SeriesLegend::setSeries(std::vector<SerieConfig> series) {
  _series = std::move(series);
  updateGeometry();
  update();
}

QString SeriesLegend::text() const {
  QStringList names;
  for (const SerieConfig& s : _series) names << s.name;
  return names.join(QStringLiteral(" | "));
}

QSize SeriesLegend::sizeHint() const {
  const QFontMetrics m(nameFont(this));
  int width = 0;
  for (const SerieConfig& s : _series) width += kMarkBox + kMarkGap + m.horizontalAdvance(s.name) + kEntryGap;
  return {width, std::max(kMarkBox, m.height())};
}

void SeriesLegend::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QFont font = nameFont(this);
  const QFontMetrics m(font);
  p.setFont(font);
  qreal x = 0;
  for (const SerieConfig& s : _series) {
    const QRectF mark(x, (height() - kMarkBox) / 2.0, kMarkBox, kMarkBox);
    theme::paintIconGlyph(p, mark, s.isLine ? theme::glyph::legendLine : theme::glyph::legendBar, kMarkSize, s.color);
    x += kMarkBox + kMarkGap;
    p.setFont(font);
    p.setPen(s.color);
    const int w = m.horizontalAdvance(s.name);
    p.drawText(QRectF(x, 0, w + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, s.name);
    x += w + kEntryGap;
  }
}

}  // namespace qorvi::module::finance
