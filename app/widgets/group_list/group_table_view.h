// A sectioned list: the caller describes sections and rows by counts and
// builders, rows addressed by IndexPath; the list lays the sections out one
// after another in one scrolling list, each starting with its header item when
// it has one. In the group style the header of the section at the top of the
// list floats over it and is pushed up by the next header as that arrives.
//
// The list sits in the house pull-to-refresh (QORVHeader above, QORVFooter
// below); the caller answers a refresh or a load with a ListLoadStatus. With
// nothing to show it shows a spinner, an error view whose "立即刷新" reloads, or
// the caller's own empty row (the item builder called once with (0, 0)).
//
// The caller sets every input each time its screen builds (setInputs); the
// sections are laid out again then, and a "no more" footer returns to idle.
// Rows are built only as they come into view, headers once per layout.
// Headers float against the top of the list's own viewport, wherever the
// list sits in its window.
#pragma once

#include "app/providers/list_load_status.h"
#include "app/widgets/group_list/group_list_item.h"
#include "app/widgets/group_list/index_path.h"
#include "app/widgets/group_list/section_model.h"

#include <QCoro/QCoroTask>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class QAbstractScrollArea;

namespace qorvi::ui {

class GroupListController;
class QORVHeader;
class QORVFooter;
class SmartRefresher;

namespace detail {
class GroupListArea;
class FloatingHeader;
}  // namespace detail

class GroupTableView final : public QWidget {
  Q_OBJECT

public:
  using ItemBuilder = std::function<GroupListItemPtr(GroupTableView& context, IndexPath path)>;
  using HeaderBuilder = std::function<GroupListItemPtr(GroupTableView& context, int section)>;
  using LoadHandler = std::function<QCoro::Task<providers::ListLoadStatus>()>;

  struct Inputs {
    ViewStyle style = ViewStyle::plain;
    int numberOfSections = 0;
    std::function<int(int section)> numberOfRowsInSection;
    ItemBuilder itemBuilder;
    // None, or none returned for a section: that section has no header item.
    HeaderBuilder sectionHeaderBuilder;
    // A row's height without building it; none: rows are built to be measured.
    std::function<int(IndexPath path)> rowHeight;
    // The caller has no data: the list has exactly one item.
    bool isEmpty = false;
    bool isError = false;
    bool isLoading = false;
    LoadHandler onRefresh;
    LoadHandler onLoadMore;
    // The error view's "立即刷新".
    std::function<void()> onReload;
  };

  // Takes `controller` over (it goes with the list); a controller that drives
  // another list already is not taken, and the list keeps one of its own.
  GroupTableView(Inputs inputs, GroupListController* controller, QWidget* parent = nullptr);
  ~GroupTableView() override;

  // The caller built its screen again: the inputs are replaced and laid out.
  void setInputs(Inputs inputs);
  [[nodiscard]] const Inputs& inputs() const { return _inputs; }

  [[nodiscard]] const std::vector<SectionModel>& sections() const { return _sections; }
  // The sections' items, or 1 while the caller is empty.
  [[nodiscard]] int itemCount() const;
  [[nodiscard]] ItemModel itemModel(int index) const;
  // The item at `index`, built now when it is not yet.
  [[nodiscard]] GroupListItemPtr item(int index);
  // The item's box in the list's content (y from the top of the first item).
  [[nodiscard]] QRect itemRect(int index) const;
  // The item under a point of the viewport, or none.
  [[nodiscard]] std::optional<int> itemAt(QPoint viewportPoint) const;
  // How many rows (and empty-state items) are built now.
  [[nodiscard]] int builtItemCount() const { return int(_built.size()); }

  [[nodiscard]] GroupListController* controller() const { return _controller; }
  [[nodiscard]] QAbstractScrollArea* scrollArea() const;
  [[nodiscard]] QWidget* viewport() const;
  [[nodiscard]] SmartRefresher* refresher() const { return _refresher; }
  [[nodiscard]] QORVHeader* refreshHeader() const { return _header; }
  [[nodiscard]] QORVFooter* loadFooter() const { return _footer; }
  // The loading and error views' distance from the list's top.
  [[nodiscard]] int emptyTop() const;

  // The floating header: the section it shows (none: no header), how far it
  // is pushed up (≤ 0), and whether it shows at all.
  [[nodiscard]] std::optional<int> floatingSection() const { return _floatingIndex; }
  [[nodiscard]] int floatingOffset() const { return _floatingOffset; }
  [[nodiscard]] bool showsFloating() const;
  [[nodiscard]] QWidget* floatingHeader() const;
  // How often the floating header was rebuilt (moved or replaced).
  [[nodiscard]] int floatingRebuilds() const { return _floatingRebuilds; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  friend class detail::GroupListArea;

  void layOutSubViews();
  void measure();
  [[nodiscard]] int heightOf(int index);
  [[nodiscard]] GroupListItemPtr buildEmptyItem();
  [[nodiscard]] const QPixmap& paintedItem(int index, const GroupListItem& item, QSize size);
  void onScrolled();
  void updateFloating(bool force);
  void placeFloating();
  void placeItemWidgets();
  void handleRefresh();
  void handleLoadMore();
  void rebuildItems();

  Inputs _inputs;
  GroupListController* _controller = nullptr;
  detail::GroupListArea* _area = nullptr;
  SmartRefresher* _refresher = nullptr;
  QORVHeader* _header = nullptr;
  QORVFooter* _footer = nullptr;
  detail::FloatingHeader* _floating = nullptr;

  std::vector<SectionModel> _sections;
  int _itemCount = 0;
  // Item tops in the content, one past the last item's bottom at the end.
  std::vector<int> _tops;
  std::unordered_map<int, GroupListItemPtr> _built;
  // What each item in view painted, at its size; cleared with the items.
  std::unordered_map<int, QPixmap> _painted;
  int _measuredFor = -1;  // the viewport height the tops were made for

  SectionModel _floatingSection;
  std::optional<int> _floatingIndex;
  int _floatingOffset = 0;
  bool _showFloating = true;
  int _floatingRebuilds = 0;
};

}  // namespace qorvi::ui
