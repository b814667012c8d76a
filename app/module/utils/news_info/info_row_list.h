// A run of news, announcement or research rows painted as one list element.
// The rows are laid out once per value (their tops from their extents); a
// paint draws only the rows in the paint region, each as InfoRow draws one
// (alternating backgrounds by row index, hover colour, title cut at the row
// width less 150, right-hand texts, the news time made once per row per
// minute); the list owns the pointer: it hit-tests the row under it for the
// hover and the tap.
//
// A row once painted to pixels is kept as a picture (up to a pixel budget,
// nearest the rows last painted), so a scroll frame draws text only for the
// rows coming into view; the hovered row, and every row on a device that
// records the drawing, is painted directly. A new width, scale, font or
// theme, a row's new texts and hiding the list drop what they made stale.
#pragma once

#include "app/module/utils/news_info/info_row.h"

#include <QImage>
#include <QStaticText>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

namespace qorvi::theme {
class CustomColor;
}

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
  // Rows drawn into their kept picture so far, and the pictures kept now
  // (tests, benches).
  [[nodiscard]] int rowRenders() const { return _rowRenders; }
  [[nodiscard]] int keptRows() const { return static_cast<int>(_kept.size()); }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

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
    // The row as last painted, for the look in `_keptFor`.
    QImage picture;
  };
  // What every kept picture was painted for.
  struct Look {
    int width = -1;
    qreal dpr = 0;
    QFont font;
    std::array<QRgb, 5> colours{};
    bool operator==(const Look&) const = default;
  };

  void setHovered(int row);
  // Lays out row `i`'s texts where they are stale; true when any were.
  bool layOut(int i, const QFontMetrics& m, const QFont& f, int titleWidth);
  // Row `i` at its place in `p`.
  void paintRow(QPainter& p, int i, const QRect& r, const theme::CustomColor& c, const QFontMetrics& m) const;
  void dropPictures();
  // Keeps the pictures nearest rows [from, to] within the budget.
  void trimPictures(int from, int to);

  int _first;
  std::vector<Row> _rows;
  std::vector<int> _tops;  // prefix sums; _tops[i] is row i's top, last is the total
  mutable std::vector<Laid> _laid;
  bool _dividers;
  std::function<void(int)> _onTap;
  int _hovered = -1;
  int _rowLayouts = 0;
  int _rowRenders = 0;
  Look _keptFor;
  std::vector<int> _kept;  // rows holding a picture
};

}  // namespace qorvi::module::news_info
