#include "app/module/quotes/pages/self_select/f10_base_report_view_model.h"

#include "app/module/quotes/pages/self_select/f10_type.h"
#include "app/module/quotes/pages/self_select/f10_window_info.h"
#include "app/module/quotes/pages/self_select/f10_window_methods.h"
#include "app/module/utils/finance/statements/statement_request.h"
#include "async/spawn.h"

#include <stdexcept>

namespace qorvi::module::quotes {

F10BaseReportViewModel::F10BaseReportViewModel(QWidget* context, quote::QuoteModel quote, int statementIndex,
                                               F10EventHandler* handler, QObject* parent)
    : F10BaseViewModel(std::move(quote), parent),
      _context(context),
      _statementIndex(f10StatementIndex(statementIndex)),
      _builder(context, this->quote().symbol) {
  if (handler) {
    handler->listen(this, [this, handler] { onTapTab(handler->reportIndex()); });
  }
}

const std::optional<finance::StatementTable>& F10BaseReportViewModel::table(int statement) const {
  return _tables[std::size_t(f10StatementIndex(statement))];
}

QStringList F10BaseReportViewModel::tableHead() const {
  const auto& t = table(_statementIndex);
  return t ? t->head : QStringList();
}

const std::vector<finance::StatementTable::Row>& F10BaseReportViewModel::data() const {
  static const std::vector<finance::StatementTable::Row> none;
  const auto& t = table(_statementIndex);
  return t ? t->rows : none;
}

void F10BaseReportViewModel::onTapTab(int index) {
  _statementIndex = f10StatementIndex(index);
  if (tableHead().isEmpty()) {
    statusController()->initial();
    async::spawn(loadOrShowError(_statementIndex));
  }
  notifyListeners();
}

QCoro::Task<void> F10BaseReportViewModel::getIncomeData() { return load(0); }
QCoro::Task<void> F10BaseReportViewModel::getBalanceData() { return load(1); }
QCoro::Task<void> F10BaseReportViewModel::getCashData() { return load(2); }

void F10BaseReportViewModel::reloadAll() {
  for (int statement = 0; statement < 3; ++statement) async::spawn(loadOrShowError(statement));
}

QCoro::Task<void> F10BaseReportViewModel::loadOrShowError(int statement) {
  QPointer<F10BaseReportViewModel> self(this);
  try {
    QCoro::Task<void> loading = load(statement);
    co_await std::move(loading);
  } catch (const std::exception&) {
    // An answer that does not read: the error view, whose retry loads again.
    if (self) self->statusController()->error();
  }
}

QCoro::Task<void> F10BaseReportViewModel::load(int statement) {
  QPointer<F10BaseReportViewModel> self(this);
  const QString symbol = this->symbol();
  QCoro::Task<Json> asked = statement == 0   ? F10WindowMethods::getIncoming(symbol)
                            : statement == 1 ? F10WindowMethods::getBalance(symbol)
                                             : F10WindowMethods::getCrash(symbol);
  const Json answer = co_await std::move(asked);
  if (!self) co_return;
  if (!answer.is_object()) throw std::runtime_error("statement answer is not a map");
  const auto status = answer.find("status");
  if (status != answer.end() && status->is_boolean() && status->get<bool>()) {
    // Every record decodes or the load fails.
    if (statement == 0) {
      _tables[0] = _builder.incomeTable(finance::decodeStatementList<finance::Income>(answer));
    } else if (statement == 1) {
      _tables[1] = _builder.balanceTable(finance::decodeStatementList<finance::Balance>(answer));
    } else {
      _tables[2] = _builder.cashTable(finance::decodeStatementList<finance::Cash>(answer));
    }
  }
  statusController()->content();
  notifyListeners();
}

QCoro::Task<ui::WidgetStatusData> F10BaseReportViewModel::refreshData() {
  QPointer<F10BaseReportViewModel> self(this);
  const int statement = _statementIndex;
  if (tableHead().isEmpty()) {
    QCoro::Task<void> loading = load(statement);
    co_await std::move(loading);
    if (!self) co_return ui::WidgetStatusData{ui::WidgetStatus::content, nullptr};
  }
  co_return ui::WidgetStatusData{_tables[std::size_t(statement)] ? ui::WidgetStatus::content : ui::WidgetStatus::empty,
                                 nullptr};
}

}  // namespace qorvi::module::quotes
