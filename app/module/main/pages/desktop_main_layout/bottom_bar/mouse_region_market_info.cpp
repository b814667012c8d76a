#include "app/module/main/pages/desktop_main_layout/bottom_bar/mouse_region_market_info.h"

#include "app/module/main/pages/desktop_main_layout/bottom_bar/bottom_bar_view_model.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/kline_popup.h"
#include "app/widgets/overlay/overlay_menu.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace qorvi::module::main {

MouseRegionMarketInfo::MouseRegionMarketInfo(QString symbol, core::AssetTargetType targetType, QWidget* strip,
                                             BottomBarViewModel& viewModel, QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)), _targetType(targetType), _strip(strip), _viewModel(viewModel) {
  setObjectName(QStringLiteral("marketInfo_") + _symbol);
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(_strip);
  // The strip's own clicks reach the region.
  _strip->setAttribute(Qt::WA_TransparentForMouseEvents);
}

MouseRegionMarketInfo::~MouseRegionMarketInfo() {
  if (_entry) _entry->remove();
}

void MouseRegionMarketInfo::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openPopup();
  QWidget::mouseReleaseEvent(event);
}

void MouseRegionMarketInfo::openPopup() {
  if (_popup) return;
  _viewModel.klinePopupShown().add(true);
  const QPointer<MouseRegionMarketInfo> self(this);
  BottomBarViewModel* viewModel = &_viewModel;
  _entry = overlay::OverlayMenu::show(
      this,
      [self](QWidget* parent, const overlay::CloseCallback& close) -> QWidget* {
        auto* popup = new KLinePopup(self ? self->_symbol : QString(),
                                     self ? self->_targetType : core::AssetTargetType::stock, close, parent);
        if (self) self->_popup = popup;
        return popup;
      },
      _strip, [self, viewModel] {
        // The bar outlives its rows; the row may be gone with the window.
        viewModel->klinePopupShown().add(false);
        if (self) self->_entry.reset();
      });
  if (!_entry) _viewModel.klinePopupShown().add(false);
}

}  // namespace qorvi::module::main
