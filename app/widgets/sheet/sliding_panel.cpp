#include "app/widgets/sheet/sliding_panel.h"

#include "animation/animation_controller.h"
#include "animation/curves.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "frame/frame_clock.h"
#include "navigator/navigator.h"

#include <QMouseEvent>

namespace qorvi::ui {

SlidingPanel::SlidingPanel(Edge edge, QWidget* parent) : QWidget(parent), _edge(edge) {
  setAttribute(Qt::WA_TranslucentBackground);
}

SlidingPanel::~SlidingPanel() = default;

void SlidingPanel::setPanel(QWidget* panel) {
  _panel = panel;
  _panel->setParent(this);
  placePanel();
}

QSize SlidingPanel::sizeHint() const { return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); }

QRect SlidingPanel::restingRect() const {
  if (!_panel) return {};
  const QSize hint = _panel->sizeHint();
  switch (_edge) {
    case Edge::bottom: {
      const int h = std::min(height(), hint.height());
      return QRect(0, height() - h, width(), h);
    }
    case Edge::left:
      return QRect(0, 0, std::min(width(), hint.width()), height());
    case Edge::right: {
      const int w = std::min(width(), hint.width());
      return QRect(width() - w, 0, w, height());
    }
  }
  return {};
}

double SlidingPanel::slideProgress() const { return _slide ? _slide->value() : 1.0; }

void SlidingPanel::placePanel() {
  if (!_panel) return;
  QRect r = restingRect();
  const double hidden = 1.0 - animation::standardEasing().valueForProgress(slideProgress());
  switch (_edge) {
    case Edge::bottom:
      r.translate(0, int(r.height() * hidden));
      break;
    case Edge::left:
      r.translate(-int(r.width() * hidden), 0);
      break;
    case Edge::right:
      r.translate(int(r.width() * hidden), 0);
      break;
  }
  _panel->setGeometry(r);
}

void SlidingPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_slid) return;
  _slid = true;
  const int ms = theme::AppTheme::of(this).styles().sheetMotion.slideMs;
  _slide = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this), std::chrono::milliseconds(ms));
  connect(_slide.get(), &animation::AnimationController::valueChanged, this, [this] { placePanel(); });
  placePanel();
  _slide->forward();
}

void SlidingPanel::resizeEvent(QResizeEvent*) { placePanel(); }

void SlidingPanel::popRoute() {
  if (navigator::Navigator* nav = navigator::Navigator::of(this)) nav->pop();
}

void SlidingPanel::mousePressEvent(QMouseEvent* event) {
  // A click the panel left unhandled stays with the panel.
  if (_panel && _panel->geometry().contains(event->position().toPoint())) {
    event->accept();
    return;
  }
  if (!_freeAreaPops) {
    event->ignore();
    return;
  }
  _pressedFree = event->button() == Qt::LeftButton;
  event->accept();
}

void SlidingPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (!_pressedFree) {
    event->ignore();
    return;
  }
  _pressedFree = false;
  if (rect().contains(event->position().toPoint()) && !(_panel && _panel->geometry().contains(event->position().toPoint()))) {
    popRoute();
  }
}

}  // namespace qorvi::ui
