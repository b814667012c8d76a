// The company-data window's selection: the security shown, the tab and the
// statement of the latest parameters.
#pragma once

#include "app/module/quotes/pages/self_select/f10_type.h"
#include "app/quote/models/quote_model.h"
#include "state/change_notifier.h"

namespace qorvi::module::quotes {

class F10IndexViewModel final : public state::ChangeNotifier {
  Q_OBJECT

public:
  F10IndexViewModel(quote::QuoteModel quote, int tabIndex, int statementIndex, QObject* parent = nullptr);

  [[nodiscard]] const quote::QuoteModel& quote() const { return _quote; }
  [[nodiscard]] int tabIndex() const { return _tabIndex; }
  [[nodiscard]] F10Type currentType() const { return _currentType; }
  [[nodiscard]] int statementIndex() const { return _statementIndex; }
  [[nodiscard]] static const std::array<F10Type, 7>& types() { return F10TypeExtension::kAll; }

  // Notifies.
  void setCurrentType(F10Type type);
  void setStatementIndex(int index) { _statementIndex = f10StatementIndex(index); }

  void onTapType(F10Type type);
  // Nothing when `index` is the tab shown (an index outside 0-6 is tab 0).
  void updateIndex(int index);
  // The same symbol only changes the tab; another one changes both.
  void updateQuoteModel(quote::QuoteModel quote, int index);

private:
  quote::QuoteModel _quote;
  int _tabIndex;
  F10Type _currentType;
  int _statementIndex;
};

}  // namespace qorvi::module::quotes
