// The category and direction switcher above the US ETF list: a 40-high bar
// with one button per option, and under it a drop-down of pills ("全部" and
// the option's values) that slides over the list behind a dimmed barrier.
// One value is chosen at a time across both options; a choice (or "全部")
// reports the chosen values and closes the drop-down.
#pragma once

#include "app/quote/data/quote_enums.h"

#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace qorvi::overlay {
class DropdownOverlay;
}

namespace qorvi::module::quotes {

enum class EtfOption { category, direction };

class USEtfSwitcher final : public QWidget {
  Q_OBJECT

public:
  using Values = std::map<EtfOption, quote::USETFType>;

  USEtfSwitcher(QWidget* child, std::function<void(const Values&)> onChange, QWidget* parent = nullptr);

  [[nodiscard]] static std::vector<quote::USETFType> valuesOf(EtfOption option);
  [[nodiscard]] bool isOpen() const { return _expanded.has_value(); }
  [[nodiscard]] std::optional<EtfOption> expanded() const { return _expanded; }
  [[nodiscard]] const Values& values() const { return _values; }
  // The button's text: the chosen value's label, else "分类" / "方向".
  [[nodiscard]] QString label(EtfOption option) const;
  [[nodiscard]] QColor labelColor(EtfOption option) const;

  // A tap on an option's button: expands it, or collapses it when expanded.
  void tapOption(EtfOption option);
  // A tap on a pill of the expanded option: a value, or "全部" (none).
  void choose(std::optional<quote::USETFType> value);
  // A tap on the barrier.
  void close();

  [[nodiscard]] QWidget* bar() const;
  [[nodiscard]] QWidget* grid() const;
  [[nodiscard]] overlay::DropdownOverlay* dropdown() const { return _dropdown; }
  // In this widget's coordinates.
  [[nodiscard]] QRect buttonRect(EtfOption option) const;
  // A pill of the expanded option, in this widget's coordinates: index 0 is
  // "全部", then the values in order.
  [[nodiscard]] QRect pillRect(int index) const;

private:
  class Bar;
  class Grid;

  void setExpanded(std::optional<EtfOption> option);

  std::function<void(const Values&)> _onChange;
  std::optional<EtfOption> _expanded;
  Values _values;
  Bar* _bar = nullptr;
  Grid* _grid = nullptr;
  overlay::DropdownOverlay* _dropdown = nullptr;
};

}  // namespace qorvi::module::quotes
