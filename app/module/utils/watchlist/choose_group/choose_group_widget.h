// The popover that offers, right after an add, to file the asset into the
// user's custom groups: a header saying it was added, then one row per group
// with a tick showing membership; a click adds or removes it there. Painted
// rows; the popover stays open between clicks.
#pragma once

#include "app/module/utils/watchlist/choose_group/choose_group_view_model.h"

#include <QWidget>

namespace qorvi::module::watchlist {

class ChooseGroupWidget final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kWidth = 188;
  static constexpr int kRadius = 4;
  static constexpr int kHeaderHeight = 40;
  static constexpr int kRowHeight = 40;
  static constexpr int kMargin = 10;  // right and bottom, around the panel for its shadow
  static constexpr char32_t kAddedGlyph = 0xE608;
  static constexpr char32_t kTickedGlyph = 0xE6AD;
  static constexpr char32_t kUntickedGlyph = 0xE6AB;

  // Opens the popover below `context`; nothing when the asset's kind has no custom group.
  static bool show(QWidget* context, const QString& assetId);

  explicit ChooseGroupWidget(ChooseGroupViewModel* model, QWidget* parent = nullptr);

  [[nodiscard]] ChooseGroupViewModel* model() const { return _model; }
  // The group row under `pos`, -1 for the header or outside.
  [[nodiscard]] int rowAt(const QPoint& pos) const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void relayout();

  ChooseGroupViewModel* _model;
  std::vector<WatchlistGroup> _groups;
};

}  // namespace qorvi::module::watchlist
