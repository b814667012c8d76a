#include "app/module/main/pages/quote/proportion/proportion_show_all.h"

#include "app/module/main/pages/quote/hk/quote_hk_index_view_model.h"
#include "state/provider_scope.h"

#include <QHash>

namespace qorvi::module::main {

namespace {

QHash<int, ProportionShowAll::Target>& targets() {
  static QHash<int, ProportionShowAll::Target> table;
  return table;
}

bool openHongKongTab(QWidget* context) {
  auto* tab = context ? state::maybeRead<QuoteHKIndexViewModel>(context) : nullptr;
  if (!tab) return false;
  tab->setTabSelectTab(core::QuoteHKCategory::proportion);
  return true;
}

}  // namespace

void ProportionShowAll::registerTarget(core::MarketType market, Target target) {
  if (target) {
    targets().insert(static_cast<int>(market), std::move(target));
  } else {
    targets().remove(static_cast<int>(market));
  }
}

bool ProportionShowAll::has(core::MarketType market) {
  return targets().contains(static_cast<int>(market)) || market == core::MarketType::hk;
}

bool ProportionShowAll::openProportionTab(core::MarketType market, QWidget* context) {
  if (const auto it = targets().constFind(static_cast<int>(market)); it != targets().cend()) return (*it)(context);
  return market == core::MarketType::hk && openHongKongTab(context);
}

}  // namespace qorvi::module::main
