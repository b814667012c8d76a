// A row of equal-width segments with centred titles. The selected one is in
// the accent gold (title, border and a 5 % gold fill), the others in the
// secondary text colour with divider borders; the 1-px separator between two
// neighbours is gold when either is selected. A click reports the segment's
// index; the owner sets the selection.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

namespace qorvi::module::finance {

class CustomSegment final : public QWidget {
  Q_OBJECT

public:
  CustomSegment(QStringList titles, int selected, std::function<void(int)> onChanged, QWidget* parent = nullptr);

  void setTitles(QStringList titles);
  void setSelected(int index);
  [[nodiscard]] int selected() const { return _selected; }
  [[nodiscard]] const QStringList& titles() const { return _titles; }
  [[nodiscard]] QRect segmentRect(int index) const;
  // The segment under `point`, or -1.
  [[nodiscard]] int hitTest(const QPoint& point) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QStringList _titles;
  int _selected;
  std::function<void(int)> _onChanged;
};

}  // namespace qorvi::module::finance
