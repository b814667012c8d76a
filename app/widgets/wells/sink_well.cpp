#include "app/widgets/wells/sink_well.h"

#include "animation/animation_controller.h"
#include "animation/curves.h"
#include "frame/frame_clock.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QPointer>

namespace qorvi::ui {

namespace {

// Draws the child scaled about its centre.
class SinkScaleEffect final : public QGraphicsEffect {
public:
  explicit SinkScaleEffect(std::function<qreal()> scale, QObject* parent) : QGraphicsEffect(parent), _scale(std::move(scale)) {}

protected:
  void draw(QPainter* painter) override {
    const qreal s = _scale();
    if (s == 1.0) {
      drawSource(painter);
      return;
    }
    QPoint offset;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset);
    const QPointF centre = boundingRectFor(sourceBoundingRect(Qt::LogicalCoordinates)).center();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(centre);
    painter->scale(s, s);
    painter->translate(-centre);
    painter->drawPixmap(offset, picture);
    painter->restore();
  }

private:
  std::function<qreal()> _scale;
};

}  // namespace

SinkWell::SinkWell(QWidget* child, Options options, QWidget* parent, clock::Clock& clock)
    : MouseRegion(child, parent), _options(std::move(options)), _clock(clock) {
  setHandlesTaps(true);
  setHitTest(HitTest::translucent);
  _controller = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this), kDuration);
  if (child) {
    child->setGraphicsEffect(new SinkScaleEffect([this] { return scaleNow(); }, child));
    connect(_controller.get(), &animation::AnimationController::valueChanged, child,
            [c = QPointer<QWidget>(child)] { if (c) c->update(); });
  }
}

SinkWell::~SinkWell() {
  if (QWidget* c = child()) c->setGraphicsEffect(nullptr);
}

double SinkWell::value() const { return _controller->value(); }

qreal SinkWell::scaleNow() const {
  const qreal t = animation::easeOut().valueForProgress(_controller->value());
  return 1.0 + (_options.scale - 1.0) * t;
}

void SinkWell::tapDown(QPointF) {
  _wait.stop();
  _controller->forward();
}

void SinkWell::tap() {
  _controller->reverse();
  if (_options.onTap) _options.onTap();
}

void SinkWell::tapCancel() {
  _wait = _clock.singleShot(kCancelWait, [this] { _controller->reverse(); });
}

void SinkWell::doubleTapDown() {
  if (_options.onDoubleTap) _options.onDoubleTap();
}

}  // namespace qorvi::ui
