// The message list's scrolling body: the cards painted as rows (no widget per
// card), an optional placeholder row above them (the empty picture) and the
// load-more footer below them; both of those are widgets that scroll along.
// Row heights are kept as running bottoms at the viewport's width, so a next
// page measures and adds only its own rows and a scroll step paints only the
// rows in view. A new width measures every card again.
#pragma once

#include "app/module/_main/pages/message/message_card_layout.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <memory>
#include <vector>

namespace qorvi::module::main2 {

class MessageRows final : public QAbstractScrollArea {
  Q_OBJECT

public:
  explicit MessageRows(QWidget* parent = nullptr);
  ~MessageRows() override;

  [[nodiscard]] int count() const { return int(_cards.size()); }
  [[nodiscard]] const MessageCardLayout& card(int index) const { return *_cards[std::size_t(index)]; }
  [[nodiscard]] QList<const MessageCardLayout*> cards() const;

  // Adds a row per message of `messages` from `from` on, in one layout pass.
  void append(const Json& messages, int from = 0);
  void clear();
  // The widget above the rows (none: nullptr) and the one below them; the
  // rows take ownership.
  void setPlaceholder(QWidget* placeholder);
  void setFooter(QWidget* footer);

  // Row `index` in viewport coordinates.
  [[nodiscard]] QRect rowRect(int index) const;
  // The row at a viewport point, or -1.
  [[nodiscard]] int rowAt(QPoint point) const;
  [[nodiscard]] int contentHeight() const;
  // Flips a row's clamp.
  void setExpanded(int index, bool expanded);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  // Measures the rows not laid out yet (all of them after a width change),
  // then sets the scroll range and places the widgets.
  void layoutRows();
  void place();
  [[nodiscard]] int placeholderHeight() const;
  [[nodiscard]] int rowTop(int index) const;
  // The row whose toggle or link is at a viewport point, or -1.
  [[nodiscard]] int actionAt(QPoint point) const;

  std::vector<std::unique_ptr<MessageCardLayout>> _cards;
  std::vector<int> _bottoms;  // content y of each laid-out row's bottom
  int _width = -1;
  int _top = 0;
  QPointer<QWidget> _placeholder;
  QPointer<QWidget> _footer;
};

}  // namespace qorvi::module::main2
