// What the in-app web page shows once loading failed: the "coming soon"
// picture, the error code line, a message line (fixed texts for the network
// codes "-1009", "-1003" and "-1004") and a "关闭页面" button that pops the
// route.
#pragma once

#include <QString>
#include <QWidget>

namespace qorvi::ui {
class ThemedPicture;
}

namespace qorvi::webview {

class WebPageError final : public QWidget {
  Q_OBJECT

public:
  WebPageError(QString errorCode, QString message, QWidget* parent = nullptr);

  // "错误码：<code>"; empty (not shown) when the code is empty.
  [[nodiscard]] QString codeLine() const;
  // The message line; empty (not shown) when the message is empty.
  [[nodiscard]] QString messageLine() const;
  [[nodiscard]] QRect closeButtonRect() const;
  [[nodiscard]] ui::ThemedPicture* picture() const { return _picture; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  // Top of each part in the column.
  struct Layout {
    int picture;
    int code;
    int message;
    int button;
  };
  [[nodiscard]] Layout layout() const;
  [[nodiscard]] int lineHeight() const;

  QString _errorCode;
  QString _message;
  ui::ThemedPicture* _picture;
};

}  // namespace qorvi::webview
