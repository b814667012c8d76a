// The 100 × 32 buttons of the dialogs after a trade login (declaration,
// consent page, their notices): filled in the primary colour, or outlined.
// A filled button that is not enabled shows the disabled colour with its text
// at 30 % and takes no click. Each button ignores a click that follows its
// last accepted one within 300 ms.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

namespace qorvi::module {

// A label of these pages: pixel size, weight and colour given; wrapping when
// asked; plain text unless told (the sign-in steps let Qt decide).
[[nodiscard]] QLabel* accountText(const QString& text, int pixelSize, int weight, const QColor& color, QWidget* parent,
                                  bool wrap = false, Qt::TextFormat format = Qt::PlainText);

class CheckButton final : public QWidget {
  Q_OBJECT

public:
  enum class Kind { filled, outlined };
  static constexpr int kThrottleMs = 300;

  CheckButton(Kind kind, QString text, std::function<void()> onPressed, QWidget* parent = nullptr);

  void setActive(bool active);
  [[nodiscard]] bool isActive() const { return _active; }
  [[nodiscard]] const QString& text() const { return _text; }
  // A click as the mouse gives it (tests and keyboard).
  void click();

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  Kind _kind;
  QString _text;
  std::function<void()> _onPressed;
  bool _active = true;
  bool _hovered = false;
  bool _pressed = false;
  QElapsedTimer _lastAccepted;
};

// A picture of the resources drawn at the widget's size (the success marks).
class SvgPicture final : public QWidget {
  Q_OBJECT

public:
  SvgPicture(QString resource, int side, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _resource;
};

// A row that flips a tick when tapped anywhere on it: the box picture, then
// the text, wrapping at most to `maxLines`.
class TickRow final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    QString text;
    int boxSize = 24;
    int imageSize = 16;
    int gap = 8;
    int pixelSize = 14;
    int weight = 500;
    int maxLines = 2;
    // Paints the theme's tick glyph in place of the pictures.
    bool glyph = false;
  };
  TickRow(Options options, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

  void setTicked(bool ticked);
  [[nodiscard]] bool ticked() const { return _ticked; }
  void toggle();

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  [[nodiscard]] QFont textFont() const;
  [[nodiscard]] QRect textRect(int width) const;

  Options _options;
  std::function<void(bool)> _onChanged;
  bool _ticked = false;
};

}  // namespace qorvi::module
