#include "app/module/utils/tables/table/symbol_change_container.h"

#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/quotes/quote_centre_selection.h"
#include "state/provider_scope.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace qorvi::module::tables {

SymbolChangeContainer::SymbolChangeContainer(QWidget* child, std::function<void(const QString&)> onSymbolChange,
                                             QWidget* parent)
    : QWidget(parent), _child(child), _onSymbolChange(std::move(onSymbolChange)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (_child) layout->addWidget(_child);
}

bool SymbolChangeContainer::event(QEvent* event) {
  // The providers above are known once the container sits in its page.
  if (event->type() == QEvent::Show && !_attached) {
    _attached = true;
    QTimer::singleShot(0, this, [this] {
      attach();
      check();
    });
  }
  return QWidget::event(event);
}

void SymbolChangeContainer::attach() {
  QObject::disconnect(_connection);
  if (auto* centre = state::maybeRead<QuoteCentreSelection>(this)) {
    _source = centre;
    _connection = connect(centre, &QuoteCentreSelection::changed, this, &SymbolChangeContainer::check);
    return;
  }
  if (auto* current = state::maybeRead<CurrentStockManager>(this)) {
    _source = current;
    _connection = connect(current, &state::ChangeNotifier::changed, this, &SymbolChangeContainer::check);
  }
}

QString SymbolChangeContainer::sourceSymbol() const {
  if (!_source) return {};
  if (auto* centre = qobject_cast<QuoteCentreSelection*>(_source.data())) return centre->selectedQuoteSymbol();
  if (auto* current = dynamic_cast<CurrentStockManager*>(_source.data())) return current->symbol();
  return {};
}

void SymbolChangeContainer::check() {
  const QString symbol = sourceSymbol();
  if (symbol.isEmpty() || symbol == _last) return;
  _last = symbol;
  if (_onSymbolChange) _onSymbolChange(symbol);
}

}  // namespace qorvi::module::tables
