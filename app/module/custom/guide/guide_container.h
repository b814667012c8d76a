// The anchor of one guide step around a control: it shows the control
// unchanged and, in the main window only, enters itself with the guide
// manager for its config's step while it lives. Shown a step, it puts the
// step's card into the window's overlay beside the control and runs the
// step's animation. Without a child it is an empty box placed over a painted
// part of its parent (the selected tab's lock icon).
#pragma once

#include "app/module/custom/guide/custom_guide_controller.h"
#include "app/module/custom/guide/guide_page_config.h"
#include "app/widgets/overlay/overlay_entry.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QMovie;

namespace qorvi::module::custom {

class GuideStepView;

class GuideContainer final : public QWidget, public CustomGuideController {
  Q_OBJECT

public:
  GuideContainer(std::unique_ptr<GuidePageConfig> config, QWidget* child, QWidget* parent = nullptr);
  ~GuideContainer() override;

  [[nodiscard]] const GuidePageConfig& config() const { return *_config; }
  [[nodiscard]] GuideType guideType() const { return _type; }
  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] QMovie* movie() const { return _gifController; }
  // The step's card while it is shown here.
  [[nodiscard]] GuideStepView* stepView() const;

  void showGuide(int index, int count) override;
  void closeGuide() override;
  [[nodiscard]] QWidget* anchorWidget() override { return this; }

  [[nodiscard]] QSize sizeHint() const override;

private:
  std::unique_ptr<GuidePageConfig> _config;
  GuideType _type;
  QPointer<QWidget> _child;
  QMovie* _gifController = nullptr;
  overlay::OverlayEntryPtr _entry;
  bool _bound = false;
};

}  // namespace qorvi::module::custom
