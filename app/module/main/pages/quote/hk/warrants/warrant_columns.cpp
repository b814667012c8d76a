#include "app/module/main/pages/quote/hk/warrants/warrant_columns.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/providers/l10n/l10n.h"

#include <cmath>

namespace qorvi::module::main {

namespace Ext = tables::TableBaseViewModelExtension;
using tables::BuildContext;
using tables::TableItemData;

namespace {

enum class Kind { text, price3, percent, amountRaw, amount, number2, number3, status };

struct OwnColumn {
  const char* key;
  Kind kind;
};

constexpr OwnColumn kOwn[] = {
    {"maturityDate", Kind::text},     {"strike", Kind::price3},          {"outstandingRate", Kind::percent},
    {"outstanding", Kind::amountRaw}, {"bidVolume", Kind::amountRaw},    {"askVolume", Kind::amountRaw},
    {"premium", Kind::percent},       {"moneyness", Kind::percent},      {"iv", Kind::number2},
    {"callLevel", Kind::number2},     {"spotCallLevel", Kind::percent},  {"lowerStrikes", Kind::number2},
    {"upperStrikes", Kind::amount},   {"effectiveGearing", Kind::number2}, {"gearingRate", Kind::number2},
    {"entRate", Kind::number2},       {"delta", Kind::number3},          {"status", Kind::status},
};

std::optional<double> numberAt(const Json& item, const std::string& key) {
  if (!item.is_object()) return std::nullopt;
  const auto it = item.find(key);
  if (it == item.end() || !it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  if (std::isnan(v)) return std::nullopt;
  return v;
}

QString decimal(std::optional<double> v, int digits, bool zeroDash = false) {
  return core::DecimalFormatter({.floatDigits = digits, .notAllowZero = zeroDash}).format(v);
}

const core::AmountFormatter& amounts() {
  static const core::AmountFormatter f({.floatDigits = 2, .keepTailZero = true});
  return f;
}

QString statusText(const Json& item) {
  const auto it = item.is_object() ? item.find("status") : item.end();
  const QString code = it != item.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()).toUpper() : QString();
  if (code == u"N") return l10n::L10n::text(l10n::Msg::marketTab_normal);
  if (code == u"S") return l10n::L10n::text(l10n::Msg::marketTab_stop_transaction);
  if (code == u"W") return l10n::L10n::text(l10n::Msg::marketTab_to_be_listed);
  return QStringLiteral("--");
}

}  // namespace

TableItemData warrantRecordCell(const QString& key, const Json& item) {
  const std::string k = key.toStdString();
  for (const OwnColumn& c : kOwn) {
    if (k != c.key) continue;
    const std::optional<double> v = numberAt(item, k);
    switch (c.kind) {
      case Kind::text: {
        const auto it = item.is_object() ? item.find(k) : item.end();
        const bool has = it != item.end() && it->is_string() && !it->get<std::string>().empty();
        return {{.content = has ? QString::fromStdString(it->get<std::string>()) : QStringLiteral("--"), .rawValue = 0}};
      }
      case Kind::price3: return {{.content = decimal(v, 3, true), .rawValue = v.value_or(0)}};
      case Kind::percent: {
        const QString text = decimal(v, 2);
        return {{.content = v ? text + u'%' : text, .rawValue = v.value_or(0)}};
      }
      case Kind::amountRaw: return {{.content = amounts().format(v), .rawValue = v.value_or(0)}};
      case Kind::amount: return {{.content = amounts().format(v), .rawValue = 0}};
      case Kind::number2: return {{.content = decimal(v, 2), .rawValue = v.value_or(0)}};
      case Kind::number3: return {{.content = decimal(v, 3), .rawValue = v.value_or(0)}};
      case Kind::status: return {{.content = statusText(item), .rawValue = 0}};
    }
  }
  return {{.content = QStringLiteral("--"), .rawValue = 0}};
}

std::vector<WarrantColumn> warrantColumns() {
  const auto quoteOf = [](const WarrantRow& r) -> const quote::QuoteModel& { return *r.quote; };
  std::vector<WarrantColumn> columns;
  const auto add = [&columns](const char* field, RankCell<WarrantRow> cell, Ext::ColumnOptions options = {}) {
    columns.push_back(Ext::createColumn<WarrantRow>(QString::fromLatin1(field), std::move(cell), std::move(options)));
  };
  add("sortNum", rowNumberCell<WarrantRow>());
  add("symbol", quoteCell<WarrantRow>(&Ext::columnSymbol, quoteOf));
  add("name", [](BuildContext c, int, const WarrantRow& r) { return Ext::columnName(*r.quote, c); });
  add("price", quoteCell<WarrantRow>(&Ext::columnPrice, quoteOf));
  add("changeRate", quoteCell<WarrantRow>(&Ext::columnChangeRate, quoteOf));
  add("change", quoteCell<WarrantRow>(&Ext::columnChange, quoteOf));
  add("volume", quoteCell<WarrantRow>(&Ext::columnVolume, quoteOf), {.width = 114});
  add("amount", quoteCell<WarrantRow>(&Ext::columnAmount, quoteOf));
  for (const OwnColumn& c : kOwn) {
    const QString key = QString::fromLatin1(c.key);
    add(c.key, [key](BuildContext, int, const WarrantRow& r) { return warrantRecordCell(key, r.item); });
  }
  return columns;
}

std::vector<WarrantRow> warrantRowsOf(const Json& payload) {
  if (!payload.is_object()) throw std::invalid_argument("payload");
  std::vector<WarrantRow> rows;
  const auto list = payload.find("list");
  if (list == payload.end() || !list->is_array()) return rows;
  for (const Json& item : *list) {
    if (!item.is_object()) continue;
    const auto symbol = item.find("symbol");
    if (symbol == item.end() || !symbol->is_string()) continue;
    rows.push_back({item, cachedOrPlaceholder(QString::fromStdString(symbol->get<std::string>()))});
  }
  return rows;
}

}  // namespace qorvi::module::main
