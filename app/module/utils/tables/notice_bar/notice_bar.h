// The broker's banner notice in the main window's title bar, painted: a
// one-line title with the link "查看详情", or (extras "showType" "2") a line
// "【title】 content" on a light orange band that scrolls as a marquee when it
// does not fit. A close box at the end hides it and remembers its id on disk
// for good; a tap elsewhere on it opens the notice.
#pragma once

#include "app/providers/message_notification/msg_model.h"
#include "frame/ticker.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::module {

class NoticeBar final : public QWidget {
  Q_OBJECT

public:
  // The disk box of the ids closed by hand, and its one key (a list of texts).
  inline static const QString kBoxName = QStringLiteral("notice_id_close_manual");
  inline static const QString kIdsKey = QStringLiteral("notice_id");

  enum class Form { none, plain, scrolling };

  struct Config {
    bool visible = false;
    std::function<void()> onClose;
    std::function<void()> onTap;
    QString title;
    providers::MsgModel notice;
  };

  explicit NoticeBar(QWidget* parent = nullptr);
  ~NoticeBar() override;

  // Nothing to show when absent.
  void setConfig(std::optional<Config> config);

  // Whether the notice's id is among those closed by hand.
  [[nodiscard]] static bool idIsInLocal(const providers::MsgModel& notice);
  // Adds the id to the closed list unless it is there.
  static void saveNoticeIdToLocal(const providers::MsgModel& notice);

  [[nodiscard]] Form form() const { return _form; }
  // The notice shown, if any.
  [[nodiscard]] std::optional<providers::MsgModel> notice() const {
    return _form == Form::none ? std::nullopt : std::optional(_config->notice);
  }
  // The scrolling form's line, line breaks removed.
  [[nodiscard]] QString scrollingLine() const;
  // The line scrolls: wider than its space, both positive.
  [[nodiscard]] bool isMarquee() const;
  // Where the close box and the content sit (this widget's coordinates).
  [[nodiscard]] QRect closeBox() const;
  [[nodiscard]] QRect contentRect() const;
  // The marquee's shift to the left now, in pixels.
  [[nodiscard]] qreal marqueeOffset() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QFont textFont() const;
  [[nodiscard]] QString linkText() const;
  [[nodiscard]] QRect lineRect() const;
  [[nodiscard]] qreal lineWidth() const;
  void paintPlain(QPainter& p);
  void paintScrolling(QPainter& p);
  void paintClose(QPainter& p);
  void followMarquee();

  std::optional<Config> _config;
  Form _form = Form::none;
  std::unique_ptr<frame::Ticker> _ticker;
  bool _pressed = false;
};

}  // namespace qorvi::module
