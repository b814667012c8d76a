// The filter pattern of the record pages: a 40-high strip of equal items
// (title, arrow, highlighted while open or filtering) with lines along its
// edges, and the drop-down under it: a panel on the surface colour over a
// black veil that closes it when tapped. Items are painted; the strip owns
// the pointer.
#pragma once

#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::module::main2::trade {

struct RecordFilterItem {
  QString title;
  bool highlighted = false;
  bool open = false;
};

class RecordFilterStrip final : public QWidget {
  Q_OBJECT

public:
  explicit RecordFilterStrip(std::function<void(int index)> onTap, QWidget* parent = nullptr);

  void setItems(QVector<RecordFilterItem> items);
  [[nodiscard]] const QVector<RecordFilterItem>& items() const { return _items; }
  [[nodiscard]] QRect itemRect(int index) const;
  [[nodiscard]] std::optional<int> itemAt(QPoint point) const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  std::function<void(int)> _onTap;
  QVector<RecordFilterItem> _items;
};

// The drop-down: the panel at the top, the veil below it.
class RecordFilterDropDown final : public QWidget {
  Q_OBJECT

public:
  RecordFilterDropDown(std::function<void()> onVeilTap, QWidget* parent = nullptr);

  // Takes `panel` (the one before goes); null: nothing shown.
  void setPanel(QWidget* panel);
  [[nodiscard]] QWidget* panel() const { return _panel; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void place();
  std::function<void()> _onVeilTap;
  QWidget* _panel = nullptr;
};

}  // namespace qorvi::module::main2::trade
