// Runs the workspace's first-use guide in this engine: the anchors of the
// four steps enter and leave as their controls come and go; a start opens a
// tab from the classic trading template and, once every anchor is there,
// dims the window (through the window's popover slot, so another popover or
// a side-bar change dismisses it), freezes its size and shows the steps in
// turn. "custom_guide" in the user cache remembers whether the user finished
// it; only finishing writes it. A start while the guide runs or waits is
// ignored, and every way out makes the window resizable again.
#pragma once

#include "app/module/custom/guide/guide_type.h"
#include "app/widgets/overlay/overlay_entry.h"
#include "streams/publish_subject.h"
#include "streams/subscription.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::module::custom {

class CustomGuideController;

class CustomGuideManager final : public QObject {
  Q_OBJECT

public:
  inline static const QString kCacheKey = QStringLiteral("custom_guide");
  // The classic trading template: it holds a card with a link-group anchor.
  static constexpr qint64 kGuideTemplateId = 8;
  // The card whose title bar carries the link step's anchor.
  static constexpr char kLinkAnchorCardType[] = "trade_panel_card";

  [[nodiscard]] static CustomGuideManager& shared();

  // How the window's resizability is set; the main window's frame unless
  // one is set (tests).
  using ResizableSetter = std::function<void(bool resizable)>;
  static void setResizableSetter(ResizableSetter setter);

  [[nodiscard]] const std::vector<GuideType>& guideTypes() const { return _guideTypes; }
  [[nodiscard]] const std::map<GuideType, CustomGuideController*>& guideControllers() const { return _guideControllers; }
  [[nodiscard]] bool needGuide() const { return _needGuide; }
  [[nodiscard]] int stepIndex() const { return _stepIndex; }
  [[nodiscard]] std::optional<qint64> guideTabId() const { return _guideTabId; }
  [[nodiscard]] bool waitingForPage() const { return _waitingForPage; }
  [[nodiscard]] bool isClosing() const { return _isClosing; }
  // The dim layer is up.
  [[nodiscard]] bool isShowing() const { return static_cast<bool>(_dimLayer); }
  [[nodiscard]] const overlay::OverlayEntryPtr& dimLayer() const { return _dimLayer; }

  [[nodiscard]] bool isPageReady() const;
  [[nodiscard]] bool isFirstPage() const { return _stepIndex == 0; }
  [[nodiscard]] bool isLastPage() const { return _stepIndex + 1 == static_cast<int>(_guideTypes.size()); }
  [[nodiscard]] std::optional<GuideType> currentGuideType() const;
  [[nodiscard]] CustomGuideController* currentPageController() const;

  // The workspace page's first frame: starts the guide while it is due.
  void tryGuide(QWidget* context);
  void startGuide(QWidget* context);
  void nextStep();
  void previousStep();
  void jumpToPage(int index);
  void finishGuide();
  void closeGuide(bool closeOpenedTab = false);

  void bindGuideController(GuideType type, CustomGuideController* controller);
  void unbindGuideController(GuideType type, CustomGuideController* controller);

private:
  CustomGuideManager();
  void readNeedGuide();
  void queueShow();
  void _showGuide();
  void _handlePopoverDismiss();
  // Every way out: the card down, the tab closed when asked, the dim layer
  // gone (dismissed from the popover slot unless it was that dismissal), the
  // window resizable, back to the first step.
  void endGuide(bool closeOpenedTab, bool dismissPopover);
  void _closeOpenedGuideTab();
  void _reset();
  void _resetPageStream();
  void moveTo(int index);
  void showCurrent();
  void setResizable(bool resizable);
  [[nodiscard]] QWidget* context() const;

  std::vector<GuideType> _guideTypes;
  std::map<GuideType, CustomGuideController*> _guideControllers;
  bool _needGuide = true;
  int _stepIndex = 0;
  std::optional<qint64> _guideTabId;
  std::unique_ptr<streams::PublishSubject<bool>> _pageReady;
  streams::Subscription _pageReadySubscription;
  bool _waitingForPage = false;
  bool _isClosing = false;
  overlay::OverlayEntryPtr _dimLayer;
  bool _frozen = false;
  bool _showQueued = false;
  QPointer<QWidget> _context;
  streams::Subscription _userEvents;
};

}  // namespace qorvi::module::custom
