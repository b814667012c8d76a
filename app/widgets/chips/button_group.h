// A grid of single-choice chips, each a radio mark and a one-line label. A tap
// reports the chip's value and the caller decides the new selection; a tap on
// the radio mark of the chip already selected reports nothing (a tap on its
// label still does). The chips are painted; the group owns the pointer.
#pragma once

#include "app/widgets/chips/button_config.h"
#include "app/widgets/chips/chip_grid.h"

#include <QVector>
#include <functional>
#include <optional>

namespace qorvi::ui {

// What lies under a point of a ButtonGroup.
struct ButtonGroupHit {
  int index = -1;
  bool onMark = false;

  friend bool operator==(const ButtonGroupHit&, const ButtonGroupHit&) = default;
};

class ButtonGroup final : public ChipGrid {
  Q_OBJECT

public:
  struct Options {
    std::function<void(const QString& value)> onChanged;
    QString selected;
    QVector<ButtonConfig> chips;
    int columns = 1;
    // The style's defaults (12 and 3) when not given.
    std::optional<qreal> horizontalGap;
    std::optional<qreal> cellRatio;
    // Between rows; the style's row gap for the column count when not given.
    std::optional<qreal> verticalGap;
  };

  explicit ButtonGroup(Options options, QWidget* parent = nullptr);

  [[nodiscard]] const Options& options() const { return _options; }
  void setSelected(const QString& value);
  void setChips(QVector<ButtonConfig> chips);

  [[nodiscard]] ChipGridLayout gridLayout() const override;
  [[nodiscard]] QRectF markRect(int index) const;
  [[nodiscard]] QRectF labelRect(int index) const;
  [[nodiscard]] ButtonGroupHit hitTest(QPointF point) const;
  // The label as drawn (cut with an ellipsis).
  [[nodiscard]] QString shownLabel(int index) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QFont labelFont(int index) const;

  Options _options;
  ButtonGroupHit _pressed;
};

}  // namespace qorvi::ui
