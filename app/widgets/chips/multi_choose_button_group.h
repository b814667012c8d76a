// A grid of multi-choice chips: a tick picture and a one-line label whose
// whole text shows in a popup when it is cut. A tap anywhere on a chip
// reports its value; the caller flips its state and rebuilds the group.
#pragma once

#include "app/widgets/chips/button_config.h"
#include "app/widgets/chips/chip_grid.h"

#include <QVector>
#include <functional>
#include <optional>

namespace qorvi::ui {

class TxtOverlayOnFlow;

class MultiChooseButtonGroup final : public ChipGrid {
  Q_OBJECT

public:
  static inline const QString kActiveMark = QStringLiteral("assets/images/multi_choose_active_state.svg");
  static inline const QString kInactiveMark = QStringLiteral("assets/images/multi_choose_inactive_state.svg");

  struct Options {
    std::function<void(const QString& value)> onChanged;
    QVector<ButtonConfig> chips;
    qreal cellRatio = 3;
  };

  explicit MultiChooseButtonGroup(Options options, QWidget* parent = nullptr);

  void setChips(QVector<ButtonConfig> chips);
  [[nodiscard]] const QVector<ButtonConfig>& chips() const { return _options.chips; }

  [[nodiscard]] ChipGridLayout gridLayout() const override;
  [[nodiscard]] QRectF markRect(int index) const;
  [[nodiscard]] TxtOverlayOnFlow* label(int index) const { return _labels.value(index); }
  // The picture a chip shows.
  [[nodiscard]] QString markPath(int index) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void rebuildLabels();
  void placeLabels();

  Options _options;
  QVector<TxtOverlayOnFlow*> _labels;
  std::optional<QString> _pressed;  // the value of the chip pressed
};

}  // namespace qorvi::ui
