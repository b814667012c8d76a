#include "app/module/custom/pages/custom_content_page.h"

#include "app/module/custom/pages/custom_view_model.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app_core/view_model/view_model_builder.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"
#include "ccview/cc_card_controller.h"
#include "ccview/cc_grid.h"
#include "ccview/cc_layout.h"
#include "state/provider_scope.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::custom {

namespace {

using providers::custom::CustomManager;

const theme::WorkspaceContentStyle& customContentPageStyle(const QWidget* w) {
  return theme::AppTheme::of(w).styles().workspaceContent;
}

}  // namespace

CustomContentViewModel::CustomContentViewModel(qint64 pageId) : _pageId(pageId) {
  CustomManager& store = CustomManager::shared();
  std::optional<providers::custom::CustomPageInfo> page = store.getCustomInfoByTabId(pageId);
  ccview::CCLayoutConfig layout = page ? page->tabInfo.ccLayoutConfig : ccview::CCLayoutConfig{};
  std::vector<ccview::CCCardConfig> cards = page ? page->cardsInfo : std::vector<ccview::CCCardConfig>{};
  _controller = std::make_shared<ccview::CCCardController>(std::move(cards), layout);
  store.setPageController(pageId, _controller);
  _configs = _controller->addConfigListener(
      [this](const std::vector<ccview::CCCardConfig>& configs, const ccview::CCLayoutConfig& l) { onConfigChange(configs, l); });
  _dataShared = store.dataSharedSubject().stream().listen([this](bool) {
    std::optional<providers::custom::CustomPageInfo> now = CustomManager::shared().getCustomInfoByTabId(_pageId);
    if (now) _controller->updateConfigs(now->cardsInfo, now->tabInfo.ccLayoutConfig);
  });
}

CustomContentViewModel::~CustomContentViewModel() { dispose(); }

void CustomContentViewModel::onConfigChange(const std::vector<ccview::CCCardConfig>& configs,
                                            const ccview::CCLayoutConfig& layout) {
  CustomManager::shared().updateTabConfigs(_pageId, configs, layout);
}

void CustomContentViewModel::dispose() {
  if (_disposed) return;
  _disposed = true;
  _dataShared.cancel();
  _configs.cancel();
  // The store forgets the controller only while it is still this page's.
  CustomManager::shared().removePageController(_pageId, _controller.get());
  _controller->dispose();
  view_model::ViewModelNotifier::dispose();
}

double LogoPainter::fontSizeFor(double glyphWidthAt56, double canvasWidth) {
  const double available = canvasWidth - 20;
  if (glyphWidthAt56 <= available || glyphWidthAt56 <= 0) return 56;
  return std::max(1.0, 56 * available / glyphWidthAt56);
}

void LogoPainter::paint(QPainter& painter, const QRectF& canvas, const QColor& color) {
  // The stand-in fills its 1 × 1 box: its width at 56 px is 56.
  const double size = fontSizeFor(56, canvas.width());
  const QRectF box(canvas.left(), canvas.top() + (canvas.height() - size) / 2, canvas.width(), size);
  theme::paintIconGlyph(painter, box, kGlyph, size, color, kFamily);
}

CustomContentPage::CustomContentPage(CustomContentViewModel& model, CustomViewModel* workspace, QWidget* parent)
    : QWidget(parent), _model(model), _workspace(workspace) {
  setObjectName(QStringLiteral("customContentPage"));
  const auto& s = customContentPageStyle(this);
  _canvas = new ccview::CCLayout(_model.controller(), s.divider, s.focusBorder, this);
  _canvas->setGeometry(rect());
  // The cards' close button reaches the page through the provider scope.
  if (_workspace) state::ProviderScope::of(this).provide<CardRemover>(_workspace.data());
  _manager = PageManager::of(parent ? parent : this);
  if (_manager) _manager->bindPageController(pageId(), this);
  _events = _model.controller()->addEventListener([this](const ccview::CCViewEvent& event) {
    if (_manager) _manager->publishPageEvent(event);
  });
  if (_workspace) connect(_workspace.data(), &state::ChangeNotifier::changed, this, [this] { rebuild(); });
  rebuild();
}

CustomContentPage::~CustomContentPage() {
  _events.cancel();
  if (_manager) _manager->unBindPageController(pageId(), this);
}

std::shared_ptr<ccview::CCCardController> CustomContentPage::cardController() const { return _model.controller(); }

void CustomContentPage::changePageLocked(bool locked) {
  const std::shared_ptr<ccview::CCCardController>& controller = _model.controller();
  ccview::CCLayoutConfig layout = controller->ccLayoutConfig();
  layout.isLocked = locked;
  controller->onLayoutConfigChange(layout);
}

bool CustomContentPage::showsGrid() const { return _workspace && _workspace->showGridBg(); }

void CustomContentPage::rebuild() {
  const auto& canvas = theme::AppTheme::of(this).styles().cardCanvas;
  ccview::CCGridConfig grid;
  grid.show = showsGrid();
  grid.cellWidth = canvas.gridCellWidth;
  grid.cellHeight = canvas.gridCellHeight;
  grid.lineWidth = canvas.gridLineWidth;
  grid.lineColor = canvas.gridLine;
  _canvas->setGridConfig(grid);
  const auto& s = customContentPageStyle(this);
  _canvas->setBorderColors(s.divider, s.focusBorder);
  update();
}

void CustomContentPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _canvas->setGeometry(rect());
}

void CustomContentPage::paintEvent(QPaintEvent*) {
  const auto& s = customContentPageStyle(this);
  QPainter p(this);
  p.fillRect(rect(), s.background);
  if (showsGrid()) return;
  p.setOpacity(s.logoOpacity);
  LogoPainter::paint(p, QRectF(rect()), s.logo);
}

CustomContentContainer::CustomContentContainer(qint64 pageId, std::optional<ui::CaptureKey> captureKey, QWidget* parent)
    : QWidget(parent), _pageId(pageId) {
  setObjectName(QStringLiteral("customContentContainer_") + QString::number(pageId));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* workspace = state::maybeRead<CustomViewModel>(parent);
  auto* builder = new view_model::ViewModelBuilder<CustomContentViewModel>(
      {
          .create = [pageId] { return std::make_shared<CustomContentViewModel>(pageId); },
          .builder =
              [workspace, captureKey, page = QPointer<CustomContentPage>()](QWidget& context,
                                                                            CustomContentViewModel& model) mutable -> QWidget* {
            if (!page) {
              page = new CustomContentPage(model, workspace, &context);
              if (captureKey && captureKey->key) captureKey->key->attach(page);
            }
            return page.data();
          },
          .reactive = true,
      },
      this);
  column->addWidget(builder);
}

CustomContentPage* CustomContentContainer::page() const { return findChild<CustomContentPage*>(); }

}  // namespace qorvi::module::custom
