#include "app/module/utils/region/region_index_bar.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module {

namespace {
const ::qorvi::theme::RegionListStyle& indexStyle(const QWidget* w) { return ::qorvi::theme::AppTheme::of(w).styles().regionList; }
}  // namespace

RegionIndexBar::RegionIndexBar(QStringList letters, QWidget* parent) : QWidget(parent), _letters(std::move(letters)) {
  ::qorvi::theme::AppTheme::watch(this, [this](::qorvi::theme::AppTheme&) { update(); });
}

QSize RegionIndexBar::sizeHint() const {
  const ::qorvi::theme::RegionListStyle& s = indexStyle(this);
  return {s.indexBarWidth, s.indexRowHeight * int(_letters.size())};
}

int RegionIndexBar::top() const {
  return std::max(0, (height() - indexStyle(this).indexRowHeight * int(_letters.size())) / 2);
}

int RegionIndexBar::letterAt(int y) const {
  if (_letters.isEmpty()) return -1;
  const int row = (y - top()) / indexStyle(this).indexRowHeight;
  return std::clamp(row, 0, int(_letters.size()) - 1);
}

void RegionIndexBar::paintEvent(QPaintEvent*) {
  const ::qorvi::theme::RegionListStyle& s = indexStyle(this);
  QPainter p(this);
  QFont f = font();
  f.setPixelSize(s.indexPixelSize);
  p.setFont(f);
  p.setPen(s.grey);
  int y = top();
  for (const QString& letter : _letters) {
    p.drawText(QRect(0, y, width(), s.indexRowHeight), Qt::AlignCenter, letter);
    y += s.indexRowHeight;
  }
}

void RegionIndexBar::pickAt(int y) {
  const int i = letterAt(y);
  if (i < 0 || i == _current) return;
  _current = i;
  Q_EMIT picked(_letters[i]);
}

void RegionIndexBar::mousePressEvent(QMouseEvent* event) {
  _current = -1;
  pickAt(event->position().toPoint().y());
}

void RegionIndexBar::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) pickAt(event->position().toPoint().y());
}

void RegionIndexBar::mouseReleaseEvent(QMouseEvent*) {
  _current = -1;
  Q_EMIT picked(std::nullopt);
}

}  // namespace qorvi::module
