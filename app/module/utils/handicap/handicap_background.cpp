#include "app/module/utils/handicap/handicap_background.h"

#include "app/widgets/table/band_fill.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPainter>

namespace qorvi::module::handicap {

HandicapBackground::HandicapBackground(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  theme::AppTheme::repaintOnChange(this);
}

void HandicapBackground::paint(QPainter& painter, const QRectF& rect, const theme::AppTheme& theme) {
  const theme::CustomColor& c = theme.color();
  const qreal opacity = theme.styles().handicapBackground.tintOpacity;
  QColor bid = theme.raiseFall(c.fall, c.raise);
  QColor ask = theme.raiseFall(c.raise, c.fall);
  bid.setAlphaF(opacity);
  ask.setAlphaF(opacity);
  const qreal half = rect.width() / 2;
  table::fillInBands(painter, QRectF(rect.left(), rect.top(), half, rect.height()), bid);
  table::fillInBands(painter, QRectF(rect.left() + half, rect.top(), rect.width() - half, rect.height()), ask);
}

void HandicapBackground::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint(painter, QRectF(rect()), theme::AppTheme::of(this));
}

}  // namespace qorvi::module::handicap
