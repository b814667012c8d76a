#include "app/module/utils/tables/table/filter_bar_layout.h"

#include "app/module/utils/tables/stock_select/stock_select.h"

#include <QScrollArea>
#include <QWidget>
#include <algorithm>

namespace qorvi::module::tables {

QScrollArea* makeFilterStrip(QWidget* parent) {
  auto* strip = new QScrollArea(parent);
  strip->setFrameShape(QFrame::NoFrame);
  strip->setWidgetResizable(false);
  strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  strip->viewport()->setAutoFillBackground(false);
  return strip;
}

void layoutFilterBar(int width, const FilterBarMetrics& metrics, QWidget* refresh, QWidget* exporter, QWidget* strip,
                     StockSelect* stocks) {
  const int barH = int(metrics.height);
  int x = int(metrics.leading);
  const QSize r = refresh->sizeHint();
  refresh->setGeometry(x, (barH - r.height()) / 2, r.width(), r.height());
  x += r.width();
  if (exporter) {
    const QSize e = exporter->sizeHint();
    exporter->setGeometry(x, (barH - e.height()) / 2, e.width(), e.height());
    x += e.width();
  }
  x += int(metrics.gap);
  int right = width;
  if (stocks) {
    stocks->setTitleWidth(std::max<qreal>(0, width - metrics.stockSelectReserve));
    const QSize s = stocks->sizeHint();
    right -= s.width() + int(metrics.gap);
    stocks->setGeometry(right, (barH - s.height()) / 2, s.width(), s.height());
  }
  strip->setGeometry(x, 0, std::max(0, right - x), barH);
}

int layoutBottomTip(QWidget* tip, int width, int height) {
  if (tip == nullptr) return height;
  const int tipH = tip->sizeHint().height();
  tip->setGeometry(0, height - tipH, width, tipH);
  return height - tipH;
}

}  // namespace qorvi::module::tables
