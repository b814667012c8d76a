#include "app/module/quotes/pages/self_select/f10_list_widget.h"

#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/f10_style.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::quotes {

F10ListWidget::F10ListWidget(F10Type current, std::function<void(F10Type)> onTap, QWidget* parent)
    : QWidget(parent), _current(current), _onTap(std::move(onTap)) {
  setMouseTracking(true);
  setFixedWidth(int(theme::F10Style::of(this).tabListWidth));
  // Tab names follow the language.
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { update(); });
}

void F10ListWidget::setCurrent(F10Type type) {
  if (_current == type) return;
  _current = type;
  update();
}

QRect F10ListWidget::rowRect(F10Type type) const {
  const int h = int(theme::F10Style::of(this).tabRowHeight);
  return {0, F10TypeExtension::indexOf(type) * h, width(), h};
}

QSize F10ListWidget::sizeHint() const {
  const theme::F10Style s = theme::F10Style::of(this);
  return {int(s.tabListWidth), int(s.tabRowHeight * F10TypeExtension::kAll.size())};
}

int F10ListWidget::rowAt(const QPoint& point) const {
  const int h = int(theme::F10Style::of(this).tabRowHeight);
  const int row = point.y() / h;
  return point.y() >= 0 && row < int(F10TypeExtension::kAll.size()) ? row : -1;
}

void F10ListWidget::paintEvent(QPaintEvent*) {
  const theme::F10Style s = theme::F10Style::of(this);
  QPainter p(this);
  QFont f = font();
  f.setPixelSize(s.tabPixelSize);
  p.setFont(f);
  for (F10Type type : F10TypeExtension::kAll) {
    const QRect r = rowRect(type);
    if (type == _current) {
      p.fillRect(r, s.tabSelected);
    } else if (F10TypeExtension::indexOf(type) == _hovered) {
      p.fillRect(r, s.hover);
    }
    p.setPen(s.tabFg);
    p.drawText(r.adjusted(int(s.tabPaddingH), 0, -int(s.tabPaddingH), 0), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(F10TypeExtension::localName(type, this), Qt::ElideRight,
                                          r.width() - 2 * int(s.tabPaddingH)));
  }
}

void F10ListWidget::mouseMoveEvent(QMouseEvent* event) {
  const int row = rowAt(event->position().toPoint());
  setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (row != _hovered) {
    _hovered = row;
    update();
  }
}

void F10ListWidget::leaveEvent(QEvent*) {
  _hovered = -1;
  update();
}

void F10ListWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int row = rowAt(event->position().toPoint());
  if (row >= 0 && _onTap) _onTap(F10TypeExtension::fromIndex(row));
}

}  // namespace qorvi::module::quotes
