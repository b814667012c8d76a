// The guide manager's view of one anchor: it shows the step's card next to
// its control and hides it again.
#pragma once

class QWidget;

namespace qorvi::module::custom {

class CustomGuideController {
public:
  virtual ~CustomGuideController() = default;
  // Shows step `index` of `count` at the anchor; nothing while the anchor is
  // not on screen.
  virtual void showGuide(int index, int count) = 0;
  // Hides the card when it is still shown.
  virtual void closeGuide() = 0;
  // The anchor's control (the window the guide runs in is found from it).
  [[nodiscard]] virtual QWidget* anchorWidget() = 0;
};

}  // namespace qorvi::module::custom
