#include "app/module/utils/finance/statements/statement_values.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "decimal/decimal.h"

#include <cmath>
#include <stdexcept>

namespace qorvi::module::finance {

namespace {

bool usable(std::optional<double> value) { return value && std::isfinite(*value); }

const core::AmountFormatter& amountFormatter() {
  static const core::AmountFormatter formatter = core::AmountFormatter::turnover();
  return formatter;
}

}  // namespace

QString formatStatementAmount(std::optional<double> value, const QWidget* context) {
  if (!usable(value)) return QStringLiteral("--");
  return amountFormatter().format(value, context);
}

QString formatStatementYoY(std::optional<double> value) {
  if (!usable(value)) return QStringLiteral("--");
  static const core::PercentFormatter formatter(core::PercentFormatter::PercentOptions{.mulFactor = false});
  return formatter.format(value);
}

QString formatCoverMonths(std::optional<std::int64_t> value) {
  return value ? QString::number(*value) : QStringLiteral("--");
}

QString formatStatementText(const std::optional<QString>& value) { return value ? *value : QStringLiteral("--"); }

QString formatPlainNumber(std::optional<double> value) {
  if (!usable(value)) return QStringLiteral("--");
  return QString::fromStdString(shortestRealText(*value));
}

QString minusAmount(std::optional<double> a, std::optional<double> b, const QWidget* context) {
  if (!usable(a) || !usable(b)) return QStringLiteral("--");
  const Decimal difference = *Decimal::fromDouble(*a) - *Decimal::fromDouble(*b);
  return amountFormatter().format(difference, context);
}

void StatementMap::insert(const QString& key, QString value) {
  const auto found = _index.constFind(key);
  if (found != _index.cend()) {
    _entries[static_cast<std::size_t>(*found)].second = std::move(value);
    return;
  }
  _index.insert(key, static_cast<qsizetype>(_entries.size()));
  _entries.emplace_back(key, std::move(value));
}

const QString* StatementMap::find(const QString& key) const {
  const auto found = _index.constFind(key);
  return found == _index.cend() ? nullptr : &_entries[static_cast<std::size_t>(*found)].second;
}

QStringList StatementMap::keys() const {
  QStringList out;
  out.reserve(size());
  for (const auto& entry : _entries) out.append(entry.first);
  return out;
}

void StatementMap::reserve(qsizetype n) {
  _entries.reserve(static_cast<std::size_t>(n));
  _index.reserve(n);
}

void requireLocalisation(const QWidget* context) {
  if (!l10n::L10n::maybeOf(context)) throw std::logic_error("statement tables need a context with localisation");
}

}  // namespace qorvi::module::finance
