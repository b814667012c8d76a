// The pieces of the quote centre's filter panels (fund screener, Hong Kong
// ETFs, warrants centre): their sizes, the painted tap texts and buttons, a
// section's title, its expand arrow and the drag divider beside the panel.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QPainter;
class QScrollArea;
class QVBoxLayout;

namespace qorvi::module::main {

// Sizes of the filter panels, by role.
struct FilterPanelStyle {
  static constexpr int kPanelMin = 342;
  static constexpr int kPanelMax = 438;
  static constexpr int kDivider = 3;
  static constexpr int kSummaryHeight = 28;
  static constexpr int kBoardHeight = 28;
  static constexpr int kBottomHeight = 80;
  static constexpr int kButtonHeight = 32;
  static constexpr int kButtonGap = 16;
  static constexpr int kInset = 12;
  static constexpr int kTitleTop = 24;
  static constexpr int kTitleBottom = 10;
  static constexpr int kTitleSize = 14;
  static constexpr int kArrowSize = 14;
  static constexpr int kSummarySize = 12;
  static constexpr int kButtonTextSize = 12;
  static constexpr int kRefreshIcon = 18;
  static constexpr int kTailSpace = 40;
  static constexpr int kColumns = 3;
  static constexpr qreal kCellHeightUnit = 14;
  static constexpr int kFieldHeight = 28;
  static constexpr int kFieldMaxWidth = 112;
};

[[nodiscard]] QFont filterPanelFont(int size, int weight = 400);

// A painted text or button that runs an action on a click.
class FilterTapText final : public QWidget {
  Q_OBJECT

public:
  enum class Look { plain, outlined, filled };

  FilterTapText(QString text, Look look, std::function<void()> onTap, QWidget* parent);

  void setAccent(bool accent);
  void setFontSize(int size) { _size = size; }
  [[nodiscard]] const QString& text() const { return _text; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QString _text;
  Look _look;
  std::function<void()> _onTap;
  bool _accent = false;
  int _size = FilterPanelStyle::kButtonTextSize;
};

// A section's title in bold; an expandable section places its arrow at titleRight().
class FilterSectionTitle final : public QWidget {
  Q_OBJECT

public:
  FilterSectionTitle(QString title, QWidget* parent);

  [[nodiscard]] int titleRight() const;
  [[nodiscard]] const QString& title() const { return _title; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _title;
};

// The expand arrow: a chevron pointing up while expanded, down while
// collapsed; the property "expanded" holds the state it shows.
class FilterExpandArrow final : public QWidget {
  Q_OBJECT

public:
  FilterExpandArrow(bool expanded, std::function<void()> onTap, QWidget* parent);

  void setExpanded(bool expanded);
  [[nodiscard]] bool expanded() const { return property("expanded").toBool(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  std::function<void()> _onTap;
};

// The vertical divider between a panel and its table: a drag reports the
// pointer's move since the press (start true on the press itself).
class FilterPanelDivider final : public QWidget {
  Q_OBJECT

public:
  explicit FilterPanelDivider(std::function<void(int dx, bool start)> onDrag, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  std::function<void(int, bool)> _onDrag;
  int _startX = 0;
};

// A panel's scrolling sections over its fixed bar of "重置" and "确定".
struct FilterPanelBody {
  QScrollArea* scroll;
  FilterTapText* reset;
  FilterTapText* confirm;
};
// Adds the scroll area, then the bottom bar, to the panel's `column`.
[[nodiscard]] FilterPanelBody addFilterPanelBody(QWidget* panel, QVBoxLayout* column, std::function<void()> onReset,
                                                 std::function<void()> onConfirm);

// The count bar above the table; its row holds what the owner adds.
struct FilterSummaryBar {
  QWidget* bar;
  QHBoxLayout* row;
};
[[nodiscard]] FilterSummaryBar makeFilterSummaryBar(QWidget* parent);

// The panel's colour and the divider above its bottom bar.
void paintFilterPanelBack(QPainter& p, const QWidget* context, const QRect& panel);
// The count bar's bottom border and "当前有 N <noun>" from x `left`.
void paintFilterCount(QPainter& p, const QWidget* context, const QRect& bar, int left, int count, const QString& noun);

}  // namespace qorvi::module::main
