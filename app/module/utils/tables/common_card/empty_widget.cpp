#include "app/module/utils/tables/common_card/empty_widget.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/tables_style.h"

#include <QPainter>
#include <QPixmap>

namespace qorvi::module {

EmptyWidget::EmptyWidget(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  theme::AppTheme::repaintOnChange(this);
  _localeWatch = state::watchNotifier(this, &l10n::L10nProvider::shared(), [this](state::ChangeNotifier&) { update(); });
}

QString EmptyWidget::text() const { return l10n::L10n::of(this).quotes_asset_info_no_more_data(); }

QRectF EmptyWidget::contentArea() const {
  const theme::EmptyWidgetStyle& st = theme::tablesStyles(this).emptyWidget;
  return QRectF(0, 0, std::max<qreal>(0, width() - st.rightMargin), std::max<qreal>(0, height() - st.bottomMargin));
}

void EmptyWidget::paintEvent(QPaintEvent*) {
  const theme::EmptyWidgetStyle& st = theme::tablesStyles(this).emptyWidget;
  const theme::AppTheme& t = theme::AppTheme::of(this);
  QPainter p(this);
  p.fillRect(rect(), st.background);
  const QRectF area = contentArea();
  const QPixmap image(t.assets(kImage));
  QFont f = font();
  f.setPixelSize(st.textPixelSize);
  const QFontMetricsF fm(f);
  const qreal imageHeight =
      image.isNull() ? 0 : st.imageWidth * image.height() / std::max(1, image.width());
  const qreal total = imageHeight + (imageHeight > 0 ? st.textGap : 0) + fm.height();
  qreal y = area.top() + (area.height() - total) / 2;
  if (!image.isNull()) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRectF(area.center().x() - st.imageWidth / 2, y, st.imageWidth, imageHeight), image,
                 QRectF(image.rect()));
    y += imageHeight + st.textGap;
  }
  p.setFont(f);
  p.setPen(st.textFg);
  p.drawText(QRectF(area.left(), y, area.width(), fm.height()), Qt::AlignCenter, text());
}

}  // namespace qorvi::module
