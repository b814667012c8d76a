// A long list of entries grouped into sections, the first entry of each
// section carrying the section header above it in the same list item (so both
// scroll together), that can open at a given entry. No floating header and no
// letter index bar.
#pragma once

#include "app/widgets/positioned_list/scrollable_positioned_list.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace qorvi::ui {

// A data entry of the section list: the list reads only whether it starts a
// section.
class ISuspensionBean {
public:
  virtual ~ISuspensionBean() = default;
  [[nodiscard]] virtual bool showSuspension() const = 0;
};

using SuspensionItemBuilder = std::function<QWidget*(int index)>;

// Turns each entry into a list item, with the section header above the row
// when the entry starts a section; an empty box when there are no items.
class SuspensionView final : public QWidget {
  Q_OBJECT

public:
  SuspensionView(std::vector<std::shared_ptr<const ISuspensionBean>> data, int itemCount,
                 SuspensionItemBuilder itemBuilder, SuspensionItemBuilder susItemBuilder,
                 ItemScrollController* itemScrollController, ItemPositionsNotifier* itemPositionsListener,
                 QWidget* parent = nullptr);

  // Null when itemCount is 0.
  [[nodiscard]] ScrollablePositionedList* list() const { return _list; }
  // Item `index` as the list shows it.
  [[nodiscard]] QWidget* buildItem(int index) const;

private:
  std::vector<std::shared_ptr<const ISuspensionBean>> _data;
  SuspensionItemBuilder _itemBuilder;
  SuspensionItemBuilder _susItemBuilder;
  ScrollablePositionedList* _list = nullptr;
};

class AzListView final : public QWidget {
  Q_OBJECT

public:
  // `targetIndex` 0 means no opening jump.
  AzListView(std::vector<std::shared_ptr<const ISuspensionBean>> data, int itemCount, SuspensionItemBuilder itemBuilder,
             SuspensionItemBuilder susItemBuilder, ItemScrollController* itemScrollController, int targetIndex,
             QWidget* parent = nullptr);

  [[nodiscard]] SuspensionView* suspensionView() const { return _view; }
  [[nodiscard]] ItemPositionsNotifier* itemPositionsListener() const { return _positions.get(); }

private:
  QPointer<ItemScrollController> _controller;
  std::unique_ptr<ItemPositionsNotifier> _positions;
  SuspensionView* _view;
};

}  // namespace qorvi::ui
