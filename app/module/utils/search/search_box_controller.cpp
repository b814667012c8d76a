#include "app/module/utils/search/search_box_controller.h"

#include "app/module/utils/search/search_box_overlay.h"

namespace qorvi::module::search {

void SearchBoxController::changeSearchText(const QString& text) {
  if (_field) _field->changeSearchText(text);
}

void SearchBoxController::attach(SearchBoxOverlay* field) { _field = field; }

void SearchBoxController::detach(const SearchBoxOverlay* field) {
  if (_field == field) _field = nullptr;
}

}  // namespace qorvi::module::search
