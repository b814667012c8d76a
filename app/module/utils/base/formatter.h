// Input formatters of the account, login, trading and filter fields. Each is
// asked on every edit with the field's value before and after it and answers
// the value to keep: the new one, the previous one when the edit is refused
// (its selection included), or a rewritten one. A field applies them in order.
#pragma once

#include "app/providers/models/nation_code.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "app/widgets/text_field/text_editing_value.h"

#include <QRegularExpression>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::module {

using ui::TextEditingValue;
using ui::TextInputFormatter;
using TextInputFormatters = std::vector<std::shared_ptr<const TextInputFormatter>>;

// Letters and digits only: "^[a-zA-Z0-9]*$".
class DefaultFormatter final : public TextInputFormatter {
public:
  [[nodiscard]] TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                                  const TextEditingValue& newValue) const override;
};

// Digits only: "^\d*$".
class NumberFormatter final : public TextInputFormatter {
public:
  [[nodiscard]] TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                                  const TextEditingValue& newValue) const override;
};

// At most 15 letters and digits: "^[a-zA-Z0-9]{0,15}$".
class PasswordFormatter final : public TextInputFormatter {
public:
  [[nodiscard]] TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                                  const TextEditingValue& newValue) const override;
};

// At most six digits: "^[0-9]{0,6}$".
class VerifyCodeFormatter final : public TextInputFormatter {
public:
  [[nodiscard]] TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                                  const TextEditingValue& newValue) const override;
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

// A pattern, when given, alone decides; otherwise a maximum length; with
// neither every edit is refused.
class CommonFormatter final : public TextInputFormatter {
public:
  explicit CommonFormatter(std::optional<QString> pattern = std::nullopt, std::optional<int> maxLength = std::nullopt);
  [[nodiscard]] TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                                  const TextEditingValue& newValue) const override;

private:
  std::optional<QRegularExpression> _pattern;
  std::optional<int> _maxLength;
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

// A positive whole number of at most nine digits, shown grouped in thousands
// with ","; the caret keeps its distance from the end, and deleting a lone
// separator only moves the caret over it.
class QuantityFormatter final : public TextInputFormatter {
public:
  [[nodiscard]] TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                                  const TextEditingValue& newValue) const override;
};

// Mainland mobile numbers: at most 11 digits in blocks of 3, 4 and 4, the
// caret at the end.
class CNPhoneFormatter final : public TextInputFormatter {
public:
  [[nodiscard]] TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                                  const TextEditingValue& newValue) const override;
};

// Other mobile numbers: at most `maxDigits` digits in blocks of four, the
// caret at the end.
class IntlPhoneFormatter final : public TextInputFormatter {
public:
  static constexpr int kDefaultMaxDigits = 20;
  explicit IntlPhoneFormatter(int maxDigits = kDefaultMaxDigits) : _maxDigits(maxDigits) {}
  [[nodiscard]] TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                                  const TextEditingValue& newValue) const override;
  [[nodiscard]] int maxDigits() const { return _maxDigits; }

private:
  int _maxDigits;
};

// The single-line filter: removes line breaks, keeping the selection on the
// characters it surrounded.
class SingleLineFormatter final : public TextInputFormatter {
public:
  [[nodiscard]] TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                                  const TextEditingValue& newValue) const override;
};

// The formatters of a phone field: "+86" (or no code) the mainland rule,
// "+852" eight digits, any other code the international default; each
// followed by the single-line filter.
[[nodiscard]] TextInputFormatters suggestionFormattersByRegion(const std::optional<providers::NationCodeListElement>& region);
// The image-captcha field: four characters, single line.
[[nodiscard]] TextInputFormatters suggestionFormattersCaptcha();

// Runs `formatters` in order over one edit.
[[nodiscard]] TextEditingValue applyFormatters(const TextInputFormatters& formatters, const TextEditingValue& oldValue,
                                               TextEditingValue newValue);

// The user-perceived characters of `text`.
[[nodiscard]] int perceivedLength(const QString& text);

// The formatter as a text field's rewrite step (text before, text after), for
// fields that only pass texts; the caret is taken to be at the end.
[[nodiscard]] ui::InputFormatter asInputFormatter(std::shared_ptr<const TextInputFormatter> formatter);

}  // namespace qorvi::module
