// A trigger that opens a bubble with a small arrow below itself (above it
// when there is no room below), over a barrier that closes it on a tap. Not
// through the popover slot. A disabled trigger lets the pointer through to
// what lies behind it and never opens.
#pragma once

#include "app/widgets/mouse/mouse_region.h"
#include "app/widgets/overlay/overlay_entry.h"
#include "app/widgets/painting/box_shadow.h"

#include <QColor>
#include <QMargins>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::overlay {

class ArrowPopupLayer;

struct PopoverOptions {
  QMargins contentPadding;
  bool enabled = true;
  qreal radius = 3;
  // The palette's contentBackground when absent.
  std::optional<QColor> backgroundColor;
  QColor barrierColor = Qt::transparent;
  std::vector<painting::BoxShadow> shadows;
  // 200 ms when absent.
  std::optional<std::chrono::milliseconds> transitionDuration;
};

inline constexpr std::chrono::milliseconds kPopoverTransition{200};

class Popover final : public ui::MouseRegion {
  Q_OBJECT

public:
  using BodyBuilder = std::function<QWidget*(QWidget* parent)>;

  // Takes `child` (the trigger's look) into itself.
  Popover(QWidget* child, BodyBuilder body, PopoverOptions options, QWidget* parent = nullptr);
  ~Popover() override;

  void setPopoverEnabled(bool enabled);
  [[nodiscard]] bool popoverEnabled() const { return _options.enabled; }

  void open();
  // Closes with the fade (or at once).
  void close(bool immediately = false);
  [[nodiscard]] bool isOpen() const;
  [[nodiscard]] ArrowPopupLayer* layer() const;

protected:
  void tap() override { open(); }

private:
  void applyProgress(double t);
  animation::AnimationController& controller();

  BodyBuilder _body;
  PopoverOptions _options;
  OverlayEntryPtr _entry;
  std::unique_ptr<animation::AnimationController> _controller;
};

}  // namespace qorvi::overlay
