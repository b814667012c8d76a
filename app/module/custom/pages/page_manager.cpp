#include "app/module/custom/pages/page_manager.h"

#include <QVBoxLayout>

namespace qorvi::module::custom {

PageManager::~PageManager() = default;

PageManager* PageManager::of(const QWidget* context) {
  for (const QWidget* w = context; w; w = w->parentWidget()) {
    if (auto* container = qobject_cast<const PageManagerContainer*>(w)) {
      return const_cast<PageManagerContainer*>(container);
    }
  }
  return nullptr;
}

streams::Subscription PageManager::registerPageEvent(std::function<void(const ccview::CCViewEvent&)> callback) {
  return _events.stream().listen(std::move(callback));
}

void PageManager::publishPageEvent(const ccview::CCViewEvent& event) {
  if (!_events.isClosed()) _events.add(event);
}

void PageManager::bindPageController(qint64 pageId, CustomPageController* page) { _pages.insert(pageId, page); }

void PageManager::unBindPageController(qint64 pageId, const CustomPageController* page) {
  auto it = _pages.find(pageId);
  if (it == _pages.end()) return;
  if (page && it.value() != page) return;
  _pages.erase(it);
}

CustomPageController* PageManager::getPageController(qint64 pageId) const { return _pages.value(pageId, nullptr); }

void PageManager::disposePageManager() {
  _pages.clear();
  _events.close();
}

PageManagerContainer::PageManagerContainer(const std::function<QWidget*(QWidget* parent)>& child,
                                           PageEventAction action, QWidget* parent)
    : QWidget(parent), _action(std::move(action)) {
  setObjectName(QStringLiteral("pageManagerContainer"));
  _own = registerPageEvent([this](const ccview::CCViewEvent& event) {
    if (_action) _action(*this, event);
  });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (child) {
    _child = child(this);
    if (_child) column->addWidget(_child);
  }
}

PageManagerContainer::~PageManagerContainer() {
  _own.cancel();
  // The pages below unbind as they go; nothing is told after this point.
  delete _child.data();
  disposePageManager();
}

}  // namespace qorvi::module::custom
