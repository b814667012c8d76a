#include "app/module/utils/finance/statements/finance_detail_view_model.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/finance/statements/a_share_finance.h"
#include "app/module/utils/finance/statements/hk_share_finance.h"
#include "app/module/utils/finance/statements/usa_share_finance.h"

#include <QHash>
#include <cstdio>

namespace qorvi::module::finance {

namespace {

const QString kYoYWord = QStringLiteral("同比");

template <class R, class Util>
std::vector<StatementReport> reportsOf(const std::vector<R>& records, const QWidget* context,
                                       StatementMap (Util::*values)(const QWidget*, const R&) const,
                                       StatementMap (Util::*yoy)(const QWidget*, const R&) const) {
  const Util util;
  std::vector<StatementReport> out;
  out.reserve(records.size());
  for (const R& record : records) {
    StatementReport report{.label = statementPeriodLabel(record.reportDate, record.reportType),
                           .values = (util.*values)(context, record)};
    if (yoy) report.yearOnYear = (util.*yoy)(context, record);
    out.push_back(std::move(report));
  }
  return out;
}

template <class R>
std::optional<QString> lastCurrency(const std::vector<R>& records) {
  return records.empty() ? std::nullopt : records.back().currency;
}

// One layout for every report: mainland (no year-on-year maps; rows even
// without reports), Hong Kong cash flow and US.
template <class R, class Util>
StatementTable flatTable(const std::vector<R>& records, const QWidget* context,
                         QStringList (Util::*labels)(const QWidget*) const,
                         StatementMap (Util::*values)(const QWidget*, const R&) const,
                         StatementMap (Util::*yoy)(const QWidget*, const R&) const) {
  const Util util;
  const QStringList rowLabels = (util.*labels)(context);
  const bool yearOnYear = yoy != nullptr;
  return buildStatementTable(rowLabels, reportsOf<R, Util>(records, context, values, yoy), lastCurrency(records),
                             yearOnYear, yearOnYear ? l10n::L10n::text(l10n::Msg::finance_yoy_1) : QString(),
                             !yearOnYear);
}

// The Hong Kong layout of a report kind: "0" general, "1" bank, anything else
// the insurer's (the label rule's own fallback, so the table stays well formed).

std::size_t hkLayoutOf(const std::optional<QString>& kind) {
  if (kind == QStringLiteral("0")) return 0;
  if (kind == QStringLiteral("1")) return 1;
  return 2;
}

// The label list and maps of one Hong Kong layout.
template <class R>
struct HkLayoutOps {
  QStringList (HKFinanceDetailUtil::*labels)(const QWidget*) const;
  StatementMap (HKFinanceDetailUtil::*values)(const QWidget*, const R&) const;
  StatementMap (HKFinanceDetailUtil::*yoy)(const QWidget*, const R&) const;
};

// Each report's maps by its own kind; the labels by the last report's kind.
template <class R>
StatementTable hkTableByKind(const std::vector<R>& records, const QWidget* context, const HkLayoutOps<R> (&layouts)[3]) {
  requireLocalisation(context);
  const HKFinanceDetailUtil util;
  std::vector<StatementReport> reports;
  reports.reserve(records.size());
  for (const R& record : records) {
    const HkLayoutOps<R>& ops = layouts[hkLayoutOf(record.reportKind)];
    reports.push_back({.label = statementPeriodLabel(record.reportDate, record.reportType),
                       .values = (util.*ops.values)(context, record),
                       .yearOnYear = (util.*ops.yoy)(context, record)});
  }
  const QStringList labels =
      records.empty() ? QStringList() : (util.*layouts[hkLayoutOf(records.back().reportKind)].labels)(context);
  return buildStatementTable(labels, reports, lastCurrency(records), true,
                             l10n::L10n::text(l10n::Msg::finance_yoy_1), false);
}

}  // namespace

QString statementPeriodLabel(const std::optional<QDate>& reportDate, const std::optional<QString>& reportType) {
  if (!reportDate || !reportType || reportType->isEmpty()) return {};
  char year[16];
  std::snprintf(year, sizeof year, "%04d", reportDate->year());
  const QString type = reportType->toUpper();
  if (type == QStringLiteral("F")) return QString::fromLatin1(year) + QStringLiteral("/FY");
  if (type == QStringLiteral("I")) return QString::fromLatin1(year) + l10n::L10n::text(l10n::Msg::finance_report_type_I);
  return QString::fromLatin1(year) + u'/' + type;
}

const std::optional<QString>* StatementTable::cell(std::size_t row, const QString& column) const {
  const qsizetype at = head.indexOf(column);
  if (at < 1 || row >= rows.size()) return nullptr;
  return &rows[row].cells[static_cast<std::size_t>(at - 1)];
}

Json StatementTable::toJson() const {
  Json heads = Json::array();
  for (const QString& h : head) heads.push_back(json::str(h));
  Json data = Json::array();
  for (const Row& row : rows) {
    Json item = Json::object();
    item["name"] = json::str(row.name);
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      if (row.cells[i]) item[head[static_cast<qsizetype>(i + 1)].toStdString()] = json::str(*row.cells[i]);
    }
    data.push_back(std::move(item));
  }
  Json out = Json::object();
  out["tableHead"] = std::move(heads);
  out["tableData"] = std::move(data);
  return out;
}

