// The view models of the US overview and its index and hot-ranking cards:
// nothing of their own to hold (the cards' lists and charts keep their state).
#pragma once

#include "app_core/view_model/view_model_notifier.h"

namespace qorvi::module::main {

class USOverviewViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT
};

class USMarketIndexViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT
};

class HotRankViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT
};

}  // namespace qorvi::module::main
