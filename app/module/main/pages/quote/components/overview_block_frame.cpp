#include "app/module/main/pages/quote/components/overview_block_frame.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPainter>
#include <QWidget>

namespace qorvi::module::main {

void paintOverviewBlockFrame(QWidget& block) {
  const theme::TitlePanelStyle& st = theme::AppTheme::of(&block).styles().titlePanel;
  const qreal b = st.borderWidth;
  QPainter p(&block);
  p.fillRect(block.rect(), st.background);
  p.setPen(QPen(st.border, b));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(block.rect()).adjusted(b / 2, b / 2, -b / 2, -b / 2));
}

}  // namespace qorvi::module::main
