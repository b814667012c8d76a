// A painted list of calling-code regions: 32-high rows (name left, code
// right, a divider under each), the current region on light blue, and in the
// indexed form a 28-high header before every entry that opens a group, the
// header of the group at the top floating over the rows. "*" reads "热门";
// an empty tag or "null" has no header. While the index bar is dragged a
// 72 × 72 hint box with the group shows in the middle.
#pragma once

#include "app/providers/models/nation_code.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::module {

class RegionListView final : public QAbstractScrollArea {
  Q_OBJECT

public:
  explicit RegionListView(QWidget* parent = nullptr);

  // Shows `regions` at `order` (indices into it); `headers` adds the group
  // headers; `boldCurrentCode` draws the current region's code bold.
  void setRegions(QList<providers::NationCodeListElement> regions, std::vector<int> order, bool headers,
                  QString currentCode, bool boldCurrentCode = false);
  // Room kept free at the right for an index bar.
  void setRightInset(int inset);

  // Scrolls entry `position` (of the order) to the top.
  void scrollToEntry(int position);
  // The first entry whose region has `tag`; -1 when none.
  [[nodiscard]] int firstEntryOfTag(const QString& tag) const;
  void setHint(std::optional<QString> hint);

  [[nodiscard]] int entryCount() const { return int(_order.size()); }
  // The entry under a viewport point; -1 for a header or nothing.
  [[nodiscard]] int entryAt(QPoint viewportPoint) const;
  // The entry's row in content coordinates (without its header).
  [[nodiscard]] QRect rowRect(int position) const;
  [[nodiscard]] const providers::NationCodeListElement& regionAt(int position) const;
  // The header text an entry opens with; none when it opens no header.
  [[nodiscard]] std::optional<QString> headerOf(int position) const;
  // The header floating at the top for the current scroll position.
  [[nodiscard]] std::optional<QString> floatingHeader() const;

  std::function<void(const providers::NationCodeListElement&)> onSelected;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  void relayout();
  [[nodiscard]] int firstVisibleEntry(int y) const;
  [[nodiscard]] int groupStartOf(int position) const;
  void setHover(int position);

  QList<providers::NationCodeListElement> _regions;
  std::vector<int> _order;
  // The top of each entry's row, its header above it.
  std::vector<int> _rowTops;
  std::vector<char> _hasHeader;
  int _contentHeight = 0;
  bool _headers = false;
  bool _boldCurrentCode = false;
  QString _currentCode;
  int _rightInset = 0;
  int _hover = -1;
  // Kept until the list is shown with its real height.
  int _scrollTarget = -1;
  int _pressed = -1;
  std::optional<QString> _hint;
};

}  // namespace qorvi::module
