// The one-line offline warning: shown while the engine is offline (after the
// detector's debounce), gone when it is online again, with a link to the
// system's network settings. Banner style above the main window's pages,
// inline style inside the sign-in forms.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::module {

class NetStatusDetector;

class NoNetTipContainer final : public QWidget {
  Q_OBJECT

public:
  // Follows the engine's connectivity detector on the default clock.
  explicit NoNetTipContainer(bool inlineStyle, QWidget* parent = nullptr);
  // Follows `detector` (taken over; its initState runs here).
  NoNetTipContainer(bool inlineStyle, NetStatusDetector* detector, QWidget* parent = nullptr);
  ~NoNetTipContainer() override;

  [[nodiscard]] bool isInline() const { return _inline; }
  [[nodiscard]] NetStatusDetector& detector() const { return *_detector; }
  // The link's action; by default the system's network pane, with a failure
  // reported to the usage statistics.
  void setOpenNetworkSetting(std::function<void()> open) { _openNetworkSetting = std::move(open); }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void follow();
  [[nodiscard]] QRectF linkRect() const;

  bool _inline;
  NetStatusDetector* _detector;
  std::function<void()> _openNetworkSetting;
};

// Opens the system's network settings; a failure goes to the usage statistics
// as {"openNetworkSettingException": text}.
void openNetworkSettingReported();

}  // namespace qorvi::module
