// Asks for the next page when the user scrolls towards the end of a scroll
// view inside it: every scroll area within `child` is watched along the
// container's axis only (a vertical container ignores horizontal scrolling and
// the other way round). A request goes out when less than 50 px remain while
// moving forward; requests are throttled to one per 500 ms (those inside the
// window are dropped, never delivered later).
#pragma once

#include "app/core/utils/throttle.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QAbstractScrollArea;
class QScrollBar;

namespace qorvi::ui {

class LoadMoreContainer final : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal kThreshold = 50;
  static constexpr std::chrono::milliseconds kThrottle{500};

  LoadMoreContainer(QWidget* child, Qt::Orientation scrollDirection, std::function<void()> onLoadMore,
                    clock::Clock& clock = clock::defaultClock(), QWidget* parent = nullptr);
  ~LoadMoreContainer() override;

  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] Qt::Orientation scrollDirection() const { return _direction; }
  // Looks again for scroll areas inside the child (also done when shown).
  void rescan();
  [[nodiscard]] std::size_t watchedCount() const { return _watched.size(); }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void onScrolled(QScrollBar* bar, int value);

  QPointer<QWidget> _child;
  Qt::Orientation _direction;
  std::function<void()> _onLoadMore;
  core::Throttle _throttle;
  std::vector<QPointer<QScrollBar>> _watched;
  qreal _lastOffset = 0;
  bool _closed = false;
};

}  // namespace qorvi::ui
