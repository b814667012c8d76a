#include "app/widgets/quote/quote_snapshot_observer.h"

#include "app/quote/cache/cache_manager.h"

namespace qorvi::ui {

QuoteSnapshotObserver::QuoteSnapshotObserver(QString symbol, Builder builder, QWidget* parent)
    : SingleChildHost(nullptr, parent), _symbol(std::move(symbol)), _builder(std::move(builder)) {
  rebuild();
  const QString own = _symbol.toLower();
  _changes = quote::CacheManager::shared().changedSymbols().listen([this, own](const QString& changed) {
    if (changed.toLower() == own) rebuild();
  });
}

void QuoteSnapshotObserver::rebuild() {
  if (!_builder) return;
  ++_builds;
  setChild(_builder(this));
}

}  // namespace qorvi::ui
