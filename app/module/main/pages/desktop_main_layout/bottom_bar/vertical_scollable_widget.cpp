#include "app/module/main/pages/desktop_main_layout/bottom_bar/vertical_scollable_widget.h"

#include "app/module/main/pages/desktop_main_layout/bottom_bar/bottom_bar_view_model.h"
#include "clock/clock.h"
#include "frame/rotation_column.h"

#include <QVariantAnimation>

namespace qorvi::module::main {

VerticalScollableWidget::VerticalScollableWidget(std::vector<QWidget*> rows, BottomBarViewModel& viewModel,
                                                 clock::Clock& clock, std::chrono::seconds interval, QWidget* parent)
    : QWidget(parent), _rows(std::move(rows)), _viewModel(viewModel), _clock(clock), _interval(interval) {
  setObjectName(QStringLiteral("VerticalScollableWidget"));
  setFixedHeight(kItemHeight);
  // The strips of a row rotated away keep their pushes: the row is back in
  // view within a cycle and has nothing to load then.
  frame::markRotationColumn(this);
  for (QWidget* row : _rows) row->setParent(this);
  setOffset(0);
  startTimer();
  _popupSubscription = viewModel.klinePopupShown().listen([this](const bool& shown) {
    if (shown) {
      cancelTimer();
    } else if (_viewModel.autoScroll() && !rotating()) {
      startTimer();
    }
  });
  viewModel.listen(this, [this] { follow(); });
}

VerticalScollableWidget::~VerticalScollableWidget() {
  _popupSubscription.cancel();
  _rotationTimer.stop();
  if (_animation) _animation->stop();
}

void VerticalScollableWidget::startTimer() {
  if (rotating()) return;
  _rotationTimer = _clock.repeating(_interval, [this] { step(); });
}

void VerticalScollableWidget::cancelTimer() { _rotationTimer.stop(); }

void VerticalScollableWidget::step() {
  ++_rowIndex;
  animateTo(_rowIndex * kItemHeight, [this] {
    // The last row repeats the first: jump back unseen.
    if (_rowIndex == length() - 1) {
      _rowIndex = 0;
      setOffset(0);
    }
  });
}

void VerticalScollableWidget::follow() {
  if (_viewModel.autoScroll()) {
    startTimer();
    return;
  }
  if (!rotating() && _rowIndex == _viewModel.currentAreaIndex()) return;
  cancelTimer();
  _rowIndex = _viewModel.currentAreaIndex();
  animateTo(_rowIndex * kItemHeight);
}

void VerticalScollableWidget::animateTo(int offset, std::function<void()> done) {
  if (_animation) _animation->stop();  // deletes itself
  auto* animation = new QVariantAnimation(this);
  _animation = animation;
  animation->setDuration(int(kAnimation.count()));
  animation->setEasingCurve(QEasingCurve::Linear);
  animation->setStartValue(_offset);
  animation->setEndValue(offset);
  connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setOffset(v.toInt()); });
  connect(animation, &QVariantAnimation::finished, this, [this, offset, done = std::move(done)] {
    setOffset(offset);
    if (done) done();
  });
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void VerticalScollableWidget::setOffset(int offset) {
  _offset = offset;
  for (int i = 0; i < length(); ++i) {
    _rows[std::size_t(i)]->setGeometry(0, i * kItemHeight - offset, width(), kItemHeight);
  }
}

void VerticalScollableWidget::resizeEvent(QResizeEvent*) { setOffset(_offset); }

}  // namespace qorvi::module::main
