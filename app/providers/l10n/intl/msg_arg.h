// One value of a parameterised message, and its text form: a text unchanged,
// an integer in decimal digits, a real in the shortest decimal form that reads
// back to the same value (".0" kept on whole values: 5.0, 0.05, 350.0).
#pragma once

#include <QString>
#include <QStringView>
#include <concepts>
#include <variant>

namespace qorvi::l10n {

class MsgArg final {
public:
  MsgArg(const QString& text) : _v(text) {}             // NOLINT: implicit by design
  MsgArg(QStringView text) : _v(text.toString()) {}     // NOLINT
  MsgArg(const char* utf8) : _v(QString::fromUtf8(utf8)) {}  // NOLINT
  MsgArg(bool flag) : _v(flag ? QStringLiteral("true") : QStringLiteral("false")) {}  // NOLINT
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  MsgArg(T value) : _v(static_cast<qint64>(value)) {}  // NOLINT
  template <std::floating_point T>
  MsgArg(T value) : _v(static_cast<double>(value)) {}  // NOLINT

  void appendTo(QString& out) const;
  [[nodiscard]] QString toString() const;
  // Upper bound of the text's length, for reserving.
  [[nodiscard]] qsizetype sizeHint() const;

private:
  std::variant<QString, qint64, double> _v;
};

// The shortest decimal text that reads back to `value`; whole values keep ".0",
// very large and very small magnitudes use an exponent (1e+21, 1e-7).
[[nodiscard]] QString realText(double value);

}  // namespace qorvi::l10n
