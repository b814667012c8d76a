// Makes a control focusable at a fixed place in the Tab order of its focus
// scope (the nearest FocusScopeWidget above, else the window): Tab and
// Shift+Tab visit the scope's traversal widgets by ascending order, whatever
// their place in the layout, and wrap around. While focused, every key press
// goes to the key handler first; what it ignores goes on as usual (Tab moves
// the focus, other keys reach the focused widget and then the screen).
#pragma once

#include "app/widgets/focus/key_event_result.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

namespace qorvi::ui {

class FocusTraversalWidget final : public QWidget {
  Q_OBJECT

public:
  using KeyHandler = std::function<KeyEventResult(QWidget* node, QKeyEvent* event)>;
  // Called at construction and whenever the focus of the node in use changes.
  using Update = std::function<void(QWidget* child, bool hasFocus)>;

  struct Options {
    bool autofocus = false;
    // The widget that takes the focus (a text field); none: this wrapper.
    QWidget* focusNode = nullptr;
    qreal order = 0;
    KeyHandler keyHandler;
    bool skipTraversal = false;
  };

  FocusTraversalWidget(QWidget* child, Options options, Update update = {}, QWidget* parent = nullptr);
  ~FocusTraversalWidget() override;

  [[nodiscard]] QWidget* child() const { return _child; }
  // The node in use: the given one, else this wrapper.
  [[nodiscard]] QWidget* focusNode() const;
  // A new node (none: this wrapper again); the key and focus handling moves to it.
  void setFocusNode(QWidget* node);
  [[nodiscard]] qreal order() const { return _options.order; }
  void setOrder(qreal order) { _options.order = order; }
  [[nodiscard]] bool skipsTraversal() const { return _options.skipTraversal; }
  [[nodiscard]] bool autofocus() const { return _options.autofocus; }
  [[nodiscard]] bool nodeHasFocus() const;
  // Gives the node the keyboard focus.
  void requestFocus();
  [[nodiscard]] bool canTakeFocus() const;

  // The traversal widgets of `scope` (not of scopes nested in it) that Tab may
  // reach, in Tab order.
  [[nodiscard]] static QList<FocusTraversalWidget*> traversalOrder(QWidget* scope);
  // The scope `widget` traverses in.
  [[nodiscard]] static QWidget* scopeOf(const QWidget* widget);
  // Moves the focus from `from` (or, when it is none, from the scope's start)
  // to the next or previous traversal widget of `scope`; false when there is none.
  static bool traverse(QWidget* scope, FocusTraversalWidget* from, bool forward);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // Key and focus events of the node in use; true when consumed.
  bool handleNodeEvent(QEvent* event);
  void attach(QWidget* node);
  void detach();
  void focusChanged();

  Options _options;
  QPointer<QWidget> _child;
  QPointer<QWidget> _node;  // the given node, or null for this wrapper
  Update _update;
  bool _lastFocus = false;
  bool _autofocusDone = false;
};

// Puts a focusable widget that lays itself out (a painted button) into the
// Tab order of its scope at `order`: a hidden stop inside it, with the widget
// as its node, that lives as long as the widget.
FocusTraversalWidget* addTraversalStop(QWidget* node, qreal order);

}  // namespace qorvi::ui
