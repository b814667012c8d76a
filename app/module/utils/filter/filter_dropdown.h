// The dropdown trigger of the list filter bars: the title with a small arrow
// (highlight colour and pointing up while its filter is marked open), opening
// a popup under itself: the caller's panel, 375 wide on the panel colour, over
// a dimming mask down to 1000 high. A tap on the mask closes the popup with
// its animation; the panel closes it through the function it is given. The
// open-state callback hears true once the popup is in, false once it is gone.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::overlay {
class OverlayPopup;
}

namespace qorvi::module {

// Builds the panel under `parent`; `close(immediately)` closes the popup.
using DropdownPanelBuilder =
    std::function<QWidget*(QWidget* parent, const std::function<void(bool immediately)>& close)>;

inline constexpr int kDropdownPanelWidth = 375;
inline constexpr int kDropdownPopupHeight = 1000;

// The trigger's look: the title and its arrow.
class DropdownTitle final : public QWidget {
  Q_OBJECT

public:
  DropdownTitle(QString title, bool active, QWidget* parent = nullptr);
  [[nodiscard]] const QString& title() const { return _title; }
  [[nodiscard]] bool active() const { return _active; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _title;
  bool _active;
};

// The popup's body: the panel on top, the mask below it.
class DropdownPopupBody final : public QWidget {
  Q_OBJECT

public:
  DropdownPopupBody(QWidget* panel, std::function<void()> onMaskTap, QWidget* parent = nullptr);
  [[nodiscard]] QWidget* panel() const { return _panel; }
  [[nodiscard]] QRect maskRect() const;
  [[nodiscard]] QSize sizeHint() const override { return {kDropdownPanelWidth, kDropdownPopupHeight}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  [[nodiscard]] int panelHeight() const;

  QWidget* _panel;
  std::function<void()> _onMaskTap;
};

// The trigger, made under `context`.
[[nodiscard]] overlay::OverlayPopup* createDropdown(DropdownPanelBuilder panelBuilder, QWidget* context, bool active,
                                                   std::function<void(bool open)> onOpenChanged,
                                                   const QString& title);

}  // namespace qorvi::module
