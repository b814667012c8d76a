// A group of the chart settings panel: its title, a gap, then its options in
// rows of three equal cells, 8 apart; a short row keeps empty cells so every
// option of the group is as wide as the others. The title and the gap follow
// the window's width (screen-width units).
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

namespace qorvi::module::kline {

class KLineSettingGroup final : public QWidget {
  Q_OBJECT

public:
  // The cells become the group's.
  KLineSettingGroup(QString title, qreal titleGap, std::vector<QWidget*> cells, QWidget* parent = nullptr);

  [[nodiscard]] const QString& title() const { return _title; }
  [[nodiscard]] const std::vector<QWidget*>& cells() const { return _cells; }
  // Where cell `index` sits: row index / 3, column index % 3.
  [[nodiscard]] QRect cellRect(int index) const;
  [[nodiscard]] int rowCount() const;

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  [[nodiscard]] qreal scale() const;
  [[nodiscard]] QFont titleFont() const;
  [[nodiscard]] qreal cellsTop() const;
  void placeCells();

  QString _title;
  qreal _titleGap;
  std::vector<QWidget*> _cells;
};

}  // namespace qorvi::module::kline