StatementTable buildStatementTable(const QStringList& rowLabels, const std::vector<StatementReport>& reports,
                                   const std::optional<QString>& currency, bool yearOnYear, const QString& yoySuffix,
                                   bool rowsWithoutReports) {
  StatementTable table;
  // Maps by head text: a later report of the same label replaces the earlier.
  QHash<QString, const StatementMap*> valuesByHead;
  QHash<QString, const StatementMap*> yoyByHead;
  for (const StatementReport& report : reports) {
    if (yearOnYear) {
      const QString yoyHead = kYoYWord + report.label;
      table.head.append(yoyHead);
      yoyByHead.insert(yoyHead, report.yearOnYear ? &*report.yearOnYear : nullptr);
    }
    table.head.append(report.label);
    valuesByHead.insert(report.label, &report.values);
  }
  if (!table.head.isEmpty()) {
    table.head.prepend(QStringLiteral("科目(") + currency.value_or(QStringLiteral("--")) + u')');
  }
  if (reports.empty() && !rowsWithoutReports) return table;

  // Each column's map once, not once per cell.
  struct Column {
    const StatementMap* map;
    bool yoy;
  };
  std::vector<Column> columns;
  columns.reserve(static_cast<std::size_t>(table.head.size()));
  for (qsizetype i = 1; i < table.head.size(); ++i) {
    const QString& h = table.head[i];
    if (yearOnYear && h.contains(kYoYWord)) columns.push_back({yoyByHead.value(h, nullptr), true});
    else columns.push_back({valuesByHead.value(h, nullptr), false});
  }

  table.rows.reserve(static_cast<std::size_t>(rowLabels.size()));
  for (const QString& label : rowLabels) {
    StatementTable::Row row{.name = label, .cells = {}};
    row.cells.reserve(columns.size());
    const QString yoyKey = yearOnYear ? label + yoySuffix : QString();
    for (const Column& column : columns) {
      const QString* found = column.map ? column.map->find(column.yoy ? yoyKey : label) : nullptr;
      row.cells.push_back(found ? std::optional<QString>(*found) : std::nullopt);
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

FinanceDetailViewModel::FinanceDetailViewModel(const QWidget* context, QString symbol)
    : _context(context), _symbol(std::move(symbol)) {}

StatementTable FinanceDetailViewModel::getIncomeDetailData(const std::vector<Income>& records) const {
  return flatTable<Income, AFinanceUtil>(records, _context, &AFinanceUtil::incomeDetailFixColumn,
                                         &AFinanceUtil::toAIncomeJson, nullptr);
}

StatementTable FinanceDetailViewModel::getBalanceDetailData(const std::vector<Balance>& records) const {
  return flatTable<Balance, AFinanceUtil>(records, _context, &AFinanceUtil::balanceDetailFixColumn,
                                          &AFinanceUtil::toABalanceJson, nullptr);
}

StatementTable FinanceDetailViewModel::getCashDetailData(const std::vector<Cash>& records) const {
  return flatTable<Cash, AFinanceUtil>(records, _context, &AFinanceUtil::cashDetailFixColumn,
                                       &AFinanceUtil::toACashJson, nullptr);
}

StatementTable FinanceDetailViewModel::getHkIncomeDetailData(const std::vector<Income>& records) const {
  static constexpr HkLayoutOps<Income> kLayouts[] = {
      {&HKFinanceDetailUtil::hkIncomeNonFinDetailFixColumn, &HKFinanceDetailUtil::toHKNonFinIncomeJson,
       &HKFinanceDetailUtil::toHKNonFinIncomeYoYJson},
      {&HKFinanceDetailUtil::hkIncomeBankDetailFixColumn, &HKFinanceDetailUtil::toHKBankIncomeJson,
       &HKFinanceDetailUtil::toHKBankIncomeYoYJson},
      {&HKFinanceDetailUtil::hkIncomeInsuranceDetailFixColumn, &HKFinanceDetailUtil::toHKInsuranceIncomeJson,
       &HKFinanceDetailUtil::toHKInsuranceIncomeYoYJson},
  };
  return hkTableByKind<Income>(records, _context, kLayouts);
}

StatementTable FinanceDetailViewModel::getHkBalanceDetailData(const std::vector<Balance>& records) const {
  static constexpr HkLayoutOps<Balance> kLayouts[] = {
      {&HKFinanceDetailUtil::hkBalanceNonFinDetailFixColumn, &HKFinanceDetailUtil::toHKNonFinBalance,
       &HKFinanceDetailUtil::toHKNonFinBalanceJsonYoYJson},
      {&HKFinanceDetailUtil::hkBalanceBankDetailFixColumn, &HKFinanceDetailUtil::toHKBankBalanceJson,
       &HKFinanceDetailUtil::toHKBankBalanceYoYJson},
      {&HKFinanceDetailUtil::hkBalanceInsuranceDetailFixColumn, &HKFinanceDetailUtil::toHKInsuranceBalanceJson,
       &HKFinanceDetailUtil::toHKInsuranceBalanceYoYJson},
  };
  return hkTableByKind<Balance>(records, _context, kLayouts);
}

StatementTable FinanceDetailViewModel::getHkCashDetailData(const std::vector<Cash>& records) const {
  return flatTable<Cash, HKFinanceDetailUtil>(records, _context, &HKFinanceDetailUtil::hkCashFixColume,
                                              &HKFinanceDetailUtil::toHkCashJson, &HKFinanceDetailUtil::toHkCashYoYJson);
}

StatementTable FinanceDetailViewModel::getUSAIncomeDetailData(const std::vector<Income>& records) const {
  return flatTable<Income, F10FinanceDetailUtil>(records, _context, &F10FinanceDetailUtil::usaIncomeFixColume,
                                                 &F10FinanceDetailUtil::toF10IncomeJson,
                                                 &F10FinanceDetailUtil::toF10IncomeYoYJson);
}

StatementTable FinanceDetailViewModel::getUSABalanceDetailData(const std::vector<Balance>& records) const {
  return flatTable<Balance, F10FinanceDetailUtil>(records, _context, &F10FinanceDetailUtil::usaBalanceFixColume,
                                                  &F10FinanceDetailUtil::toF10BalanceJson,
                                                  &F10FinanceDetailUtil::toF10BalanceYoYJson);
}

StatementTable FinanceDetailViewModel::getUSACashDetailData(const std::vector<Cash>& records) const {
  return flatTable<Cash, F10FinanceDetailUtil>(records, _context, &F10FinanceDetailUtil::usaCashFixColume,
                                               &F10FinanceDetailUtil::toF10CashJson,
                                               &F10FinanceDetailUtil::toF10CashYoYJson);
}

StatementTable FinanceDetailViewModel::incomeTable(const std::vector<Income>& records) const {
  switch (core::SymbolUtils::market(_symbol)) {
    case core::MarketType::us: return getUSAIncomeDetailData(records);
    case core::MarketType::hk: return getHkIncomeDetailData(records);
    default: return getIncomeDetailData(records);
  }
}

StatementTable FinanceDetailViewModel::balanceTable(const std::vector<Balance>& records) const {
  switch (core::SymbolUtils::market(_symbol)) {
    case core::MarketType::us: return getUSABalanceDetailData(records);
    case core::MarketType::hk: return getHkBalanceDetailData(records);
    default: return getBalanceDetailData(records);
  }
}

StatementTable FinanceDetailViewModel::cashTable(const std::vector<Cash>& records) const {
  switch (core::SymbolUtils::market(_symbol)) {
    case core::MarketType::us: return getUSACashDetailData(records);
    case core::MarketType::hk: return getHkCashDetailData(records);
    default: return getCashDetailData(records);
  }
}

}  // namespace qorvi::module::finance
