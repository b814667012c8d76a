#include "app/widgets/overlay/dropdown_overlay.h"

#include "animation/animation_controller.h"
#include "animation/curves.h"
#include "app_theme/veil_style.h"
#include "frame/frame_clock.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::overlay {

namespace {

// The dimmed area over the content; a tap on it calls back.
class DropBarrier final : public QWidget {
public:
  DropBarrier(DropdownOverlay& owner, std::function<void()> onTap)
      : QWidget(&owner), _owner(owner), _onTap(std::move(onTap)) {}
  qreal opacity = 0;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setOpacity(opacity);
    p.fillRect(rect(), _owner.barrierColor());
  }
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap) _onTap();
  }

private:
  DropdownOverlay& _owner;
  std::function<void()> _onTap;
};

}  // namespace

DropdownOverlay::DropdownOverlay(QWidget* panel, QWidget* child, bool shown, DropdownOverlayOptions options,
                                 QWidget* parent)
    : QWidget(parent), _panel(panel), _child(child), _options(std::move(options)), _shown(shown) {
  if (_child) _child->setParent(this);
  _barrier = new DropBarrier(*this, [this] {
    if (_options.onBarrierTap) _options.onBarrierTap();
  });
  _barrier->hide();
  if (_panel) {
    _panel->setParent(this);
    _panel->hide();
  }
  sync();
}

DropdownOverlay::~DropdownOverlay() = default;

QWidget* DropdownOverlay::barrier() const { return _barrier; }

QColor DropdownOverlay::barrierColor() const { return _options.barrierColor.value_or(theme::veilStyle().dropdownBarrier); }

animation::AnimationController& DropdownOverlay::controller() {
  if (!_controller) {
    _controller = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this), _options.duration);
    connect(_controller.get(), &animation::AnimationController::valueChanged, this, [this] { layoutParts(); });
  }
  return *_controller;
}

void DropdownOverlay::setShown(bool shown) {
  _shown = shown;
  sync();
}

void DropdownOverlay::sync() {
  if (_shown == _visible) return;
  if (_shown) {
    _visible = true;
    _barrier->show();
    if (_panel) _panel->show();
    layoutParts();
    controller().forward();
    return;
  }
  QPointer<DropdownOverlay> self = this;
  controller().reverse([self] {
    if (!self || self->_shown) return;
    self->_visible = false;
    self->_barrier->hide();
    if (self->_panel) self->_panel->hide();
  });
}

void DropdownOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutParts();
}

void DropdownOverlay::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  layoutParts();
}

void DropdownOverlay::layoutParts() {
  if (_child) _child->setGeometry(rect());
  const qreal t = _controller ? _controller->value() : 0.0;
  const qreal eased = _options.curve.value_or(animation::easeOut()).valueForProgress(t);
  _barrier->setGeometry(rect());
  static_cast<DropBarrier*>(_barrier)->opacity = eased;
  _barrier->update();
  _barrier->raise();
  if (_panel) {
    const int h = _panel->hasHeightForWidth() ? _panel->heightForWidth(width())
                                              : _panel->sizeHint().expandedTo(_panel->minimumSize()).height();
    // Slides from one panel-height above its place, hidden by the clip.
    _panel->setGeometry(0, qRound(-h * (1.0 - eased)), width(), h);
    _panel->raise();
  }
}

}  // namespace qorvi::overlay
