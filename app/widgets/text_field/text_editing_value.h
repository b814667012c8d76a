// A text field's value as its input rules see it: the text, the selection
// (collapsed: the caret; -1: none) and the composing range, and the rule
// interface asked on every edit with the value before and after it.
#pragma once

#include <QString>

namespace qorvi::ui {

struct TextEditingValue {
  QString text;
  int selectionBase = -1;
  int selectionExtent = -1;
  int composingBase = -1;
  int composingExtent = -1;

  [[nodiscard]] static TextEditingValue withCaret(QString text, int caret) {
    return {std::move(text), caret, caret};
  }
  friend bool operator==(const TextEditingValue&, const TextEditingValue&) = default;
};

class TextInputFormatter {
public:
  virtual ~TextInputFormatter() = default;
  // The value to keep: `newValue`, `oldValue` (the edit is refused) or a
  // rewritten value.
  [[nodiscard]] virtual TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                                          const TextEditingValue& newValue) const = 0;
};

}  // namespace qorvi::ui
