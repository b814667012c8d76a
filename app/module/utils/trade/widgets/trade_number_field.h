// The numeric input of the order form: no frame, a hint while empty, at most
// `maxLength` characters, one input rule applied to every edit (its answer is
// kept, selection included), marked as a text input for the global key
// handling. The owner writes the text; user edits are reported through
// `onChanged`.
#pragma once

#include "app/widgets/text_field/text_editing_value.h"

#include <QLineEdit>
#include <functional>
#include <memory>

namespace qorvi::module::trade {

class TradeNumberField final : public QLineEdit {
  Q_OBJECT

public:
  struct Options {
    QString hint;
    std::shared_ptr<const ui::TextInputFormatter> formatter;
    int maxLength = 8;
    std::function<void(const QString&)> onChanged;
  };

  explicit TradeNumberField(Options options, QWidget* parent = nullptr);

  // Later edits follow `formatter`.
  void setFormatter(std::shared_ptr<const ui::TextInputFormatter> formatter) { _options.formatter = std::move(formatter); }
  // Sets the text as the owner does (no onChanged), caret at the end.
  void setOwnerText(const QString& text);

private:
  void onEdited(const QString& text);
  void remember();

  Options _options;
  QString _lastText;
  int _lastSelStart = 0;
  int _lastSelEnd = 0;
};

}  // namespace qorvi::module::trade
