#include "app/module/custom/card/kline/cross_line_info_widget.h"

#include "app/module/custom/card/kline/kline_cc_view_model.h"
#include "app_theme/app_theme.h"
#include "app_theme/kline_card_style.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qorvi::module::custom {

namespace {

theme::KLineCardCrossLineStyle crossLineStyle(const QWidget* w) { return theme::KLineCardStyles::of(w).crossLine; }

}  // namespace

CrossLineInfoWidget::CrossLineInfoWidget(KLineCCViewModel& viewModel, QWidget* parent)
    : QWidget(parent), _viewModel(&viewModel) {
  setObjectName(QStringLiteral("CrossLineInfoWidget"));
  // Presses reach the header under it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  theme::AppTheme::repaintOnChange(this);
  _subscription = viewModel.crossLine().stream().listen(
      [this](const std::vector<qorvi::kline::ValueInfo>& values) { onValues(values); });
}

void CrossLineInfoWidget::onValues(const std::vector<qorvi::kline::ValueInfo>& values) {
  if (values == _values) return;
  _values = values;
  setVisible(!_values.empty());
  if (!_values.empty()) raise();
  update();
}

int CrossLineInfoWidget::columnsFor(qreal width) {
  const theme::KLineCardCrossLineStyle s;
  const qreal rest = width - s.dateWidth;
  if (!(rest > 0)) return 0;
  return std::min(s.maxColumns, static_cast<int>(std::floor(rest / s.columnStep)));
}

QRectF CrossLineInfoWidget::dateRect() const {
  const theme::KLineCardCrossLineStyle s = crossLineStyle(this);
  return {0, 0, s.dateWidth, s.height};
}

QRectF CrossLineInfoWidget::cellRect(int index) const {
  const theme::KLineCardCrossLineStyle s = crossLineStyle(this);
  const int columns = columnsFor(width());
  if (columns <= 0) return {};
  const qreal cellWidth = (width() - s.dateWidth) / columns;
  const int row = index / columns;
  const int column = index % columns;
  return {s.dateWidth + column * cellWidth, row * s.cellHeight, cellWidth, s.cellHeight};
}

void CrossLineInfoWidget::placeIn(const QSize& content) {
  const theme::KLineCardCrossLineStyle s = crossLineStyle(this);
  setGeometry(static_cast<int>(s.side), static_cast<int>(s.top),
              std::max(0, content.width() - 2 * static_cast<int>(s.side)), static_cast<int>(s.height));
}

void CrossLineInfoWidget::paintEvent(QPaintEvent*) {
  if (_values.empty()) return;
  const theme::KLineCardCrossLineStyle s = crossLineStyle(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QPainterPath band;
  band.addRoundedRect(QRectF(rect()), s.radius, s.radius);
  p.fillPath(band, s.background);

  QFont f = font();
  f.setPixelSize(s.pixelSize);
  p.setFont(f);
  // The date: its label above its text, centred in its column.
  const qorvi::kline::ValueInfo& date = _values.back();
  const QRectF column = dateRect();
  p.setPen(s.labelFg);
  p.drawText(QRectF(column.left(), column.top(), column.width(), column.height() / 2),
             Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, date.label);
  p.setPen(s.dateFg);
  p.drawText(QRectF(column.left(), column.center().y(), column.width(), column.height() / 2),
             Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, date.text);

  const int columns = columnsFor(width());
  if (columns <= 0) return;
  const int rows = static_cast<int>(std::floor(s.height / s.cellHeight));
  const int cells = std::min(static_cast<int>(_values.size()) - 1, columns * rows);
  for (int i = 0; i < cells; ++i) {
    const qorvi::kline::ValueInfo& value = _values[static_cast<std::size_t>(i)];
    const QRectF box = cellRect(i).adjusted(s.cellPadding, 0, -s.cellPadding, 0);
    p.setPen(s.labelFg);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, value.label);
    p.setPen(value.color);
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, value.text);
  }
}

}  // namespace qorvi::module::custom
