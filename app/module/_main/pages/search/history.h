// The search history as tappable keyword chips: a header ("搜索历史" and the
// delete icon), then the 40 most recently used keywords, newest first, as
// 26-high pills at most 145 wide flowing over at most 10 lines. One painted
// widget; the chips are laid out by a layout object that answers hitTest.
#pragma once

#include "app/module/utils/search/search_history_shared.h"

#include <QRect>
#include <QWidget>
#include <functional>

namespace qorvi::module::main2 {

struct HistoryChipLayout {
  struct Chip {
    QString keyword;
    QString shown;  // elided
    QRect rect;
  };
  QRect clearRect;
  QList<Chip> chips;
  int height = 0;
  static constexpr int kHeaderHeight = 40;
  static constexpr int kChipHeight = 26;
  static constexpr int kChipMaxWidth = 145;
  static constexpr int kGap = 10;
  static constexpr int kMaxLines = 10;
  static constexpr int kChipPadding = 12;

  [[nodiscard]] static HistoryChipLayout build(const search::SearchHistory& history, int width, const QFont& chipFont);
  // The chip under a point, -1 for none.
  [[nodiscard]] int hitTest(QPoint point) const;
};

class History final : public QWidget {
  Q_OBJECT

public:
  History(std::function<void(const QString&)> onTap, std::function<void()> onClear, QWidget* parent = nullptr);

  void setHistory(search::SearchHistory history);
  [[nodiscard]] const HistoryChipLayout& chipLayout() const { return _layout; }
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QFont chipFont() const;
  void relayout();

  std::function<void(const QString&)> _onTap;
  std::function<void()> _onClear;
  search::SearchHistory _history;
  HistoryChipLayout _layout;
};

}  // namespace qorvi::module::main2
