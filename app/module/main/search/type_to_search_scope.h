// Type-to-search over a subtree: a digit, letter or full stop typed while the
// focus is anywhere inside `root` (and no text input holds it) is taken away
// from the focused widget and handed to the global search. Qt gives a line
// edit printable keys before any ancestor sees them, so this looks at each
// key press before the focused widget does.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace qorvi::module::main {

class TypeToSearchScope final : public QObject {
  Q_OBJECT

public:
  // Watches key presses inside `root` for as long as `root` lives.
  explicit TypeToSearchScope(QWidget* root);
  ~TypeToSearchScope() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QPointer<QWidget> _root;
};

}  // namespace qorvi::module::main
