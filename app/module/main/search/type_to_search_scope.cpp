#include "app/module/main/search/type_to_search_scope.h"

#include "app/module/utils/search/global_search_manager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace qorvi::module::main {

TypeToSearchScope::TypeToSearchScope(QWidget* root) : QObject(root), _root(root) {
  qApp->installEventFilter(this);
}

TypeToSearchScope::~TypeToSearchScope() {
  if (qApp) qApp->removeEventFilter(this);
}

bool TypeToSearchScope::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !_root || !watched->isWidgetType()) return false;
  auto* target = static_cast<QWidget*>(watched);
  QWidget* focus = QApplication::focusWidget();
  // A key press travels up from the focused widget; decide once, at its
  // first receiver.
  if (focus ? target != focus : !target->isWindow()) return false;
  if (target != _root && !_root->isAncestorOf(target) && !(target->isWindow() && target->isAncestorOf(_root))) {
    return false;
  }
  if (focus == nullptr && target->window() != _root->window()) return false;
  const auto result = GlobalSearchManager::instance().handleGlobalKeyEvent(*static_cast<QKeyEvent*>(event), focus);
  return result == ui::KeyEventResult::handled;
}

}  // namespace qorvi::module::main
