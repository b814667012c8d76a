// One message card's content and geometry, shared by the painted list and the
// single-card widget: the title, the content clamped to five lines with a
// toggle when it is longer, the publish time and, for a message with a link,
// "查看详情". Widths are logical pixels, so a card decides the same on a 1× and a
// 2× display. The over-long test runs once per width at the card's own text
// width: content surely wider than five lines is over-long without a layout,
// other content is laid out (six lines at most) and the lines are kept for
// painting.
#pragma once

#include "json/json.h"

#include <QList>
#include <QRect>
#include <QString>
#include <optional>
#include <utility>

class QPainter;
class QWidget;

namespace qorvi::module::main2 {

class MessageCardLayout {
public:
  static constexpr int kMaxLines = 5;
  static constexpr int kHorizontalPadding = 16;

  explicit MessageCardLayout(const Json& message);

  // How many times any card has laid its content out to decide over-length.
  [[nodiscard]] static qint64 measureCount();

  [[nodiscard]] const QString& title() const { return _title; }
  [[nodiscard]] const QString& content() const { return _content; }
  [[nodiscard]] const QString& timeText() const { return _time; }
  [[nodiscard]] const std::optional<QString>& externalLink() const { return _link; }
  [[nodiscard]] bool expanded() const { return _expanded; }
  void setExpanded(bool expanded) { _expanded = expanded; }

  // Whether the content takes more than five lines at a card width.
  [[nodiscard]] bool overLong(int width) const;
  // The same at the width the card was last laid out at (none yet: false).
  [[nodiscard]] bool overLong() const { return _measuredWidth >= 0 && _overLong; }
  [[nodiscard]] bool showsToggle() const { return !_link && overLong(); }
  [[nodiscard]] QString actionText() const { return _measuredWidth >= 0 || _link ? actionText(_measuredWidth) : QString(); }
  // Whether the "展开"/"收起" toggle shows (over-long and without a link).
  [[nodiscard]] bool showsToggle(int width) const { return !_link && overLong(width); }
  [[nodiscard]] int heightForWidth(int width) const;

  // The link text or the toggle's text; empty when the card has neither.
  [[nodiscard]] QString actionText(int width) const;
  // Where the action sits in a card of `size`.
  [[nodiscard]] QRect actionRect(QSize size) const;

  // Paints the card into `rect`; `context` gives the theme.
  void paint(QPainter& painter, const QRect& rect, const QWidget* context) const;

private:
  using Lines = QList<std::pair<int, int>>;
  [[nodiscard]] static int textWidth(int width) { return std::max(1, width - 2 * kHorizontalPadding); }
  // Decides over-length at `width`.
  void measure(int width) const;
  // The first six lines at `width`, for a clamped card.
  [[nodiscard]] const Lines& firstLines(int width) const;
  // Every line at `width`, for an expanded card.
  [[nodiscard]] const Lines& allLines(int width) const;

  QString _title;
  QString _content;
  QString _time;
  std::optional<QString> _link;
  bool _expanded = false;
  mutable int _measuredWidth = -1;
  mutable bool _overLong = false;
  mutable int _linesWidth = -1;
  mutable Lines _lines;
  mutable int _allWidth = -1;
  mutable Lines _allLines;
};

}  // namespace qorvi::module::main2
