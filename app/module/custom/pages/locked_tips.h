// The tip under a lock icon that answers a refused edit of a locked layout:
// "解锁后可再修改页面布局" under the tab bar's lock icon, 228 px to its left,
// or a given text 100 px to the left of a card window's title-row lock. It
// opens in the window's popover slot (a newer tip replaces it) and closes on
// any click or drag in the window.
#pragma once

#include "app/widgets/overlay/overlay_entry.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

namespace qorvi::module::custom {

class CustomLockedTipsContainer;

// The handle of one lock icon's tip; the container enters itself while it lives.
class LockedTipsController final {
public:
  LockedTipsController() = default;
  LockedTipsController(const LockedTipsController&) = delete;
  LockedTipsController& operator=(const LockedTipsController&) = delete;
  // The container may outlive its controller (widgets go after their owner's members).
  ~LockedTipsController();

  // The default text under the icon; nothing without a container.
  void showTips();
  // `text`, 100 px to the left of the icon; nothing without a container.
  void showTipsCenter(const QString& text);
  [[nodiscard]] CustomLockedTipsContainer* container() const { return _container; }

private:
  friend class CustomLockedTipsContainer;
  QPointer<CustomLockedTipsContainer> _container;
};

// The tip's face: 280 wide, the warning glyph and the text over "我知道了".
class LockTipView final : public QWidget {
  Q_OBJECT

public:
  LockTipView(QString text, QWidget* parent = nullptr);
  [[nodiscard]] const QString& text() const { return _text; }
  // The room kept around the tip for its shadow.
  [[nodiscard]] static int shadowRoom();
  // The tip's own box inside the widget.
  [[nodiscard]] QRectF tipRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QRectF textRect() const;
  QString _text;
};

class CustomLockedTipsContainer final : public QWidget {
  Q_OBJECT

public:
  // Shows `child` (the lock icon); `controller` may be null.
  CustomLockedTipsContainer(LockedTipsController* controller, QWidget* child, QWidget* parent = nullptr);
  ~CustomLockedTipsContainer() override;

  void showTips(bool showCenter = false, std::optional<QString> tipContent = std::nullopt);
  // The open tip's entry (tests), or null.
  [[nodiscard]] overlay::OverlayEntryPtr openTip() const;
  [[nodiscard]] QWidget* child() const { return _child; }

private:
  friend class LockedTipsController;
  LockedTipsController* _controller;
  QPointer<QWidget> _child;
  std::weak_ptr<overlay::OverlayEntry> _tip;
};

}  // namespace qorvi::module::custom
