// A segmented toggle of exactly two options with rounded ends: the selected
// option filled with a bold label. A press reports the option's index, also
// for the selected one; the owner changes the flags and rebuilds it.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

namespace qorvi::module::finance {

class SwitchButton : public QWidget {
  Q_OBJECT

public:
  SwitchButton(std::array<QString, 2> labels, std::array<bool, 2> selected, std::function<void(int)> onPressed,
               QWidget* parent = nullptr);

  void setSelected(std::array<bool, 2> selected);
  [[nodiscard]] const std::array<bool, 2>& selected() const { return _selected; }
  [[nodiscard]] QRect optionRect(int index) const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  struct Look {
    int pixelSize = 12;
    int fixedOptionWidth = 0;  // 0: as wide as the label needs
  };
  SwitchButton(std::array<QString, 2> labels, std::array<bool, 2> selected, std::function<void(int)> onPressed,
               Look look, QWidget* parent);

  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] int optionWidth(int index) const;

  std::array<QString, 2> _labels;
  std::array<bool, 2> _selected;
  std::function<void(int)> _onPressed;
  Look _look;
};

// The detail page's twin: both options of one fixed width, larger labels.
class SwitchButton_AssetDetail final : public SwitchButton {
  Q_OBJECT

public:
  SwitchButton_AssetDetail(std::array<QString, 2> labels, std::array<bool, 2> selected,
                           std::function<void(int)> onPressed, QWidget* parent = nullptr);
};

}  // namespace qorvi::module::finance
