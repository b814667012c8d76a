// One notice: its text as plain text at 14 px, line height 1.2, in the
// window's width less 32 px each side, scrolling when it is taller than the
// window; under it, at the right, the button "我知道了" that closes the window.
#pragma once

#include <QWidget>
#include <functional>

class QScrollArea;

namespace qorvi::module {

class SystemNoticeViewModel;

// The text block: wraps like the window height's measure, so the window is
// exactly as tall as the text needs.
class SystemNoticeText final : public QWidget {
  Q_OBJECT

public:
  explicit SystemNoticeText(QWidget* parent = nullptr);

  void setText(const QString& text);
  [[nodiscard]] const QString& text() const { return _text; }
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QFont textFont() const;

  QString _text;
};

// The filled button that closes the window.
class SystemNoticeButton final : public QWidget {
  Q_OBJECT

public:
  explicit SystemNoticeButton(std::function<void()> onTap, QWidget* parent = nullptr);

  [[nodiscard]] static QString text() { return QStringLiteral("我知道了"); }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  std::function<void()> _onTap;
  bool _hovered = false;
};

class SystemNoticePage final : public QWidget {
  Q_OBJECT

public:
  explicit SystemNoticePage(SystemNoticeViewModel& model, QWidget* parent = nullptr);

  void rebuild(SystemNoticeViewModel& model);

  [[nodiscard]] SystemNoticeText* textView() const { return _text; }
  [[nodiscard]] SystemNoticeButton* button() const { return _button; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QScrollArea* _scroll;
  SystemNoticeText* _text;
  SystemNoticeButton* _button;
};

}  // namespace qorvi::module
