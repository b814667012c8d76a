// The view model of the detail page's drawer: whether it is open and which
// sheet it holds. The page makes a fresh one per build; nothing on this
// desktop opens the drawer yet (the position and order items open windows).
#pragma once

#include "app_core/view_model/view_model_notifier.h"
#include "utils/enum_support.h"

namespace qorvi::module::quotes {

QORVI_ENUM(DrawerType, position, order);

class BottomBarViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  using ViewModelNotifier::ViewModelNotifier;

  view_model::ValueState<bool> drawerOpen = state(false);
  view_model::ValueState<DrawerType> drawerType = state(DrawerType::position);

  // Closes the drawer.
  void setDrawerStatus() { drawerOpen = false; }
};

}  // namespace qorvi::module::quotes
