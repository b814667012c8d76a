#include "app/module/utils/handicap/level_press.h"

#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "frame/frame_clock.h"
#include "frame/ticker.h"

#include <QEasingCurve>
#include <QPainter>
#include <algorithm>

namespace qorvi::module::handicap {

LevelPress::LevelPress(QWidget* owner, clock::Clock& clock) : _owner(owner), _clock(clock) {}

LevelPress::~LevelPress() = default;

qint64 LevelPress::holdMs() const {
  return theme::AppTheme::of(_owner).styles().handicapLevelCell.highlightDuration.count();
}

void LevelPress::repaintRow() const {
  if (_view && _row >= 0) _view->viewport()->update(_view->rowRect(_row).toAlignedRect());
}

void LevelPress::press(table::GridView* view, int row, QRectF part, QColor color) {
  repaintRow();
  _view = view;
  _row = row;
  _part = part;
  _color = color;
  _pressedAt = _clock.monotonicMs();
  _releasedAt = -1;
  // The fade runs on the window's frame clock, with every other animation.
  _ticker = std::make_unique<frame::Ticker>(frame::FrameClock::of(view), [this](std::chrono::milliseconds) {
    if (!_view || _row < 0) {
      _ticker->stop();
      return;
    }
    repaintRow();
    const qint64 hold = holdMs();
    const qint64 from = _releasedAt >= 0 ? _releasedAt : _pressedAt + hold;
    if (_clock.monotonicMs() > from + hold) {
      _row = -1;
      _ticker->stop();
    }
  });
  _ticker->start();
}

void LevelPress::release(const table::GridView* view) {
  if (_view == view && _row >= 0 && _releasedAt < 0) _releasedAt = _clock.monotonicMs();
}

double LevelPress::strength() const {
  if (!_view || _row < 0) return 0;
  const qint64 hold = holdMs();
  const qint64 now = _clock.monotonicMs();
  const qint64 fadeFrom = _releasedAt >= 0 ? _releasedAt : _pressedAt + hold;
  if (now <= fadeFrom) return 1;
  const double t = std::min(1.0, double(now - fadeFrom) / double(std::max<qint64>(1, hold)));
  return 1 - QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
}

void LevelPress::paint(QPainter& p, const QRectF& box, const table::GridView* view, int row) const {
  if (_view != view || _row != row) return;
  const double v = strength();
  if (v <= 0) return;
  QColor c = _color;
  c.setAlphaF(theme::AppTheme::of(_owner).styles().handicapLevelCell.highlightOpacity * v);
  p.fillRect(QRectF(box.left() + _part.left(), box.top(), _part.width(), box.height()), c);
}

}  // namespace qorvi::module::handicap
