// A run of news, announcement or research rows painted as one list element.
// The rows are laid out once per value (their tops from their extents); a
// paint draws only the rows in the paint region, each as InfoRow draws one
// (alternating backgrounds by row index, hover colour, title cut at the row
// width less 150, right-hand texts, the news time made once per row per
// minute); the list owns the pointer: it hit-tests the row under it for the
// hover and the tap.
#pragma once

#include "app/module/utils/news_info/info_row.h"

#include <QStaticText>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::module::news_info {

class InfoRowList final : public QWidget {
  Q_OBJECT

public:
  struct Row {
    InfoRow::Content content;
    int height = InfoRow::kHeight;
  };
  // `first` is the list index of the first row (it decides the alternation);
  // `onTap` gets the list index of the row tapped.
  InfoRowList(int first, std::vector<Row> rows, bool dividers, std::function<void(int index)> onTap,
              QWidget* parent = nullptr);

  [[nodiscard]] int first() const { return _first; }
  [[nodiscard]] int rowCount() const { return static_cast<int>(_rows.size()); }
  [[nodiscard]] const InfoRow::Content& content(int row) const { return _rows[std::size_t(row)].content; }
  // The rectangle of a row (0-based within this list).
  [[nodiscard]] QRect rowRect(int row) const;
  // The row under `y`, or -1.
  [[nodiscard]] int rowAt(int y) const;
  // The row the pointer is over, or -1.
  [[nodiscard]] int hoveredRow() const { return _hovered; }
  // The trailing texts of a row as painted now.
  [[nodiscard]] QStringList trailingTexts(int row) const;
  // Rows whose texts were laid out so far (benches: a scroll lays out only
  // rows coming into view for the first time).
  [[nodiscard]] int rowLayouts() const { return _rowLayouts; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  // What a paint keeps of one row: the cut title for the width it was cut
  // for, and the right-hand texts as last laid out.
  struct Laid {
    QStaticText title;
    int titleFor = -1;
    QStringList trailingShown;
    std::vector<QStaticText> trailing;
    mutable QString relative;
    mutable qint64 relativeMinute = -1;
  };

  void setHovered(int row);

  int _first;
  std::vector<Row> _rows;
  std::vector<int> _tops;  // prefix sums; _tops[i] is row i's top, last is the total
  mutable std::vector<Laid> _laid;
  bool _dividers;
  std::function<void(int)> _onTap;
  int _hovered = -1;
  int _rowLayouts = 0;
};

}  // namespace qorvi::module::news_info
