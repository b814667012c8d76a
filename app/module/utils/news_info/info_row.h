// One row of the news, announcement and research lists, painted: 28 high,
// alternating backgrounds, the hover colour and the hand cursor under the
// mouse, a 12-pt title cut at the row width less 150, and right-hand texts.
// The news time is a relative time, made once per minute, never per paint.
#pragma once

#include <QDateTime>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::module::news_info {

// "刚刚", "N分钟前", "N小时前", "昨天", "N天前", "MM-dd" within the year, else
// "yyyy-MM-dd", in Chinese whatever the language. `now` in local time.
[[nodiscard]] QString relativeTime(qint64 pubTimeMs, const QDateTime& now);

class InfoRow final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHeight = 28;
  static constexpr int kTitleReserve = 150;
  static constexpr int kGap = 12;

  struct Content {
    QString title;
    // Shown right-aligned in order, kGap apart.
    QStringList trailing;
    // Milliseconds: the first trailing text is this as a relative time.
    std::optional<qint64> relativeTo;
  };

  InfoRow(int index, Content content, std::function<void()> onTap, QWidget* parent = nullptr);

  [[nodiscard]] const Content& content() const { return _content; }
  // The trailing texts as painted now.
  [[nodiscard]] QStringList trailingTexts() const;
  [[nodiscard]] bool isHovered() const { return _hovered; }
  // Relative times made so far (benches); a painted list notes its own.
  [[nodiscard]] static int relativeTimeCount();
  static void noteRelativeTime();
  [[nodiscard]] QSize sizeHint() const override { return {400, kHeight}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  int _index;
  Content _content;
  std::function<void()> _onTap;
  bool _hovered = false;
  // The title as cut for the last width painted, and the trailing texts,
  // laid out once (a paint only draws them).
  QStaticText _title;
  int _titleFor = -1;
  QStringList _trailingShown;
  std::vector<QStaticText> _trailing;
  mutable QString _relative;
  mutable qint64 _relativeMinute = -1;
};

}  // namespace qorvi::module::news_info
