#include "app/providers/loading_overlay_turns.h"

namespace qorvi::providers {

EasyLoadingTrunsProvider& EasyLoadingTrunsProvider::instance() {
  static auto* const provider = new EasyLoadingTrunsProvider();
  return *provider;
}

void EasyLoadingTrunsProvider::setQuarterTurns(int quarterTurns) {
  if (quarterTurns == _quarterTurns) {
    return;
  }
  _quarterTurns = quarterTurns;
  notifyListeners();
}

}  // namespace qorvi::providers
