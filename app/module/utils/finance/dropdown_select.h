// A drop-down selector: the current item's label (or "--") in bold with a
// small down arrow; a tap opens the house overlay popup listing the items in
// rows 37 high, the current one highlighted. A choice closes the popup at
// once and reports the value unless it is the current one; the owner stores
// it and rebuilds the selector.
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

namespace qorvi::module::finance {

template <class T>
struct SelectItem {
  QString label;
  T value;
};

// The rows of the open popup, painted.
class SelectList final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kRowHeight = 37;

  SelectList(QStringList labels, std::optional<int> current, int width, std::function<void(int)> onChosen,
             QWidget* parent = nullptr);
  [[nodiscard]] QSize sizeHint() const override;
  // A tap on row `index`.
  void choose(int index);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QStringList _labels;
  std::optional<int> _current;
  int _width;
  std::function<void(int)> _onChosen;
};

// The untyped part: labels, the current index, the popup.
class DropdownSelectBase : public QWidget {
  Q_OBJECT

public:
  [[nodiscard]] QString triggerText() const;
  [[nodiscard]] overlay::OverlayPopup* popup() const { return _popup; }
  // The row list while the popup is open; null otherwise.
  [[nodiscard]] SelectList* openList() const { return _list; }

protected:
  DropdownSelectBase(QStringList labels, std::optional<int> current, int popupWidth, QWidget* parent);
  virtual void chosen(int index) = 0;

private:
  QStringList _labels;
  std::optional<int> _current;
  int _popupWidth;
  overlay::OverlayPopup* _popup;
  QPointer<SelectList> _list;
};

template <class T>
class DropdownSelect final : public DropdownSelectBase {
public:
  DropdownSelect(T value, std::vector<SelectItem<T>> items, int popupWidth, std::function<void(const T&)> onChanged,
                 QWidget* parent = nullptr)
      : DropdownSelectBase(labelsOf(items), indexOf(items, value), popupWidth, parent), _value(std::move(value)),
        _items(std::move(items)), _onChanged(std::move(onChanged)) {}

protected:
  void chosen(int index) override {
    const T& picked = _items[static_cast<std::size_t>(index)].value;
    if (picked == _value || !_onChanged) return;
    // Copied: the owner may rebuild and drop this selector from inside.
    const std::function<void(const T&)> onChanged = _onChanged;
    const T value = picked;
    onChanged(value);
  }

private:
  static QStringList labelsOf(const std::vector<SelectItem<T>>& items) {
    QStringList out;
    for (const SelectItem<T>& i : items) out << i.label;
    return out;
  }
  static std::optional<int> indexOf(const std::vector<SelectItem<T>>& items, const T& value) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].value == value) return static_cast<int>(i);
    }
    return std::nullopt;
  }

  T _value;
  std::vector<SelectItem<T>> _items;
  std::function<void(const T&)> _onChanged;
};

}  // namespace qorvi::module::finance
