// A small drop-down: a button showing the current choice that opens an
// anchored popup list of the choices. The owner keeps the choice: a tap on an
// entry calls the change callback (also for the entry already chosen), then
// the popup closes; the owner then sets the new selected item. Used by the
// trade statistics, the account management and the account settings pages.
//
//   auto* s = new ui::Select(items, items[0], [this](const ui::SelectItem& i) { choose(i); });
//   s->setSelectedItem(i);   // after the owner stored it
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::overlay {
class OverlayPopup;
}

namespace qorvi::ui {

// One choice: the label shown and the value that identifies it. Two items are
// the same choice when their values are equal.
struct SelectItem {
  QString label;
  QString value;

  friend bool operator==(const SelectItem& a, const SelectItem& b) { return a.value == b.value; }
};

class SelectList;

class Select final : public QWidget {
  Q_OBJECT

public:
  // Builds the button from the selected item and the open flag.
  using ButtonBuilder = std::function<QWidget*(const SelectItem& selected, bool open)>;
  // Builds one list entry from its index, its item and the selected item.
  using ItemBuilder = std::function<QWidget*(int index, const SelectItem& item, const SelectItem& selectedItem)>;

  struct Options {
    ButtonBuilder buttonBuilder;
    // Of a default entry; the style's entry width when absent.
    std::optional<qreal> width;
    ItemBuilder itemBuilder;
  };

  Select(std::vector<SelectItem> items, SelectItem selectedItem, std::function<void(const SelectItem&)> onChanged,
         Options options = {}, QWidget* parent = nullptr);
  ~Select() override;

  [[nodiscard]] const std::vector<SelectItem>& items() const { return _items; }
  [[nodiscard]] const SelectItem& selectedItem() const { return _selected; }
  void setItems(std::vector<SelectItem> items);
  void setSelectedItem(SelectItem item);

  // True from when the popup has been shown until it is dismissed.
  [[nodiscard]] bool isOpen() const { return _open; }
  [[nodiscard]] overlay::OverlayPopup* popup() const { return _popup; }
  // The entries while the popup is open; null otherwise.
  [[nodiscard]] SelectList* openList() const { return _list; }
  // The entry a tap at `index` of the open list would choose (as a tap does).
  void choose(int index);

private:
  void rebuildButton();
  void setOpen(bool open);

  std::vector<SelectItem> _items;
  SelectItem _selected;
  std::function<void(const SelectItem&)> _onChanged;
  Options _options;
  bool _open = false;
  overlay::OverlayPopup* _popup = nullptr;
  QPointer<SelectList> _list;
  std::function<void(bool)> _hide;
};

// The open list: default entries painted, or the item builder's widgets in a
// column.
class SelectList final : public QWidget {
  Q_OBJECT

public:
  SelectList(std::vector<SelectItem> items, SelectItem selectedItem, qreal entryWidth,
             const Select::ItemBuilder& itemBuilder, std::function<void(int)> onTap, QWidget* parent = nullptr);

  [[nodiscard]] int count() const { return static_cast<int>(_items.size()); }
  // The index of the entry drawn in the highlight colour; none when the
  // selected value matches no item.
  [[nodiscard]] std::optional<int> highlighted() const;
  // Whether a divider is drawn below entry `index` (every one but the last).
  [[nodiscard]] bool hasDividerBelow(int index) const { return index >= 0 && index + 1 < count(); }
  // The area of entry `index`.
  [[nodiscard]] QRect entryRect(int index) const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  [[nodiscard]] qreal entryHeight() const;

  std::vector<SelectItem> _items;
  SelectItem _selected;
  qreal _entryWidth;
  std::function<void(int)> _onTap;
  std::vector<QWidget*> _built;  // from the item builder, one per entry
};

}  // namespace qorvi::ui
