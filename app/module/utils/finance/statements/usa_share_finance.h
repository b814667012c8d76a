// The statement tables of a US security: cash flow, balance sheet and income,
// each with a value map and a year-on-year map per report. Stateless.
#pragma once

#include "app/module/utils/finance/statements/balance.h"
#include "app/module/utils/finance/statements/cash.h"
#include "app/module/utils/finance/statements/income.h"
#include "app/module/utils/finance/statements/statement_values.h"

namespace qorvi::module::finance {

class F10FinanceDetailUtil final {
public:
  [[nodiscard]] QStringList usaCashFixColume(const QWidget* context) const;
  [[nodiscard]] StatementMap toF10CashJson(const QWidget* context, const Cash& record) const;
  [[nodiscard]] StatementMap toF10CashYoYJson(const QWidget* context, const Cash& record) const;
  [[nodiscard]] QStringList usaBalanceFixColume(const QWidget* context) const;
  [[nodiscard]] StatementMap toF10BalanceJson(const QWidget* context, const Balance& record) const;
  [[nodiscard]] StatementMap toF10BalanceYoYJson(const QWidget* context, const Balance& record) const;
  [[nodiscard]] QStringList usaIncomeFixColume(const QWidget* context) const;
  [[nodiscard]] StatementMap toF10IncomeJson(const QWidget* context, const Income& record) const;
  [[nodiscard]] StatementMap toF10IncomeYoYJson(const QWidget* context, const Income& record) const;
};

}  // namespace qorvi::module::finance
