// The mini charts of one window take turns to paint afresh. A chart whose
// data changed keeps showing the picture it last painted and queues for a
// turn; every frame of the window's frame clock the chart that waited longest
// paints once into its kept picture, and that picture is what the screen
// shows. A page of a dozen live mini charts under a busy feed so paints one
// chart a frame instead of one for every push of each, and a repaint for any
// other reason (a card's quote line above it, a scroll) only lays the kept
// picture again.
//
// Until a chart has a picture of its size, pixel ratio and look (the first
// paint, a resize, a new theme or previous close) it paints itself straight
// onto the screen, and its next turn makes the picture: it never shows one
// of another size or look.
#pragma once

#include "frame/ticker.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <deque>

namespace qorvi::module::market {

class PacedChartSurface;

class MiniChartPacer final : public QObject {
  Q_OBJECT

public:
  // The pacer of `widget`'s window, made on first use as a child of the
  // window's frame clock.
  static MiniChartPacer& of(QWidget* widget);

  // `surface` waits for a turn (once, however often it asks).
  void request(PacedChartSurface* surface);
  [[nodiscard]] bool isWaiting(const PacedChartSurface* surface) const;
  [[nodiscard]] std::size_t waiting() const { return _queue.size(); }

private:
  explicit MiniChartPacer(frame::FrameClock& clock);
  void onFrame();

  frame::Ticker _ticker;
  std::deque<QPointer<PacedChartSurface>> _queue;
};

// The kept picture of one chart's painting widget: an event filter on the
// widget that lays the picture on every paint and paints the widget into it
// afresh on its turn.
class PacedChartSurface final : public QObject {
  Q_OBJECT

public:
  explicit PacedChartSurface(QObject* parent = nullptr);
  ~PacedChartSurface() override;

  // The widget whose paints are paced; a new one drops the picture.
  void attach(QWidget* surface);
  [[nodiscard]] QWidget* surface() const { return _surface; }
  // The chart paints itself until its next turn (a new look of the same data).
  void dropPicture();
  // The chart's data or look changed: it waits for a turn to paint afresh.
  void changed();

  // Paints of the widget itself, and laid pictures, so far.
  [[nodiscard]] int freshPaints() const { return _freshPaints; }
  [[nodiscard]] int laidPictures() const { return _laid; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class MiniChartPacer;
  // The pacer's turn: the picture painted afresh, then laid.
  void takeTurn();
  void paintFresh();

  QPointer<QWidget> _surface;
  QPixmap _picture;
  // The next paint is the one a turn asked for.
  bool _ownUpdate = false;
  bool _painting = false;
  int _freshPaints = 0;
  int _laid = 0;
};

}  // namespace qorvi::module::market
