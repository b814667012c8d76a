// The arrow popup: a trigger (usually a label with a small triangle) that
// opens a panel anchored to its centre, optionally with an arrow pointing at
// it, over a barrier covering the window. It does not go through the popover
// slot. The panel fades in over 150 ms on the standard curve and out over
// 75 ms; the show callback runs when it is fully in, the dismiss callback when
// it is gone.
#pragma once

#include "app/widgets/mouse/mouse_region.h"
#include "app/widgets/overlay/arrow_popup_layer.h"
#include "app/widgets/overlay/overlay_entry.h"

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::overlay {

class OverlayPopup;

// Lets the owner of a popup close it.
class OverlayPopupController final {
public:
  OverlayPopupController() = default;
  // Detaches: the popup no longer refers to it.
  ~OverlayPopupController();
  OverlayPopupController(const OverlayPopupController&) = delete;
  OverlayPopupController& operator=(const OverlayPopupController&) = delete;

  // Closes the attached popup with its closing animation; nothing while none is attached.
  void dismiss();
  [[nodiscard]] bool isAttached() const { return _popup != nullptr; }

private:
  friend class OverlayPopup;
  QPointer<OverlayPopup> _popup;
};

enum class GestureType { tap };

// Builds the panel's content; `hide(immediately)` closes the popup.
using PopupMenuBuilder = std::function<QWidget*(QWidget* parent, const std::function<void(bool immediately)>& hide)>;

struct OverlayPopupOptions {
  ArrowPopupStyle style;
  // Transparent when absent.
  std::optional<QColor> barrierColor;
  std::function<void()> onShow;
  std::function<void()> onDismiss;
  OverlayPopupController* controller = nullptr;
  GestureType pressType = GestureType::tap;
};

inline constexpr std::chrono::milliseconds kOverlayPopupShow{150};
inline constexpr std::chrono::milliseconds kOverlayPopupHide{75};

class OverlayPopup final : public ui::MouseRegion {
  Q_OBJECT

public:
  // Takes `child` (the trigger's look) into itself.
  OverlayPopup(QWidget* child, PopupMenuBuilder builder, OverlayPopupOptions options, QWidget* parent = nullptr);
  ~OverlayPopup() override;

  // Opens the panel as a primary click does (nothing while it is open).
  void open();
  // Closes the open panel: at once, or with the closing animation.
  void hide(bool immediately);
  // A new controller; the previous one no longer closes this popup.
  void setController(OverlayPopupController* controller);

  [[nodiscard]] bool isOpen() const { return _entry != nullptr; }
  [[nodiscard]] ArrowPopupLayer* layer() const;
  [[nodiscard]] OverlayEntryPtr entry() const { return _entry; }

protected:
  void tap() override { open(); }

private:
  void removeEntry();
  animation::AnimationController& controller();

  PopupMenuBuilder _builder;
  OverlayPopupOptions _options;
  OverlayEntryPtr _entry;
  std::unique_ptr<animation::AnimationController> _controller;
};

}  // namespace qorvi::overlay
