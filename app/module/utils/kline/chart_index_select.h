// A row of indicator labels under a chart: tapping a label switches that
// indicator on or off in the given selection and reports the new selection.
// It keeps nothing: its host rebuilds it with the stored selection.
#pragma once

#include "app/core/profile/kline_setting_model.h"
#include "utils/enum_support.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::module::kline {

// Every pad lays its labels out in one row.
QORVI_ENUM(ChartIndexSelectDirection, horizontal);

class ChartIndexSelect final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    std::optional<std::vector<profile::ChartIndex>> selected;
    std::function<void(const std::vector<profile::ChartIndex>&)> onSelectionChanged;
    // In display order; also the order of a multiple selection.
    std::vector<profile::ChartIndex> options;
    ChartIndexSelectDirection direction = ChartIndexSelectDirection::horizontal;
    bool multiple = false;
    // The cells share the row equally, no side padding; else each is its
    // label plus padding on both sides.
    bool equalWidth = false;
  };

  explicit ChartIndexSelect(Options options, QWidget* parent = nullptr);

  // The selection after a tap on `index`: a chosen one goes (a single choice
  // may become empty); a multiple selection gains it and is sorted by option
  // order (one missing from the options sorts first); a single choice holds
  // only it.
  [[nodiscard]] static std::vector<profile::ChartIndex> select(const Options& options, profile::ChartIndex index);

  [[nodiscard]] const Options& options() const { return _options; }
  // The host's rebuild with a new stored selection.
  void setSelected(std::optional<std::vector<profile::ChartIndex>> selected);
  [[nodiscard]] bool isChosen(profile::ChartIndex index) const;
  // The cell of option `position` in this widget.
  [[nodiscard]] QRectF cellRect(int position) const;
  // The option under `point`; none between cells.
  [[nodiscard]] std::optional<profile::ChartIndex> hitTest(QPointF point) const;
  // The row's natural width (cells as wide as their labels).
  [[nodiscard]] int naturalWidth() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QFont labelFont(bool chosen) const;
  [[nodiscard]] qreal labelWidth(profile::ChartIndex index) const;

  Options _options;
  std::optional<profile::ChartIndex> _pressed;
};

}  // namespace qorvi::module::kline
