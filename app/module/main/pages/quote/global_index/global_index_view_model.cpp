#include "app/module/main/pages/quote/global_index/global_index_view_model.h"

namespace qorvi::module::main {

GlobalIndexViewModel::GlobalIndexViewModel() = default;

GlobalIndexViewModel::~GlobalIndexViewModel() = default;

}  // namespace qorvi::module::main
