// The index quotes' view model of the news home page: offered to the page's
// subtree with an empty store; nothing reads it yet.
#pragma once

#include "app_core/view_model/view_model_notifier.h"

namespace qorvi::module::main2 {

class IndexQuoteModel final : public view_model::ViewModelNotifier {
public:
  using ViewModelNotifier::ViewModelNotifier;
};

}  // namespace qorvi::module::main2
