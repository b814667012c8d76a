// An area of the main window that takes the keyboard focus when the pointer
// goes down anywhere in it, so that its key handler (or the enclosing scope)
// hears the keys typed next. A text field clicked inside still ends up
// focused: the area takes the focus before the field handles the press.
// Clicks give focus, Tab never stops on the area itself.
#pragma once

#include "app/widgets/focus/key_event_result.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

namespace qorvi::ui {

class FocusArea : public QWidget {
  Q_OBJECT

public:
  using KeyHandler = std::function<ui::KeyEventResult(QKeyEvent* event)>;

  // `focusWidget`: the widget given the focus on a press; null: the area.
  explicit FocusArea(QWidget* child, KeyHandler keyHandler = {}, QWidget* focusWidget = nullptr,
                     QWidget* parent = nullptr);

  [[nodiscard]] QWidget* child() const { return _child; }
  void setFocusTarget(QWidget* focusWidget) { _focusTarget = focusWidget; }
  [[nodiscard]] QWidget* focusTarget() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void watch(QObject* object);

  QPointer<QWidget> _child;
  KeyHandler _keyHandler;
  QPointer<QWidget> _focusTarget;
};

// The same as a focus scope: the focus it takes stays inside its subtree.
class FocusScopeArea final : public FocusArea {
  Q_OBJECT

public:
  using FocusArea::FocusArea;
};

}  // namespace qorvi::ui
