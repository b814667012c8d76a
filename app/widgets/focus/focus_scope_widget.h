// The keyboard scope of a dialog or popup: it takes the focus after its first
// frame (handing it to the autofocus traversal widget inside, when there is
// one), sends the key presses of everything inside that nobody handled to its
// key handler, and keeps Tab traversal inside. Without a handler, unhandled
// keys travel on to the enclosing screen.
#pragma once

#include "app/widgets/focus/key_event_result.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

namespace qorvi::ui {

class FocusScopeWidget final : public QWidget {
  Q_OBJECT

public:
  using KeyHandler = std::function<KeyEventResult(QWidget* node, QKeyEvent* event)>;

  explicit FocusScopeWidget(QWidget* child, KeyHandler keyHandler = {}, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* child() const { return _child; }
  // Takes the focus into the scope, unless it is inside already: the
  // autofocus traversal widget, else the scope itself.
  void requestFocus();
  [[nodiscard]] bool hasFocusInside() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  bool event(QEvent* event) override;

private:
  QPointer<QWidget> _child;
  KeyHandler _keyHandler;
};

}  // namespace qorvi::ui
