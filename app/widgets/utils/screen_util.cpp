#include "app/widgets/utils/screen_util.h"

#include "app/core/engine_host.h"

#include <QWidget>
#include <stdexcept>

namespace qorvi::ui {

double ScreenUtil::screenHeight() {
  QWidget* view = core::EngineHost::instance().view();
  if (view == nullptr) throw std::logic_error("the window's height asked for before the window exists");
  return view->window()->height();
}

}  // namespace qorvi::ui
