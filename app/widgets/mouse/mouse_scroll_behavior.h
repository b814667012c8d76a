// The scroll behaviour of every window's shell. Vertical scroll areas get the
// hover scroll bar (MouseDetectorScrollBar) in place of the platform's bar;
// content pages (QScrollArea) also scroll by dragging with the mouse. Text
// editors keep their own behaviour (a drag there selects text), item views
// keep theirs for drags (selection, reordering) and take only the bar.
// A widget opts out by setting the property kOptOut to false.
#pragma once

#include <QObject>

class QAbstractScrollArea;
class QWidget;

namespace qorvi::ui {

class MouseScrollBehavior final : public QObject {
  Q_OBJECT

public:
  static constexpr const char* kOptOut = "qorviMouseScrollBehavior";

  // Applies the behaviour to every scroll area of `window` (the window of
  // `shell`) when it is first shown. Lives as long as `shell`.
  static MouseScrollBehavior* install(QWidget* shell);

  // Applies it to one area now; an area is handled once.
  static void apply(QAbstractScrollArea* area);

  // Vertical areas get the hover bar; horizontal ones (a left-to-right list,
  // no vertical scrolling at all) do not.
  [[nodiscard]] static bool isVertical(const QAbstractScrollArea* area);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  explicit MouseScrollBehavior(QWidget* shell);
  QWidget* _shell;
};

}  // namespace qorvi::ui
