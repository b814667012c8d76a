// The house pull-to-refresh: a scroll area with a header above it that
// follows the content down while the user drags past the top, and a load
// footer below it. Dragging further than the header's height and releasing
// refreshes; the owner reports how it went and the header keeps that state up
// for its completed duration before it closes. Reaching the end of the content
// while loading is enabled loads.
//
// It drives SmartRefreshCommonHeader, QORVHeader and QORVFooter.
#pragma once

#include "app/widgets/indicator/refresh_header.h"

#include "clock/clock.h"

#include <QPointer>
#include <QScroller>
#include <QScrollerProperties>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

class QAbstractScrollArea;

namespace qorvi::ui {

class SmartRefreshCommonHeader;

class SmartRefresher final : public QWidget {
  Q_OBJECT

public:
  SmartRefresher(QAbstractScrollArea* content, SmartRefreshCommonHeader* header, std::function<void()> onRefresh,
                 clock::Clock& clock = clock::defaultClock(), QWidget* parent = nullptr);
  SmartRefresher(QAbstractScrollArea* content, QORVHeader* header, std::function<void()> onRefresh,
                 clock::Clock& clock = clock::defaultClock(), QWidget* parent = nullptr);
  ~SmartRefresher() override;

  // A footer that loads when the content's end is reached.
  void setFooter(QORVFooter* footer, std::function<void()> onLoading);

  [[nodiscard]] RefreshStatus status() const { return _status; }
  [[nodiscard]] LoadStatus loadStatus() const { return _loadStatus; }
  // How far the content is pulled down now.
  [[nodiscard]] qreal pullDistance() const { return _pull; }

  // The owner's answers.
  void refreshCompleted();
  void refreshFailed();
  // A run that had nothing to do: the header closes at once, showing no outcome.
  void refreshToIdle();
  void loadComplete();
  void loadNoData();
  void loadFailed();
  // Paging starts over (a reload, a new sort): "no more" and a failure no
  // longer hold.
  void loadReset();

  // Whether pulling down refreshes (on at start); off, a pull does nothing.
  void setPullEnabled(bool enabled);
  [[nodiscard]] bool pullEnabled() const { return _pullEnabled; }

  // The gesture, as the pointer drives it.
  void pull(qreal distance);
  void release();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  SmartRefresher(QAbstractScrollArea* content, QWidget* header, std::function<void(RefreshStatus)> setHeader,
                 std::chrono::milliseconds headerHold, std::function<void()> onRefresh, clock::Clock& clock,
                 QWidget* parent);
  void setStatus(RefreshStatus status);
  void setLoadStatus(LoadStatus status);
  void finishRefresh(RefreshStatus shown);
  void onScrolled(int value);
  void followScroller();
  // Whether the filter takes the scroller's `event` for the pull.
  bool scrollerEvent(QEvent* event);
  void scrollerStateChanged(QScroller::State state);
  void place();
  [[nodiscard]] int headerExtent() const;
  [[nodiscard]] bool atTop() const;

  QPointer<QAbstractScrollArea> _content;
  QPointer<QWidget> _header;
  std::function<void(RefreshStatus)> _setHeader;
  std::chrono::milliseconds _headerHold;
  std::function<void()> _onRefresh;
  clock::Clock& _clock;
  clock::Timer _hold;
  QPointer<QORVFooter> _footer;
  std::function<void()> _onLoading;
  clock::Timer _footerHold;
  RefreshStatus _status = RefreshStatus::idle;
  LoadStatus _loadStatus = LoadStatus::idle;
  qreal _pull = 0;
  bool _pullEnabled = true;
  std::optional<qreal> _pressY;
  // The kinetic mouse scrolling the main window's shell gives scroll areas
  // (QScroller) takes drags before any widget sees them: a drag of it that
  // starts at the top and runs past it pulls instead.
  QPointer<QScroller> _scroller;
  std::optional<QScrollerProperties> _scrollerProperties;  // as the shell set them
  bool _scrollerPull = false;  // the running gesture began at the top
};

}  // namespace qorvi::ui
