// The global index tab's model. Every card holds its own model, so this one
// holds nothing and never notifies; the tab's pieces find it by type.
#pragma once

#include "app_core/view_model/store.h"
#include "app_core/view_model/view_model_notifier.h"

namespace qorvi::module::main {

class GlobalIndexStore final : public view_model::Store {};

class GlobalIndexViewModel final : public view_model::ViewModel<GlobalIndexStore> {
  Q_OBJECT

public:
  inline static const QString kRefreshGroup = QStringLiteral("quote/index");

  GlobalIndexViewModel();
  ~GlobalIndexViewModel() override;
};

}  // namespace qorvi::module::main
