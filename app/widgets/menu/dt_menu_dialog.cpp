#include "app/widgets/menu/dt_menu_dialog.h"

#include "app/widgets/mouse/mouse_region.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "frame/frame_phase.h"

#include <QEnterEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>
#include <utility>

namespace qorvi::menu {

DTMenuDialog::DTMenuDialog(DTMenuConfig config, std::function<void()> close, QWidget* parent)
    : QWidget(parent),
      _config(std::move(config)),
      _close(std::move(close)),
      _layout(_config, theme::AppTheme::of(parent).styles().menu, devicePixelRatioF()) {
  setMouseTracking(true);
  setFixedSize(sizeHint());
  _themeWatch = theme::AppTheme::repaintOnChange(this);
}

DTMenuDialog::~DTMenuDialog() = default;

QSize DTMenuDialog::sizeHint() const {
  return QSize(qCeil(_layout.size().width()), qCeil(_layout.size().height()));
}

void DTMenuDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  _layout.paint(p, theme::AppTheme::of(this).styles().menu, {_hoveredIndex, _openEntry, _pointer, _scroll});
}

void DTMenuDialog::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  pointerAt(event->position());
}

void DTMenuDialog::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  pointerAt(std::nullopt);
}

void DTMenuDialog::mouseMoveEvent(QMouseEvent* event) {
  pointerAt(event->position());
  // Moves belong to this menu only while a press on a row lasts.
  if (!_pressed.isRow()) {
    event->ignore();
    return;
  }
  event->accept();
  // A drag beyond the slop is no tap.
  if (QLineF(_pressPos, event->position()).length() > ui::MouseRegion::kTapSlop) _pressed = {};
}

void DTMenuDialog::pointerAt(std::optional<QPointF> point) {
  _pointerPos = point;
  const DTMenuHit hit = point ? hitTest(*point) : DTMenuHit{};
  const bool changed = hit != _pointer;
  _pointer = hit;
  if (hit.part == DTMenuHit::Part::entry && hit.entry != _hoveredIndex) {
    _hoveredIndex = hit.entry;
    scheduleRebuild();
  }
  if (hit.inMainPanel() != _mainHovered || hit.inSubPanel() != _subHovered) {
    _mainHovered = hit.inMainPanel();
    _subHovered = hit.inSubPanel();
    scheduleRebuild();
  }
  if (!changed) return;
  if (_mainHovered || _subHovered) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
  update();
}

void DTMenuDialog::scheduleRebuild() {
  if (_rebuildScheduled) return;
  _rebuildScheduled = true;
  QPointer<DTMenuDialog> self = this;
  frame::addPostFrameCallback([self] {
    if (!self) return;
    self->_rebuildScheduled = false;
    self->rebuild();
  });
}

void DTMenuDialog::rebuild() {
  if (!_mainHovered && !_subHovered) _hoveredIndex = -1;
  const int open = _layout.hasSubPanel(_hoveredIndex) ? _hoveredIndex : -1;
  if (open != _openEntry) {
    _openEntry = open;
    // Each sub-panel opens at its top.
    _scroll.sub = 0;
    // What lies under a still pointer changed with the panels.
    pointerAt(_pointerPos);
  }
  update();
}

void DTMenuDialog::press(QMouseEvent* event) {
  const DTMenuHit hit = hitTest(event->position());
  // Anything but a primary press on a row goes on to the menu layer.
  if (event->button() != Qt::LeftButton || !hit.isRow()) {
    event->ignore();
    return;
  }
  event->accept();
  _pressed = hit;
  _pressPos = event->position();
}

void DTMenuDialog::mousePressEvent(QMouseEvent* event) { press(event); }

void DTMenuDialog::mouseDoubleClickEvent(QMouseEvent* event) { press(event); }

void DTMenuDialog::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !_pressed.isRow()) {
    event->ignore();
    return;
  }
  event->accept();
  const DTMenuHit pressed = std::exchange(_pressed, {});
  if (hitTest(event->position()) == pressed) tap(pressed);
}

void DTMenuDialog::wheelEvent(QWheelEvent* event) {
  const DTMenuHit hit = hitTest(event->position());
  qreal* offset = hit.inSubPanel() ? &_scroll.sub : hit.inMainPanel() ? &_scroll.main : nullptr;
  const qreal range = hit.inSubPanel() ? _layout.subScrollRange(_openEntry) : _layout.mainScrollRange();
  if (!offset || range <= 0) {
    event->ignore();
    return;
  }
  event->accept();
  // A notch (120 eighths of a degree) moves one row; a touchpad its pixels.
  const qreal dy = !event->pixelDelta().isNull() ? -event->pixelDelta().y()
                                                  : -event->angleDelta().y() / 120.0 *
                                                        theme::AppTheme::of(this).styles().menu.itemHeight;
  const qreal next = std::clamp(*offset + dy, qreal(0), range);
  if (next == *offset) return;
  *offset = next;
  // The rows moved under a still pointer.
  pointerAt(_pointerPos);
  update();
}

void DTMenuDialog::tap(const DTMenuHit& row) {
  // The action runs after the frame that shows the release.
  QPointer<DTMenuDialog> self = this;
  frame::addPostFrameCallback([self, row] {
    if (!self) return;
    if (row.part == DTMenuHit::Part::entry) {
      self->tapEntry(row.entry);
    } else {
      self->tapSubEntry(row.entry, row.subEntry);
    }
  });
}

void DTMenuDialog::tapEntry(int index) {
  const DTMenuItem& item = _config.items()[static_cast<std::size_t>(index)];
  // Copied: the action may close the menu and with it this widget.
  const auto onItemTap = item.onItemTap;
  const bool willClose = item.willCloseDialog;
  const auto close = _close;
  if (onItemTap) onItemTap();
  if (willClose && close) close();
}

void DTMenuDialog::tapSubEntry(int index, int subIndex) {
  const DTMenuItem& item = _config.items()[static_cast<std::size_t>(index)];
  const auto onTap = (*item.subItems)[static_cast<std::size_t>(subIndex)].onTap;
  const auto close = _close;
  if (onTap) onTap();
  if (close) close();
}

}  // namespace qorvi::menu
