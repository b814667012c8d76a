// A quote table's worth of rows for the table benches: CJK names and
// formatted numbers in 15 columns, two of them pinned.
#pragma once

#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "support/paint_timer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace qorvi::bench {

class QuoteRows final : public table::GridModel {
public:
  explicit QuoteRows(int rows) : _rows(rows) {
    const QStringList names{QStringLiteral("腾讯控股"), QStringLiteral("阿里巴巴-W"), QStringLiteral("美团-W"),
                            QStringLiteral("小米集团-W"), QStringLiteral("香港交易所"), QStringLiteral("汇丰控股")};
    for (int r = 0; r < rows; ++r) _names.push_back(names[r % names.size()] + QString::number(r % 97));
  }
  [[nodiscard]] int rowCount() const override { return _rows; }
  void cell(int row, int column, table::GridCell& out) const override {
    if (column == 0) {
      out = table::GridCell::ofText(_names[static_cast<std::size_t>(row)], Qt::black, 14);
      return;
    }
    if (column == 1) {
      out = table::GridCell::ofText(QStringLiteral("%1.HK").arg(row % 10000, 5, 10, QLatin1Char('0')), Qt::darkGray, 12);
      return;
    }
    const double v = (row * 31 + column * 17) % 100000 / 100.0;
    out = table::GridCell::ofNumber(QLocale::c().toString(v, 'f', 2), v > 500 ? Qt::red : Qt::darkGreen, 14);
  }
  [[nodiscard]] QString rowIdentity(int row) const override { return _names[static_cast<std::size_t>(row)]; }

private:
  int _rows;
  std::vector<QString> _names;
};

inline table::GridSpec quoteSpec() {
  table::GridSpec spec;
  for (int c = 0; c < 15; ++c) spec.columns.push_back({table::GridColumn::Sizing::fixed, c == 0 ? 120.0 : 90.0});
  spec.pinnedColumns = 2;
  spec.headerHeight = 28;
  spec.headerLine = 1;
  spec.rowHeight = 27;
  spec.rowSeparator = 1;
  spec.columnDivider = 1;
  spec.lineColor = QColor(0xFFE5E5E5);
  spec.zebra = {Qt::white, QColor(0xFFF7F7F7)};
  spec.headerColor = QColor(0xFFF7F7F7);
  spec.hoverColor = QColor(0xFFEEF3FF);
  spec.selectColor = QColor(0xFFDDE8FF);
  return spec;
}

// The baseline of the table benches: the same visible cells painted with a
// bare QPainter (a row fill, then each cell's text drawn as it comes) onto an
// image of the view's size, `times` times; the paints' times in ms.
inline std::vector<double> barePaintMs(const table::GridView& view, int times = 60) {
  const table::GridModel* model = view.model();
  const table::GridSpec& spec = view.spec();
  const QSize size = view.viewport()->size();
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  const auto [first, last] = view.visibleRange();
  std::vector<double> ms;
  table::GridCell cell;
  for (int i = 0; i < times; ++i) {
    QElapsedTimer timer;
    timer.start();
    QPainter p(&image);
    QFont font = view.font();
    for (int row = first; row >= 0 && row <= last; ++row) {
      const QRectF box = view.rowRect(row);
      p.fillRect(box, spec.zebra.empty() ? QColor(Qt::white) : spec.zebra[static_cast<std::size_t>(row) % spec.zebra.size()]);
      for (int c = 0; c < static_cast<int>(spec.columns.size()); ++c) {
        const QRectF r = view.cellRect(row, c);
        if (r.right() < 0 || r.left() > size.width()) continue;
        cell.clear();
        model->cell(row, c, cell);
        font.setPixelSize(static_cast<int>(cell.pixelSize));
        p.setFont(font);
        p.setPen(cell.color);
        p.drawText(r, static_cast<int>(cell.alignment), cell.text);
      }
    }
    p.end();
    ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  return ms;
}

}  // namespace qorvi::bench
