// One message of a list: the title, the content clamped to five lines with a
// toggle when it is longer, the publish time and, for a message with a link,
// "查看详情". Painted; the over-long test lays the content out at the card's own
// text width in logical pixels, once per width.
#pragma once

#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QFont>
#include <QRect>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::module::main2 {

class MessageCard final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kMaxLines = 5;
  static constexpr int kHorizontalPadding = 16;

  // Opens an address outside the application; true when the system took it.
  using LinkOpener = std::function<QCoro::Task<bool>(QUrl url)>;
  // The system's URL launcher unless a test sets another (none: the default).
  static void setLinkOpener(LinkOpener opener);
  // How many times a card has laid its content out to decide over-length.
  [[nodiscard]] static qint64 measureCount();

  explicit MessageCard(const Json& message, QWidget* parent = nullptr);

  [[nodiscard]] QString title() const { return _title; }
  [[nodiscard]] QString content() const { return _content; }
  [[nodiscard]] QString timeText() const { return _time; }
  [[nodiscard]] const std::optional<QString>& externalLink() const { return _link; }
  [[nodiscard]] bool expanded() const { return _expanded; }
  [[nodiscard]] bool overLong() const;
  // Whether the "展开"/"收起" toggle shows (over-long and without a link).
  [[nodiscard]] bool showsToggle() const { return !_link && overLong(); }
  // Where the toggle or the link text sits.
  [[nodiscard]] QRect actionRect() const;
  [[nodiscard]] QString actionText() const;

  void setExpanded(bool expanded);
  // The link's tap: http and https go to the opener, anything else is logged.
  void openLink();

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] int textWidth(int width) const { return std::max(1, width - 2 * kHorizontalPadding); }
  [[nodiscard]] int contentLines(int width) const;
  // Lays the content out once per width.
  void measure() const;

  QString _title;
  QString _content;
  QString _time;
  std::optional<QString> _link;
  QFont _titleFont;
  QFont _contentFont;
  QFont _timeFont;
  bool _expanded = false;
  mutable bool _overLong = false;
  mutable int _measuredWidth = -1;
  mutable int _linesWidth = -1;
  mutable int _lines = 0;
};

}  // namespace qorvi::module::main2
