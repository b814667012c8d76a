// The mark of a text input that keeps its own keystrokes: while a marked
// widget (or a widget inside one) holds the focus, type-to-search takes no
// key. Custom-painted inputs carry it; Qt's editable text widgets are
// recognised without it.
#pragma once

#include <QString>

class QWidget;

namespace qorvi::ui {

enum class FocusType { input };

struct TypedFocusNode final {
  TypedFocusNode() = delete;

  // Marks `widget` as a focus node of type input.
  static void input(QWidget* widget);
  // The mark of `widget` itself, if any.
  [[nodiscard]] static bool isTyped(const QWidget* widget);
  // "TypedFocusNode{_type: FocusType.input}".
  [[nodiscard]] static QString describe(FocusType type);
};

// False when `node` or a widget around it is a marked input: type-to-search
// leaves its keys alone. True for any other node.
[[nodiscard]] bool isGlobalSearchEnable(const QWidget* node);

}  // namespace qorvi::ui
