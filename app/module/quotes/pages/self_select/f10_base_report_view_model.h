// The statements tab of the company-data window: the income statement,
// balance sheet and cash-flow statement of the security (0, 1, 2), each
// loaded from the main window when first shown and kept while the tab lives.
#pragma once

#include "app/module/quotes/pages/self_select/f10_base_view_model.h"
#include "app/module/utils/finance/statements/finance_detail_view_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <array>
#include <optional>

class QWidget;

namespace qorvi::module::quotes {

class F10EventHandler;

class F10BaseReportViewModel final : public F10BaseViewModel {
  Q_OBJECT

public:
  // Follows the statement index of `handler`'s parameters (may be null).
  F10BaseReportViewModel(QWidget* context, quote::QuoteModel quote, int statementIndex, F10EventHandler* handler,
                         QObject* parent = nullptr);

  [[nodiscard]] int statementIndex() const { return _statementIndex; }
  // The table of a statement; none before its first answer.
  [[nodiscard]] const std::optional<finance::StatementTable>& table(int statement) const;
  // Of the current statement; empty before its first answer.
  [[nodiscard]] QStringList tableHead() const;
  [[nodiscard]] const std::vector<finance::StatementTable::Row>& data() const;

  // Selects a statement (outside 0-2: the income statement) and loads it
  // when it has no table.
  void onTapTab(int index);
  QCoro::Task<void> getIncomeData();
  QCoro::Task<void> getBalanceData();
  QCoro::Task<void> getCashData();
  // Every statement again (a change of language).
  void reloadAll();
  // The page's load: the current statement's when it has none yet.
  QCoro::Task<ui::WidgetStatusData> refreshData();

private:
  QCoro::Task<void> load(int statement);
  QCoro::Task<void> loadOrShowError(int statement);

  QPointer<QWidget> _context;
  int _statementIndex;
  finance::FinanceDetailViewModel _builder;
  std::array<std::optional<finance::StatementTable>, 3> _tables;
};

}  // namespace qorvi::module::quotes
