// One workspace tab's canvas page. Its view model owns the tab's card
// controller (made from the store's page, unlocked at 0, 0 when the store
// lacks it), registers it with the store, hands every change of the canvas
// to the store and reloads the canvas when another window shared new data.
// The page draws the canvas over the workspace background, with the grid or
// with the house logo as a watermark, and tells its page manager of refused
// edits.
#pragma once

#include "app/module/custom/pages/page_manager.h"
#include "app/widgets/capture/capture_controller.h"
#include "app_core/view_model/view_model_notifier.h"
#include "ccview/cc_card_config.h"
#include "ccview/cc_layout_config.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::ccview {
class CCCardController;
class CCLayout;
}  // namespace qorvi::ccview

namespace qorvi::module::custom {

class CustomViewModel;

class CustomContentViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  explicit CustomContentViewModel(qint64 pageId);
  ~CustomContentViewModel() override;

  [[nodiscard]] qint64 pageId() const { return _pageId; }
  [[nodiscard]] const std::shared_ptr<ccview::CCCardController>& controller() const { return _controller; }
  void onConfigChange(const std::vector<ccview::CCCardConfig>& configs, const ccview::CCLayoutConfig& layout);
  void dispose();

private:
  qint64 _pageId;
  std::shared_ptr<ccview::CCCardController> _controller;
  streams::Subscription _configs;
  streams::Subscription _dataShared;
  bool _disposed = false;
};

// The watermark: glyph 0xE66C of "RediRodoRO" at 56 px, scaled down to fit
// the canvas width less 20, centred.
class LogoPainter final {
public:
  static constexpr char32_t kGlyph = 0xE66C;
  inline static const QString kFamily = QStringLiteral("RediRodoRO");
  // The font size the glyph takes on a canvas `canvasWidth` wide, given its
  // width at 56 px.
  [[nodiscard]] static double fontSizeFor(double glyphWidthAt56, double canvasWidth);
  static void paint(QPainter& painter, const QRectF& canvas, const QColor& color);
};

class CustomContentPage final : public QWidget, public CustomPageController {
  Q_OBJECT

public:
  // `workspace` is the page's CustomViewModel (its grid flag), or null.
  CustomContentPage(CustomContentViewModel& model, CustomViewModel* workspace, QWidget* parent = nullptr);
  ~CustomContentPage() override;

  [[nodiscard]] qint64 pageId() const override { return _model.pageId(); }
  [[nodiscard]] std::shared_ptr<ccview::CCCardController> cardController() const override;
  void changePageLocked(bool locked) override;

  [[nodiscard]] ccview::CCLayout* canvas() const { return _canvas; }
  [[nodiscard]] bool showsGrid() const;
  [[nodiscard]] PageManager* pageManager() const { return _manager; }
  void rebuild();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  CustomContentViewModel& _model;
  QPointer<CustomViewModel> _workspace;
  ccview::CCLayout* _canvas = nullptr;
  PageManager* _manager = nullptr;
  streams::Subscription _events;
};

// A tab's page in the stack: the view model's builder around a capture
// boundary (the tab's capture key) holding the page.
class CustomContentContainer final : public QWidget {
  Q_OBJECT

public:
  CustomContentContainer(qint64 pageId, std::optional<ui::CaptureKey> captureKey, QWidget* parent = nullptr);

  [[nodiscard]] qint64 pageId() const { return _pageId; }
  [[nodiscard]] CustomContentPage* page() const;

private:
  qint64 _pageId;
};

}  // namespace qorvi::module::custom
