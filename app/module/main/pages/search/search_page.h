// The title-bar search box: the one security field of the main window that
// takes typed characters from type-to-search, with its hits in a pop-up on
// the window's root overlay; opening a hit is the search model's own global
// handling (home page, current security).
#pragma once

#include <QWidget>

namespace qorvi::module::search {
class SearchBoxOverlay;
}

namespace qorvi::module::main {

class SearchViewModel;

class SearchPage final : public QWidget {
  Q_OBJECT

public:
  static constexpr double kFieldHeight = 28;
  static constexpr double kPanelWidth = 320;
  static constexpr double kPanelHeight = 400;

  explicit SearchPage(SearchViewModel& model, double width, QWidget* parent = nullptr);

  [[nodiscard]] search::SearchBoxOverlay& box() const { return *_box; }

private:
  search::SearchBoxOverlay* _box;
};

}  // namespace qorvi::module::main
