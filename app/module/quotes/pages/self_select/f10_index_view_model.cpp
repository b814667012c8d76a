#include "app/module/quotes/pages/self_select/f10_index_view_model.h"

namespace qorvi::module::quotes {

using F10TypeExtension::fromIndex;
using F10TypeExtension::indexOf;

F10IndexViewModel::F10IndexViewModel(quote::QuoteModel quote, int tabIndex, int statementIndex, QObject* parent)
    : state::ChangeNotifier(parent),
      _quote(std::move(quote)),
      _tabIndex(indexOf(fromIndex(tabIndex))),
      _currentType(fromIndex(tabIndex)),
      _statementIndex(f10StatementIndex(statementIndex)) {}

void F10IndexViewModel::setCurrentType(F10Type type) {
  _currentType = type;
  notifyListeners();
}

void F10IndexViewModel::onTapType(F10Type type) {
  _tabIndex = indexOf(type);
  _currentType = type;
  notifyListeners();
}

void F10IndexViewModel::updateIndex(int index) {
  const F10Type type = fromIndex(index);
  if (indexOf(type) == _tabIndex) return;
  _tabIndex = indexOf(type);
  _currentType = type;
  notifyListeners();
}

void F10IndexViewModel::updateQuoteModel(quote::QuoteModel quote, int index) {
  if (quote.symbol == _quote.symbol) {
    updateIndex(index);
    return;
  }
  _quote = std::move(quote);
  _tabIndex = indexOf(fromIndex(index));
  setCurrentType(fromIndex(index));
}

}  // namespace qorvi::module::quotes
