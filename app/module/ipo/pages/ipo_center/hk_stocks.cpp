#include "app/module/ipo/pages/ipo_center/hk_stocks.h"

#include "app/module/ipo/pages/ipo_center/ipo_center_widget.h"
#include "app/module/ipo/view_model/ipo_center_vm.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app/widgets/stack/tab_controller.h"
#include "frame/first_frame.h"
#include "state/provider_scope.h"

#include <QVBoxLayout>
#include <algorithm>

namespace qorvi::module::ipo {

HkStocks::HkStocks(int tabIndex, QWidget* parent) : HkStocks(tabIndex, std::make_unique<IPOCenterViewModel>(), parent) {}

HkStocks::HkStocks(int tabIndex, std::unique_ptr<IPOCenterViewModel> model, QWidget* parent)
    : QWidget(parent), _tabIndex(std::clamp(tabIndex, 0, 3)), _model(std::move(model)) {
  setObjectName(QStringLiteral("ipoHkStocks"));
  state::ProviderScope::of(this).provide<IPOCenterViewModel>(_model.get());
  _controller = new ui::TabController(4, _tabIndex, this, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _center = new IpoCenterWidget(*_model, _controller, _tabIndex, this);
  layout->addWidget(_center);
  // Once started, the store's tab decides what the host shows.
  _model->listen(this, [this] {
    if (_started && _center) _center->setTabIndex(_model->store().tabIndex.value());
  });
  // The scroll view's viewport paints the first frame (the host itself is covered).
  frame::afterFirstFrame(_center->scrollView()->viewport(), [self = QPointer<HkStocks>(this)] {
    if (!self) return;
    self->_started = true;
    self->_model->initState(self->_tabIndex, self->_controller);
  });
}

HkStocks::~HkStocks() {
  // The screens read the view model until they are gone.
  delete _center.data();
  _model->dispose();
}

}  // namespace qorvi::module::ipo
