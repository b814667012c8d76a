// The full statement tables of one security for the company-data window: one
// column per report (and, for Hong Kong and US, a year-on-year column before
// it), one row per label of the statement's layout. Holds no table state:
// every builder returns a new table from the records it is given.
#pragma once

#include "app/module/utils/finance/statements/balance.h"
#include "app/module/utils/finance/statements/cash.h"
#include "app/module/utils/finance/statements/income.h"
#include "app/module/utils/finance/statements/statement_values.h"
#include "app_core/view_model/view_model_notifier.h"
#include "json/json.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace qorvi::module::finance {

struct StatementTable {
  struct Row {
    QString name;
    // One per head after the first; nothing where the column's map has no entry.
    std::vector<std::optional<QString>> cells;
  };

  QStringList head;
  std::vector<Row> rows;

  // The cell of `row` under the head text `column` (the first such column).
  [[nodiscard]] const std::optional<QString>* cell(std::size_t row, const QString& column) const;
  // {"tableHead": [...], "tableData": [{"name": ..., head: cell, ...}]}; an
  // absent cell is left out.
  [[nodiscard]] Json toJson() const;
};

// One report's column data: its period label and its maps.
struct StatementReport {
  QString label;
  StatementMap values;
  std::optional<StatementMap> yearOnYear;  // Hong Kong and US
};

// Lays out the heads and rows. `currency` is the last report's; `yoySuffix` is
// the text of finance_yoy_1. Columns are found by head text, so two reports of
// one label both show the later report. Without reports the head is empty and
// there are rows (names only) only when `rowsWithoutReports` is set.
[[nodiscard]] StatementTable buildStatementTable(const QStringList& rowLabels, const std::vector<StatementReport>& reports,
                                                 const std::optional<QString>& currency, bool yearOnYear,
                                                 const QString& yoySuffix, bool rowsWithoutReports);

// "2023/FY", "2023/半年报", "2023/Q1"; empty without a date or a type.
[[nodiscard]] QString statementPeriodLabel(const std::optional<QDate>& reportDate, const std::optional<QString>& reportType);

class FinanceDetailViewModel final : public view_model::ViewModelNotifier {
public:
  FinanceDetailViewModel(const QWidget* context, QString symbol);

  [[nodiscard]] const QString& symbol() const { return _symbol; }

  // Mainland.
  [[nodiscard]] StatementTable getIncomeDetailData(const std::vector<Income>& records) const;
  [[nodiscard]] StatementTable getBalanceDetailData(const std::vector<Balance>& records) const;
  [[nodiscard]] StatementTable getCashDetailData(const std::vector<Cash>& records) const;
  // Hong Kong: balance and income by each record's reportKind.
  [[nodiscard]] StatementTable getHkIncomeDetailData(const std::vector<Income>& records) const;
  [[nodiscard]] StatementTable getHkBalanceDetailData(const std::vector<Balance>& records) const;
  [[nodiscard]] StatementTable getHkCashDetailData(const std::vector<Cash>& records) const;
  // US.
  [[nodiscard]] StatementTable getUSAIncomeDetailData(const std::vector<Income>& records) const;
  [[nodiscard]] StatementTable getUSABalanceDetailData(const std::vector<Balance>& records) const;
  [[nodiscard]] StatementTable getUSACashDetailData(const std::vector<Cash>& records) const;

  // The builder of the symbol's market: US, Hong Kong, or else mainland.
  [[nodiscard]] StatementTable incomeTable(const std::vector<Income>& records) const;
  [[nodiscard]] StatementTable balanceTable(const std::vector<Balance>& records) const;
  [[nodiscard]] StatementTable cashTable(const std::vector<Cash>& records) const;

private:
  const QWidget* _context;
  QString _symbol;
};

}  // namespace qorvi::module::finance
