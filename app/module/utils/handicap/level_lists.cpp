#include "app/module/utils/handicap/level_lists.h"

#include "app/widgets/table/flash_set.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QVBoxLayout>

namespace qorvi::module::handicap {

table::GridView* makeLevelList(const table::GridModel* rows, clock::Clock& clock) {
  auto* view = new table::GridView(nullptr, clock);
  view->setFrameShape(QFrame::NoFrame);
  view->setAutoFillBackground(false);
  view->viewport()->setAutoFillBackground(false);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setModel(rows);
  return view;
}

table::FlashLook levelFlashLook(const theme::AppTheme& t) {
  const auto& cs = t.styles().handicapLevelCell;
  const auto& c = t.color();
  table::FlashLook look;
  look.kind = table::FlashLook::Kind::ripple;
  look.gradient = false;
  look.rise = t.raiseFall(c.fall, c.raise);
  look.fall = t.raiseFall(c.raise, c.fall);
  look.fillOpacity = cs.flashFillOpacity;
  look.borderOpacity = cs.flashBorderOpacity;
  return look;
}

QWidget* stackedSideHost(QWidget* frame, HandicapDirection side) {
  auto* host = new QWidget;
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  if (side == HandicapDirection::sell) column->addStretch(1);
  column->addWidget(frame);
  if (side == HandicapDirection::buy) column->addStretch(1);
  return host;
}

QString LevelRowIds::at(const QString& symbol, int row, int rows) const {
  if (_symbol != symbol || static_cast<int>(_ids.size()) != rows) {
    _symbol = symbol;
    _ids.clear();
    for (int r = 0; r < rows; ++r) {
      const int level = _bottomUp ? rows - 1 - r : r;
      _ids.push_back(symbol + QLatin1Char('|') + _list + QLatin1Char('|') + QString::number(level));
    }
  }
  return row >= 0 && row < rows ? _ids[static_cast<std::size_t>(row)] : QString();
}

}  // namespace qorvi::module::handicap
