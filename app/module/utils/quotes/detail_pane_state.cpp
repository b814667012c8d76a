#include "app/module/utils/quotes/detail_pane_state.h"

#include "state/provider_scope.h"

namespace qorvi::module {

DetailPaneState::DetailPaneState(QString barKey, bool shown, QObject* parent)
    : state::ChangeNotifier(parent), _barKey(std::move(barKey)), _shown(shown) {}

void DetailPaneState::setShown(bool shown) {
  if (_shown == shown) return;
  _shown = shown;
  notifyListeners();
}

bool DetailPaneState::isShownFor(const QWidget* context, const QString& activeBarKey) {
  const auto* pane = state::maybeRead<DetailPaneState>(context);
  return pane && pane->barKey() == activeBarKey && pane->shown();
}

}  // namespace qorvi::module
