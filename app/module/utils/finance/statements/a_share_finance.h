// The statement tables of a mainland (Shanghai, Shenzhen) security: cash flow,
// balance sheet and income, amounts only, no year-on-year figures. Stateless.
#pragma once

#include "app/module/utils/finance/statements/balance.h"
#include "app/module/utils/finance/statements/cash.h"
#include "app/module/utils/finance/statements/income.h"
#include "app/module/utils/finance/statements/statement_values.h"

namespace qorvi::module::finance {

class AFinanceUtil final {
public:
  [[nodiscard]] QStringList cashDetailFixColumn(const QWidget* context) const;
  [[nodiscard]] StatementMap toACashJson(const QWidget* context, const Cash& record) const;
  [[nodiscard]] QStringList balanceDetailFixColumn(const QWidget* context) const;
  // 64 rows plus the deposits with other banks, which no label shows.
  [[nodiscard]] StatementMap toABalanceJson(const QWidget* context, const Balance& record) const;
  [[nodiscard]] QStringList incomeDetailFixColumn(const QWidget* context) const;
  [[nodiscard]] StatementMap toAIncomeJson(const QWidget* context, const Income& record) const;
};

}  // namespace qorvi::module::finance
