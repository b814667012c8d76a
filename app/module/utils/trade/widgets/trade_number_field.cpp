#include "app/module/utils/trade/widgets/trade_number_field.h"

#include "app/widgets/focus/typed_focus_node.h"

#include <QSignalBlocker>
#include <algorithm>

namespace qorvi::module::trade {

TradeNumberField::TradeNumberField(Options options, QWidget* parent) : QLineEdit(parent), _options(std::move(options)) {
  setFrame(false);
  setPlaceholderText(_options.hint);
  setMaxLength(_options.maxLength);
  setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  ui::TypedFocusNode::input(this);
  connect(this, &QLineEdit::textEdited, this, &TradeNumberField::onEdited);
  connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
    if (text() == _lastText) remember();
  });
  connect(this, &QLineEdit::selectionChanged, this, [this] {
    if (text() == _lastText) remember();
  });
}

void TradeNumberField::remember() {
  const int caret = cursorPosition();
  _lastSelStart = hasSelectedText() ? int(selectionStart()) : caret;
  _lastSelEnd = hasSelectedText() ? int(selectionEnd()) : caret;
}

void TradeNumberField::setOwnerText(const QString& value) {
  if (value == text()) return;
  const QSignalBlocker block(this);
  setText(value);
  setCursorPosition(int(value.size()));
  _lastText = value;
  remember();
}

void TradeNumberField::onEdited(const QString& edited) {
  QString next = edited;
  int caret = cursorPosition();
  int anchor = caret;
  if (_options.formatter) {
    const ui::TextEditingValue before{_lastText, _lastSelStart, _lastSelEnd};
    const ui::TextEditingValue after = _options.formatter->formatEditUpdate(before, ui::TextEditingValue::withCaret(edited, caret));
    next = after.text;
    anchor = std::clamp(after.selectionBase < 0 ? int(next.size()) : after.selectionBase, 0, int(next.size()));
    caret = std::clamp(after.selectionExtent < 0 ? int(next.size()) : after.selectionExtent, 0, int(next.size()));
  }
  if (next != edited) {
    const QSignalBlocker block(this);
    setText(next);
    setSelection(anchor, caret - anchor);
  }
  _lastText = next;
  remember();
  if (_options.onChanged) _options.onChanged(next);
}

}  // namespace qorvi::module::trade
