// A pill-shaped row of equal text segments of which one is selected (the
// tick / order-book switch of the security page). The selection lives here,
// starting at the first segment; a tap selects and reports, also a tap on the
// segment already selected.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

namespace qorvi::ui {

class SegmentControl final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    QStringList titles;
    std::function<void(int)> onChanged;
    qreal fontSize = 12;
  };

  explicit SegmentControl(Options options, QWidget* parent = nullptr);

  [[nodiscard]] int selectedIndex() const { return _selected; }
  // The owner chose a segment itself: shown selected, nothing reported.
  void setSelectedIndex(int index);
  // The owner's rebuild with other titles keeps the selection.
  void setTitles(QStringList titles);
  [[nodiscard]] const QStringList& titles() const { return _options.titles; }

  // The segment under a point, or -1.
  [[nodiscard]] int segmentAt(QPointF point) const;
  [[nodiscard]] QRectF segmentRect(int index) const;
  [[nodiscard]] QFont titleFont(bool selected) const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  Options _options;
  int _selected = 0;
};

}  // namespace qorvi::ui
