#include "app/module/utils/handicap/level_list_frame.h"

#include "app/module/utils/handicap/handicap_background.h"
#include "app/widgets/table/band_fill.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::handicap {

LevelListFrame::LevelListFrame(QWidget* list, std::optional<HandicapDirection> side, QMargins margins, QWidget* parent)
    : QWidget(parent), _side(side) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(margins);
  layout->setSpacing(0);
  layout->addWidget(list);
  theme::AppTheme::repaintOnChange(this);
}

void LevelListFrame::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const auto& t = theme::AppTheme::of(this);
  if (!_side) {
    HandicapBackground::paint(p, QRectF(rect()), t);
    return;
  }
  const auto& c = t.color();
  QColor tint = *_side == HandicapDirection::buy ? t.raiseFall(c.fall, c.raise) : t.raiseFall(c.raise, c.fall);
  tint.setAlphaF(t.styles().handicapLevel.singleTintOpacity);
  // Only what is repainted: a live column of the list is a narrow strip.
  for (const QRect& r : event->region().intersected(rect())) table::fillInBands(p, QRectF(r), tint);
}

}  // namespace qorvi::module::handicap
