// The warrant panel: a 32-px bar with the type filter at the left and the
// "更多筛选条件" link at the right, then the warrant table (no hot keys).
#pragma once

#include <QWidget>

namespace qorvi::module::tables {
class RankList;
}

namespace qorvi::module::quotes {

class WarrantListViewModel;
class WarrantRadioGroup;

class WarrantListPage final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kBarHeight = 32;

  explicit WarrantListPage(WarrantListViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] WarrantRadioGroup* radioGroup() const { return _types; }
  [[nodiscard]] tables::RankList* table() const { return _table; }
  // The link's clickable box (text, glyph).
  [[nodiscard]] QRectF moreFilterRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void rebuildTypes();

  WarrantListViewModel& _model;
  WarrantRadioGroup* _types = nullptr;
  tables::RankList* _table = nullptr;
};

}  // namespace qorvi::module::quotes
