#include "app/module/user_account/pages/mine_info/info_tile.h"

#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/mine_info_style.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::user_account {

const theme::MineInfoStyle& mineInfoStyle(const QWidget* widget) {
  return theme::mineInfoStyles(theme::AppTheme::of(widget));
}

InfoTile::InfoTile(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (_options.onTap) setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

void InfoTile::setValue(const QString& value) {
  if (value == _options.value) return;
  _options.value = value;
  update();
}

void InfoTile::setTitle(const QString& title) {
  if (title == _options.title) return;
  _options.title = title;
  update();
}

void InfoTile::setTrailing(QWidget* trailing) {
  delete _trailing.data();
  _trailing = trailing;
  if (trailing) {
    trailing->setParent(this);
    trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
    trailing->show();
  }
  placeTrailing();
  updateGeometry();
}

QFont InfoTile::rowFont() const {
  QFont f = font();
  f.setPixelSize(mineInfoStyle(this).rowPixelSize);
  return f;
}

QSize InfoTile::sizeHint() const {
  const theme::MineInfoStyle& st = mineInfoStyle(this);
  const int content = std::max(QFontMetrics(rowFont()).height(), _trailing ? _trailing->height() : 0);
  return {320, content + 2 * st.rowPadding};
}

QSize InfoTile::minimumSizeHint() const { return {0, sizeHint().height()}; }

QRect InfoTile::valueRect() const {
  const theme::MineInfoStyle& st = mineInfoStyle(this);
  const int titleWidth = QFontMetrics(rowFont()).horizontalAdvance(_options.title);
  const int left = st.rowPadding + titleWidth + st.rowPadding;
  const int right = width() - st.rowPadding - (_options.hideArrow ? 0 : st.arrowSize);
  return QRect(left, 0, std::max(0, right - left), height());
}

QString InfoTile::paintedValue() const {
  return QFontMetrics(rowFont()).elidedText(_options.value, Qt::ElideRight, valueRect().width());
}

void InfoTile::placeTrailing() {
  if (!_trailing) return;
  const QRect room = valueRect();
  const QSize size = _trailing->size();
  _trailing->move(room.right() + 1 - size.width(), (height() - size.height()) / 2);
}

void InfoTile::resizeEvent(QResizeEvent*) { placeTrailing(); }

void InfoTile::paintEvent(QPaintEvent*) {
  const theme::MineInfoStyle& st = mineInfoStyle(this);
  QPainter p(this);
  p.fillRect(rect(), st.rowBg);
  p.setFont(rowFont());
  p.setPen(st.titleFg);
  p.drawText(QRect(st.rowPadding, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, _options.title);
  if (!_trailing) {
    p.setPen(st.valueFg);
    p.drawText(valueRect(), Qt::AlignRight | Qt::AlignVCenter, paintedValue());
  }
  if (!_options.hideArrow) {
    const QRectF arrow(width() - st.rowPadding - st.arrowSize, (height() - st.arrowSize) / 2.0, st.arrowSize,
                       st.arrowSize);
    theme::paintIconGlyph(p, arrow, theme::glyph::forward, st.arrowSize, st.arrowFg);
  }
  if (_options.showDivider) {
    p.fillRect(QRectF(st.rowPadding, height() - st.dividerWidth, width() - st.rowPadding, st.dividerWidth),
               st.dividerFg);
  }
}

void InfoTile::tap() {
  if (!_throttle.tryAcquire()) return;
  if (_options.onTap) _options.onTap();
}

void InfoTile::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

}  // namespace qorvi::module::user_account
