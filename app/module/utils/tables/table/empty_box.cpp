#include "app/module/utils/tables/table/empty_box.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

namespace qorvi::module::tables {

namespace {
QFont textFont(const QWidget* w, const theme::RankListStyle& st) {
  QFont f = w->font();
  f.setPixelSize(st.textPixelSize);
  return f;
}
}  // namespace

EmptyBox::EmptyBox(QString text, bool isSliver, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _isSliver(isSliver) {
  theme::AppTheme::repaintOnChange(this);
}

QSizeF EmptyBox::imageSize() const {
  const theme::AppTheme& t = theme::AppTheme::of(this);
  const QPixmap image(t.assets(kImage));
  const qreal w = t.styles().rankList.emptyImageWidth;
  if (image.isNull() || image.width() == 0) return {w, w};
  return {w, w * image.height() / image.width()};
}

QSize EmptyBox::sizeHint() const {
  const theme::RankListStyle& st = theme::AppTheme::of(this).styles().rankList;
  const QSizeF image = imageSize();
  const QFontMetricsF fm(textFont(this, st));
  const qreal w = std::max(image.width(), fm.horizontalAdvance(_text));
  const qreal h = image.height() + (_text.isEmpty() ? 0 : st.emptyGap + fm.height());
  return QSizeF(w, h).toSize() + QSize(1, 1);
}

void EmptyBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const theme::AppTheme& t = theme::AppTheme::of(this);
  const theme::RankListStyle& st = t.styles().rankList;
  p.fillRect(rect(), st.emptyBg);
  const QFont font = textFont(this, st);
  const QFontMetricsF fm(font);
  const QSizeF image = imageSize();
  const qreal total = image.height() + (_text.isEmpty() ? 0 : st.emptyGap + fm.height());
  qreal y = (height() - total) / 2;
  const QPixmap picture(t.assets(kImage));
  if (!picture.isNull()) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRectF(QPointF((width() - image.width()) / 2, y), image), picture, picture.rect());
  }
  if (_text.isEmpty()) return;
  y += image.height() + st.emptyGap;
  p.setFont(font);
  p.setPen(st.emptyFg);
  p.drawText(QRectF(0, y, width(), fm.height()), Qt::AlignHCenter | Qt::AlignVCenter, _text);
}

}  // namespace qorvi::module::tables
