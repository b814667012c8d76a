#include "app/widgets/stack/keep_alive_container.h"

#include <QVBoxLayout>

namespace qorvi::ui {

KeepAliveContainer::KeepAliveContainer(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

void KeepAliveContainer::ensureBuilt() {
  if (_built) return;
  _built = true;
  _content = build();
  if (_content) layout()->addWidget(_content);
}

void KeepAliveContainer::showEvent(QShowEvent* event) {
  ensureBuilt();
  QWidget::showEvent(event);
}

bool KeepAliveContainer::wantsKeepAlive(const QWidget* widget) {
  if (!widget) return false;
  // The item itself, or a container anywhere inside it, as the nearest lazy
  // container above a keep-alive is the one asked.
  if (const auto* own = qobject_cast<const KeepAliveContainer*>(widget)) return own->wantKeepAlive();
  const auto* inner = widget->findChild<KeepAliveContainer*>();
  return inner && inner->wantKeepAlive();
}

}  // namespace qorvi::ui
