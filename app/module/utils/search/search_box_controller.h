// The handle through which a card's view model puts a security into its
// title-bar search field without opening the result list. The field attaches
// itself while it lives; with none attached the handle does nothing.
#pragma once

#include <QPointer>
#include <QString>

namespace qorvi::module::search {

class SearchBoxOverlay;

class SearchBoxController final {
public:
  // Tells the field's search model the change comes from outside, then sets
  // the text; the list stays closed.
  void changeSearchText(const QString& text);

  [[nodiscard]] bool hasField() const { return !_field.isNull(); }

private:
  friend class SearchBoxOverlay;
  void attach(SearchBoxOverlay* field);
  void detach(const SearchBoxOverlay* field);

  QPointer<SearchBoxOverlay> _field;
};

}  // namespace qorvi::module::search
