// A row of pages shown one at a time: each page is as wide as the carousel
// and as high as that width over the aspect ratio. The user drags the row
// with the mouse or scrolls it sideways (a touchpad swipe, a sideways wheel);
// when the gesture ends the row snaps to a page. There is no wrap-around and
// no automatic advance; the owner moves it with animateToPage and jumpToPage.
//
// Every change of the page the row rests on (or is moving to) is reported
// once with pageChanged, saying whether the user moved it, so that two
// coupled carousels can follow each other's swipes without echoing their
// owners' moves. Pages keep their own taps: a press that turns into a drag
// is the carousel's, and its release reaches no page.
#pragma once

#include "app_theme/carousel_style.h"

#include <QElapsedTimer>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <vector>

class QVariantAnimation;
class QMouseEvent;
class QWheelEvent;

namespace qorvi::ui {

class Carousel final : public QWidget {
  Q_OBJECT

public:
  // `aspectRatio` is width : height of one page (14 for 14 : 1).
  explicit Carousel(qreal aspectRatio, QWidget* parent = nullptr);
  ~Carousel() override;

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

private:
  void watch(QObject* object);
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
