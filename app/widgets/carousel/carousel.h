// A row of pages shown one at a time: each page is as wide as the carousel
// and as high as that width over the aspect ratio. The user drags the row
// with the mouse or scrolls it sideways (a touchpad swipe, a sideways wheel);
// when the gesture ends the row snaps to a page. The owner moves it with
// animateToPage and jumpToPage. Options, all off by default, add auto-play,
// wrap-around and a row of page bars (the promotion banners).
//
// Every change of the page the row rests on (or is moving to) is reported
// once with pageChanged, saying whether the user moved it, so that two
// coupled carousels can follow each other's swipes without echoing their
// owners' moves. Pages keep their own taps: a press that turns into a drag
// is the carousel's, and its release reaches no page.
#pragma once

#include "app_theme/carousel_style.h"

#include "clock/timer.h"

#include <QElapsedTimer>
#include <QPointF>
#include <QRectF>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <memory>
#include <vector>

class QInputEvent;
class QVariantAnimation;
class QMouseEvent;
class QWheelEvent;

namespace qorvi::frame {
class FrameClock;
class Ticker;
}  // namespace qorvi::frame

namespace qorvi::ui {

class CarouselIndicator;

class Carousel final : public QWidget {
  Q_OBJECT

public:
  // `aspectRatio` is width : height of one page (14 for 14 : 1).
  explicit Carousel(qreal aspectRatio, QWidget* parent = nullptr);
  ~Carousel() override;

  struct Options {
    // While shown, turns to the next page after each pause of the style, over
    // the style's auto-play transition, on the window's frame clock. A press
    // holds it; the release, a gesture's end or an owner's move start the
    // pause again. Without wrap the turn after the last page goes back to the
    // first. Needs more than one page.
    bool autoPlay = false;
    // Past the last page comes the first, before the first the last: for
    // gestures and auto-play alike. Only with more than one page.
    bool wrap = false;
    // One bar per page over the bottom edge, the page in view wider; only
    // with more than one page. The bars take no input: a tap on them is the
    // page's.
    bool indicator = false;
  };
  void setOptions(Options options);
  [[nodiscard]] const Options& options() const { return _options; }
  [[nodiscard]] bool wraps() const { return _options.wrap && count() > 1; }
  // An auto-play pause runs (the next turn is due).
  [[nodiscard]] bool isAutoPlayPending() const { return _autoPlayWait.active(); }
  // The bars as drawn now, left to right, in the carousel's coordinates;
  // empty when none show.
  [[nodiscard]] std::vector<QRectF> indicatorBars() const;

  // Takes the pages over and drops the previous ones; the current page stays
  // where it still exists, else the last page.
  void setPages(std::vector<QWidget*> pages);
  [[nodiscard]] int count() const { return int(_pages.size()); }
  [[nodiscard]] QWidget* page(int index) const;

  // The page the row rests on, or moves to.
  [[nodiscard]] int currentPage() const { return _current; }
  // The scroll position in pages: 1.5 is halfway between pages 1 and 2.
  [[nodiscard]] qreal position() const { return _position; }
  // Dragged, scrolled or animated right now.
  [[nodiscard]] bool isMoving() const;

  // Moves to `page` (clamped) over the style's duration; reported as not the
  // user's. Nothing while no page exists.
  void animateToPage(int page);
  // The same without motion.
  void jumpToPage(int page);

  [[nodiscard]] qreal aspectRatio() const { return _aspectRatio; }
  void setAspectRatio(qreal aspectRatio);
  // Pages taller than the ratio allows get their height: a narrow carousel
  // never cuts its pages' content.
  [[nodiscard]] int minimumPageHeight() const { return _minimumPageHeight; }
  void setMinimumPageHeight(int height);

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }

Q_SIGNALS:
  void pageChanged(int page, bool byUser);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  friend class CarouselIndicator;
  void watch(QObject* object);
  // Whether the filter already took `event` on its way to a page.
  bool seenByFilter(const QInputEvent* event);
  void remember(QEvent* event);
  // Each answers whether the event was the carousel's.
  bool pointerPressed(const QMouseEvent& event);
  bool pointerMoved(const QMouseEvent& event);
  bool pointerReleased(const QMouseEvent& event);
  bool wheeled(const QWheelEvent& event);
  void endScroll();
  void settleAfterDrag(qreal velocity);
  void moveTo(int page, bool byUser, bool animate);
  void setPosition(qreal position);
  void stopAnimation();
  // After a move: a wrapped position comes back into the page range and the
  // next auto-play pause starts.
  void settled();
  void armAutoPlay();
  void autoTurn();
  void turnTick(std::chrono::milliseconds elapsed);
  void followIndicator(bool animate);
  void indicatorTick(std::chrono::milliseconds elapsed);
  // The window's frame clock, taken again when the carousel is shown in
  // another window; null while it is not shown.
  frame::FrameClock* frames();
  [[nodiscard]] qreal wrapOffset(qreal offset) const;
  void layoutPages();
  [[nodiscard]] qreal pageWidth() const;
  [[nodiscard]] int clampPage(int page) const;

  theme::CarouselStyle _style;
  qreal _aspectRatio;
  int _minimumPageHeight = 0;
  std::vector<QPointer<QWidget>> _pages;
  int _current = 0;
  qreal _position = 0;
  QVariantAnimation* _animation;
  Options _options;

  // Auto-play: the pause and the frame-driven turn.
  QPointer<frame::FrameClock> _frameClock;
  clock::Timer _autoPlayWait;
  std::unique_ptr<frame::Ticker> _turn;
  qreal _turnFrom = 0;
  qreal _turnTo = 0;

  // The indicator's bar widths, moving from `_barFrom` to `_barTo`.
  CarouselIndicator* _indicator = nullptr;
  std::unique_ptr<frame::Ticker> _barTicker;
  std::vector<qreal> _barFrom;
  std::vector<qreal> _barTo;
  std::vector<qreal> _barWidths;

  // The last event the filter handed on: the same event travelling up from
  // a page to the carousel is not taken twice.
  struct Seen {
    const QEvent* event = nullptr;
    int type = 0;
    quint64 timestamp = 0;
    QPointF global;
  };
  Seen _filtered;
  // The pointer gesture.
  bool _tracking = false;
  bool _dragging = false;
  QPointF _pressGlobal;
  qreal _pressPosition = 0;
  QElapsedTimer _clock;
  std::deque<std::pair<qint64, qreal>> _samples;

  // The sideways scroll gesture.
  QTimer _scrollEnd;
  bool _scrolling = false;
  int _scrollFrom = 0;
  int _notches = 0;
};

}  // namespace qorvi::ui
