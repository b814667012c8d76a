#include "app/module/custom/guide/guide_container.h"

#include "app/core/window/window_manager.h"
#include "app/module/custom/guide/custom_guide_manager.h"
#include "app/module/custom/guide/guide_step_view.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_theme/workspace_style.h"

#include <QMovie>
#include <QVBoxLayout>

namespace qorvi::module::custom {

namespace {

bool inMainWindow() { return window::WindowManager::instance().currentWindowId() == 0; }

}  // namespace

GuideContainer::GuideContainer(std::unique_ptr<GuidePageConfig> config, QWidget* child, QWidget* parent)
    : QWidget(parent), _config(std::move(config)), _type(_config->type()), _child(child) {
  setObjectName(QStringLiteral("guideContainer_") + guideTypeText(_type));
  if (child) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(child);
    // A fixed-size control keeps its size with the anchor around it.
    if (child->minimumSize() == child->maximumSize()) setFixedSize(child->minimumSize());
  } else {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  _gifController = new QMovie(_config->animation(), QByteArray(), this);
  _gifController->setCacheMode(QMovie::CacheAll);
  if (inMainWindow()) {
    CustomGuideManager::shared().bindGuideController(_type, this);
    _bound = true;
  }
}

GuideContainer::~GuideContainer() {
  _gifController->stop();
  closeGuide();
  if (_bound) CustomGuideManager::shared().unbindGuideController(_type, this);
}

QSize GuideContainer::sizeHint() const { return _child ? _child->sizeHint() : QWidget::sizeHint(); }

GuideStepView* GuideContainer::stepView() const {
  return _entry && _entry->mounted() ? qobject_cast<GuideStepView*>(_entry->widget()) : nullptr;
}

void GuideContainer::showGuide(int index, int count) {
  closeGuide();
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(this);
  if (!host || !isVisible()) return;
  const QRectF box = host->rectOf(this);
  _config->showOnRight = box.left() + GuideStepView::style().boxWidth < host->width();
  QPointer<GuideContainer> self(this);
  GuideStepView::Actions actions;
  actions.close = [] { CustomGuideManager::shared().closeGuide(); };
  actions.previous = [] { CustomGuideManager::shared().previousStep(); };
  actions.next = [] { CustomGuideManager::shared().nextStep(); };
  actions.jump = [](int i) { CustomGuideManager::shared().jumpToPage(i); };
  _entry = overlay::OverlayEntry::create(
      [self, index, count, actions](overlay::OverlayEntry& entry, QWidget* parent) -> QWidget* {
        if (!self) return new QWidget(parent);
        auto* view = new GuideStepView(*self->_config, index, count, self->_gifController, actions, parent);
        auto place = [self, view, parent] {
          if (!self) return;
          if (auto* h = qobject_cast<overlay::OverlayHost*>(parent)) view->place(h->rectOf(self));
        };
        place();
        QObject::connect(&entry, &overlay::OverlayEntry::needsBuild, view, place);
        return view;
      },
      false);
  host->insert(_entry, overlay::OverlayLayer::popover);
  _gifController->start();
}

void GuideContainer::closeGuide() {
  if (_gifController) _gifController->stop();
  if (!_entry) return;
  if (_entry->mounted()) _entry->remove();
  _entry.reset();
}

}  // namespace qorvi::module::custom
