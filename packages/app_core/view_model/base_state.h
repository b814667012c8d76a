// The base of screens that keep their own state: setState is safe to call at
// any time.
//
// - While a frame is being built, laid out or painted (frame::inFramePhase),
//   the change waits until that work is over, then applies if the screen still
//   exists.
// - Otherwise it applies at once and the screen is marked for rebuild:
//   rebuild() runs on the next loop turn, once however many changes came.
// - After the screen has gone, the change is dropped (through setStateFn(),
//   the form that others keep).
//
// Paint, layout and rebuild of this widget run inside the matching frame phase.
#pragma once

#include "async/lifetime.h"

#include <QWidget>
#include <functional>

namespace qorvi::view_model {

class BaseState : public QWidget {
  Q_OBJECT

public:
  using Change = std::function<void()>;
  using SetStateFn = std::function<void(Change)>;

  explicit BaseState(QWidget* parent = nullptr);
  ~BaseState() override;

  void setState(Change change);
  // setState of this screen, to hand to a model: it may be called after the
  // screen has gone (the change is dropped then).
  [[nodiscard]] SetStateFn setStateFn();
  [[nodiscard]] bool isRebuildScheduled() const { return _rebuildScheduled; }

protected:
  // Brings the screen up to date with its state. Runs in a build phase.
  virtual void rebuild() {}
  bool event(QEvent* event) override;

private:
  static void setStateOf(const async::Alive& alive, BaseState* screen, Change change);
  void apply(const Change& change);
  void markNeedsRebuild();
  void runRebuild();

  bool _rebuildScheduled = false;
  async::LifetimeToken _lifetime;  // ends before QWidget's destructor deletes the children
};

}  // namespace qorvi::view_model
