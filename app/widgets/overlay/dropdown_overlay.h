// An in-place drop-down: a panel that slides down from the top edge of the
// widget's own area over its content, with a dimmed barrier behind it. The
// panel goes out and in with setShown(); the barrier stays until the panel
// has slid out.
#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::overlay {

struct DropdownOverlayOptions {
  // Black at 50 % when absent.
  std::optional<QColor> barrierColor;
  std::chrono::milliseconds duration{250};
  std::function<void()> onBarrierTap;
  // Ease-out when absent.
  std::optional<QEasingCurve> curve;
};

class DropdownOverlay final : public QWidget {
  Q_OBJECT

public:
  // Takes `panel` and `child` into itself; `child` fills the area.
  DropdownOverlay(QWidget* panel, QWidget* child, bool shown, DropdownOverlayOptions options,
                  QWidget* parent = nullptr);
  ~DropdownOverlay() override;

  void setShown(bool shown);
  [[nodiscard]] bool isShown() const { return _shown; }
  // The panel and barrier are up (also while sliding out).
  [[nodiscard]] bool isPanelVisible() const { return _visible; }
  [[nodiscard]] QWidget* panel() const { return _panel; }
  [[nodiscard]] QWidget* barrier() const;
  [[nodiscard]] QColor barrierColor() const;
  [[nodiscard]] animation::AnimationController& controller();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void sync();
  void layoutParts();

  QPointer<QWidget> _panel;
  QPointer<QWidget> _child;
  QWidget* _barrier = nullptr;
  DropdownOverlayOptions _options;
  std::unique_ptr<animation::AnimationController> _controller;
  bool _shown = false;
  bool _visible = false;
};

}  // namespace qorvi::overlay
