// The statement tables of a Hong Kong security: one cash-flow layout, and a
// general-company, bank and insurer layout of the balance sheet and the income
// statement (chosen by the record's reportKind). Every table has a value map
// and a year-on-year map per report. Stateless.
#pragma once

#include "app/module/utils/finance/statements/balance.h"
#include "app/module/utils/finance/statements/cash.h"
#include "app/module/utils/finance/statements/income.h"
#include "app/module/utils/finance/statements/statement_values.h"

namespace qorvi::module::finance {

class HKFinanceDetailUtil final {
public:
  [[nodiscard]] QStringList hkCashFixColume(const QWidget* context) const;
  [[nodiscard]] StatementMap toHkCashJson(const QWidget* context, const Cash& record) const;
  [[nodiscard]] StatementMap toHkCashYoYJson(const QWidget* context, const Cash& record) const;

  [[nodiscard]] QStringList hkBalanceNonFinDetailFixColumn(const QWidget* context) const;
  [[nodiscard]] StatementMap toHKNonFinBalance(const QWidget* context, const Balance& record) const;
  [[nodiscard]] StatementMap toHKNonFinBalanceJsonYoYJson(const QWidget* context, const Balance& record) const;
  [[nodiscard]] QStringList hkBalanceBankDetailFixColumn(const QWidget* context) const;
  [[nodiscard]] StatementMap toHKBankBalanceJson(const QWidget* context, const Balance& record) const;
  [[nodiscard]] StatementMap toHKBankBalanceYoYJson(const QWidget* context, const Balance& record) const;
  [[nodiscard]] QStringList hkBalanceInsuranceDetailFixColumn(const QWidget* context) const;
  [[nodiscard]] StatementMap toHKInsuranceBalanceJson(const QWidget* context, const Balance& record) const;
  [[nodiscard]] StatementMap toHKInsuranceBalanceYoYJson(const QWidget* context, const Balance& record) const;

  [[nodiscard]] QStringList hkIncomeNonFinDetailFixColumn(const QWidget* context) const;
  [[nodiscard]] StatementMap toHKNonFinIncomeJson(const QWidget* context, const Income& record) const;
  [[nodiscard]] StatementMap toHKNonFinIncomeYoYJson(const QWidget* context, const Income& record) const;
  [[nodiscard]] QStringList hkIncomeBankDetailFixColumn(const QWidget* context) const;
  [[nodiscard]] StatementMap toHKBankIncomeJson(const QWidget* context, const Income& record) const;
  [[nodiscard]] StatementMap toHKBankIncomeYoYJson(const QWidget* context, const Income& record) const;
  [[nodiscard]] QStringList hkIncomeInsuranceDetailFixColumn(const QWidget* context) const;
  [[nodiscard]] StatementMap toHKInsuranceIncomeJson(const QWidget* context, const Income& record) const;
  [[nodiscard]] StatementMap toHKInsuranceIncomeYoYJson(const QWidget* context, const Income& record) const;
};

}  // namespace qorvi::module::finance
