// How a search model drives the selection of its result list: the list
// attaches itself while it lives; with none attached every operation does
// nothing.
#pragma once


namespace qorvi::module::search {

// What the result list offers its controller.
class SearchResultTarget {
public:
  virtual ~SearchResultTarget() = default;
  virtual void resetSelect() = 0;
  virtual void selectItem() = 0;
  virtual void previousItem() = 0;
  virtual void nextItem() = 0;
};

class SearchResultController final {
public:
  void attach(SearchResultTarget* list) { _list = list; }
  // Only the attached list detaches itself.
  void detach(const SearchResultTarget* list) {
    if (_list == list) _list = nullptr;
  }
  [[nodiscard]] SearchResultTarget* attached() const { return _list; }

  void resetSelect() {
    if (_list) _list->resetSelect();
  }
  void selectItem() {
    if (_list) _list->selectItem();
  }
  void previousItem() {
    if (_list) _list->previousItem();
  }
  void nextItem() {
    if (_list) _list->nextItem();
  }

private:
  SearchResultTarget* _list = nullptr;
};

}  // namespace qorvi::module::search
