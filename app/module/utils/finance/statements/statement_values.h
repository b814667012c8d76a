// The value kinds of the statement cells and the one row list every statement
// table is typed from. Each table is a constant list of rows (message key,
// value kind, field, year-on-year key and field); its label list, value map and
// year-on-year map are all made from that list, so they cannot disagree.
// Every amount goes through the exact-decimal formatter: a figure shows as the
// service wrote it (2.675 → 2.68, never a binary 2.67).
#pragma once

#include "app/providers/l10n/l10n.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class QWidget;

namespace qorvi::module::finance {

// "--" for null, NaN and infinities; otherwise by magnitude 万, 亿 or 万亿
// (chosen before rounding), two decimals, trailing zeros kept.
[[nodiscard]] QString formatStatementAmount(std::optional<double> value, const QWidget* context);
// Percentage points: 12.3 → "12.30%", no sign before positive values.
[[nodiscard]] QString formatStatementYoY(std::optional<double> value);
// The integer's decimal digits.
[[nodiscard]] QString formatCoverMonths(std::optional<std::int64_t> value);
[[nodiscard]] QString formatStatementText(const std::optional<QString>& value);
// The shortest decimal that reads back as the same real, ".0" after a whole
// number; exponent form only below 1e-6 or from 1e21 on.
[[nodiscard]] QString formatPlainNumber(std::optional<double> value);
// a − b computed in decimal from each value's shortest text, shown as an
// amount; "--" when either is null. (A binary difference of 1.005 and 1.0 is
// 0.00499…, which would show 0.00 where the statement says 0.01.)
[[nodiscard]] QString minusAmount(std::optional<double> a, std::optional<double> b, const QWidget* context);

enum class ValueKind {
  amount,
  yearOnYear,   // a percentage row of its own (not a companion)
  coverMonths,
  text,
  constant,     // always "--"
  derived,      // number − subtrahend, as an amount
  plainNumber,
};

// An insertion-ordered text → text map. Inserting a key again keeps its first
// place and takes the later value (two rows whose labels coincide in a locale).
class StatementMap final {
public:
  void insert(const QString& key, QString value);
  [[nodiscard]] const QString* find(const QString& key) const;
  [[nodiscard]] qsizetype size() const { return static_cast<qsizetype>(_entries.size()); }
  [[nodiscard]] const std::vector<std::pair<QString, QString>>& entries() const { return _entries; }
  [[nodiscard]] QStringList keys() const;
  void reserve(qsizetype n);

private:
  std::vector<std::pair<QString, QString>> _entries;
  QHash<QString, qsizetype> _index;
};

template <class R>
struct StatementRow {
  l10n::Msg key;
  ValueKind kind = ValueKind::amount;
  std::optional<double> R::*number = nullptr;
  std::optional<double> R::*subtrahend = nullptr;  // derived rows
  std::optional<QString> R::*text = nullptr;
  std::optional<std::int64_t> R::*months = nullptr;
  std::optional<l10n::Msg> yoyKey;                  // no year-on-year entry without it
  std::optional<double> R::*yoy = nullptr;          // null with a key: a constant "--"
  bool labelled = true;                             // false: in the value map, never shown
};

// Fails (std::logic_error) for a context without localisation.
void requireLocalisation(const QWidget* context);

template <class R>
QStringList statementLabels(std::span<const StatementRow<R>> rows, const QWidget* context) {
  requireLocalisation(context);
  QStringList out;
  out.reserve(static_cast<qsizetype>(rows.size()));
  for (const StatementRow<R>& row : rows) {
    if (row.labelled) out.append(l10n::L10n::text(row.key));
  }
  return out;
}

template <class R>
QString statementCell(const StatementRow<R>& row, const R& record, const QWidget* context) {
  switch (row.kind) {
    case ValueKind::amount:
      return formatStatementAmount(record.*row.number, context);
    case ValueKind::yearOnYear:
      return formatStatementYoY(record.*row.number);
    case ValueKind::coverMonths:
      return formatCoverMonths(record.*row.months);
    case ValueKind::text:
      return formatStatementText(record.*row.text);
    case ValueKind::constant:
      return QStringLiteral("--");
    case ValueKind::derived:
      return minusAmount(record.*row.number, record.*row.subtrahend, context);
    case ValueKind::plainNumber:
      return formatPlainNumber(record.*row.number);
  }
  return QStringLiteral("--");
}

template <class R>
StatementMap statementValues(std::span<const StatementRow<R>> rows, const R& record, const QWidget* context) {
  requireLocalisation(context);
  StatementMap out;
  out.reserve(static_cast<qsizetype>(rows.size()));
  for (const StatementRow<R>& row : rows) out.insert(l10n::L10n::text(row.key), statementCell(row, record, context));
  return out;
}

template <class R>
StatementMap statementYoY(std::span<const StatementRow<R>> rows, const R& record, const QWidget* context) {
  requireLocalisation(context);
  StatementMap out;
  out.reserve(static_cast<qsizetype>(rows.size()));
  for (const StatementRow<R>& row : rows) {
    if (!row.yoyKey) continue;
    out.insert(l10n::L10n::text(*row.yoyKey),
               row.yoy ? formatStatementYoY(record.*row.yoy) : QStringLiteral("--"));
  }
  return out;
}

}  // namespace qorvi::module::finance
