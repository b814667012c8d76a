#include "live_data/live_view_owner.h"

#include "live_data/live_zone.h"

namespace qorvi::live_data {

LiveViewOwnerBase::LiveViewOwnerBase(QWidget* parent) : BuilderHost(parent) {}

LiveViewOwnerBase::~LiveViewOwnerBase() {
  // Scopes below unhook from the values first, then the values go.
  destroyChild();
  if (_vm) {
    _vm->setOwnerWidget(nullptr);
    _vm->dispose();
  }
}

void LiveViewOwnerBase::mount(const std::function<std::unique_ptr<BaseLiveViewModel>()>& create) {
  WithLiveDataManager zone(&_manager);
  auto made = create();
  Q_ASSERT_X(made, "LiveViewOwner", "the factory made no view model");
  made->init();
  _vm = std::move(made);
  _vm->setOwnerWidget(this);
}

}  // namespace qorvi::live_data
