// The main window's own chrome: the window is frameless, so the layout draws
// the close, minimise and maximise buttons and makes its border band the
// resize grips. The frame's calls come in as functions (the window-frame
// plug-in in the app, recorders in tests).
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::core {
class WindowFrame;
}

namespace qorvi::module::main {

struct WindowChrome {
  std::function<void()> startDragging;
  std::function<void()> toggleMaximized;
  std::function<void()> minimize;
  // The main window's close hides it; the process lives on.
  std::function<void()> close;
  std::function<void(const QString& edge)> startResizing;

  // The calls on `frame`, not awaited (a failure is logged by the frame).
  [[nodiscard]] static WindowChrome of(core::WindowFrame& frame);
  // The engine's own window frame.
  [[nodiscard]] static WindowChrome ofEngine();
};

// Close, minimise and maximise/restore, painted, left to right.
class WindowButtons final : public QWidget {
  Q_OBJECT

public:
  enum class Button { none = -1, close, minimize, maximize };

  explicit WindowButtons(WindowChrome chrome, QWidget* parent = nullptr);

  [[nodiscard]] QRect buttonRect(Button button) const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  [[nodiscard]] Button buttonAt(QPointF point) const;

  WindowChrome _chrome;
  Button _hovered = Button::none;
};

// One edge or corner of the window border: a press starts the window
// system's resize from that edge.
class ResizeGrip final : public QWidget {
  Q_OBJECT

public:
  ResizeGrip(QString edge, std::function<void(const QString&)> startResizing, QWidget* parent = nullptr);

  [[nodiscard]] const QString& edge() const { return _edge; }

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  QString _edge;
  std::function<void(const QString&)> _startResizing;
};

}  // namespace qorvi::module::main
