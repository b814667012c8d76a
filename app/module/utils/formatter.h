// Input formatters of the account, login, trading and filter fields. Each is
// asked on every edit with the field's value before and after it and answers
// the value to keep: the new one, or the previous one when the edit is
// refused (its selection included). A field applies them in order.
#pragma once

#include "app/widgets/text_field/general_text_form_field.h"

#include <QString>
#include <memory>
#include <optional>

namespace qorvi::module {

// A field's text with its selection (collapsed: the caret) and composing range.
struct TextEditingValue {
  QString text;
  int selectionBase = -1;
  int selectionExtent = -1;
  int composingBase = -1;
  int composingExtent = -1;

  friend bool operator==(const TextEditingValue&, const TextEditingValue&) = default;
};

class TextInputFormatter {
public:
  virtual ~TextInputFormatter() = default;
  [[nodiscard]] virtual TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                                          const TextEditingValue& newValue) const = 0;
};

// Keeps a text of at most `maxLength` user-perceived characters (clearing is
// always kept).
class LengthFormatter final : public TextInputFormatter {
public:
  explicit LengthFormatter(int maxLength) : _maxLength(maxLength) {}
  [[nodiscard]] TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                                  const TextEditingValue& newValue) const override;

private:
  int _maxLength;
};

// Keeps a decimal number being typed: digits with at most one point, a
// leading "-" unless `positiveOnly`, and at most `decimalDigits` decimals
// when that is above 0 (unlimited otherwise).
class DoubleFormatter final : public TextInputFormatter {
public:
  explicit DoubleFormatter(bool positiveOnly = true, std::optional<int> decimalDigits = std::nullopt)
      : _positiveOnly(positiveOnly), _decimalDigits(decimalDigits) {}
  [[nodiscard]] TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                                  const TextEditingValue& newValue) const override;
  [[nodiscard]] bool accepts(const QString& text) const;

private:
  bool _positiveOnly;
  std::optional<int> _decimalDigits;
};

// The user-perceived characters of `text`.
[[nodiscard]] int perceivedLength(const QString& text);

// The formatter as a text field's rewrite step (text before, text after).
[[nodiscard]] ui::InputFormatter asInputFormatter(std::shared_ptr<const TextInputFormatter> formatter);

}  // namespace qorvi::module
