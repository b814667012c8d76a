#include "app/widgets/overlay/overlay_host.h"

#include "app_core/log/qorv_log.h"

#include <QResizeEvent>
#include <algorithm>

namespace qorvi::overlay {

OverlayHost::OverlayHost(QWidget* parent) : QWidget(parent) {}

OverlayHost::~OverlayHost() {
  // Entries outlive the host in their owners' hands: they must read as removed.
  auto slots = std::move(_entries);
  _entries.clear();
  for (auto& slot : slots) slot.entry->remove();
}

void OverlayHost::setContent(QWidget* content) {
  if (content == _content) return;
  if (_content) _content->deleteLater();
  _content = content;
  if (!content) return;
  content->setParent(this);
  content->setGeometry(rect());
  content->show();
  restack();
}

OverlayHost* OverlayHost::of(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* host = qobject_cast<OverlayHost*>(const_cast<QWidget*>(w))) return host;
  }
  return nullptr;
}

OverlayHost* OverlayHost::rootOf(const QWidget* widget) {
  if (!widget) return nullptr;
  OverlayHost* root = nullptr;
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* host = qobject_cast<OverlayHost*>(const_cast<QWidget*>(w))) root = host;
  }
  if (root) return root;
  // A widget outside the host's subtree (a window frame's title row).
  QWidget* window = widget->window();
  if (auto* host = qobject_cast<OverlayHost*>(window)) return host;
  return window->findChild<OverlayHost*>();
}

void OverlayHost::insert(const OverlayEntryPtr& entry, OverlayLayer layer) {
  if (!entry) return;
  if (entry->mounted()) {
    app_core::QORVLog::warning(QStringLiteral("OverlayHost: entry is already inserted"));
    return;
  }
  entry->mount(*this, this);
  if (!entry->mounted()) return;
  const auto at = std::find_if(_entries.begin(), _entries.end(), [layer](const Slot& s) { return s.layer > layer; });
  _entries.insert(at, Slot{entry, layer});
  QWidget* widget = entry->widget();
  if (entry->fillsHost()) widget->setGeometry(rect());
  widget->show();
  restack();
}

std::vector<OverlayEntryPtr> OverlayHost::entries(OverlayLayer layer) const {
  std::vector<OverlayEntryPtr> result;
  for (const auto& slot : _entries) {
    if (slot.layer == layer) result.push_back(slot.entry);
  }
  return result;
}

QPointF OverlayHost::mapFromWidget(const QWidget* widget, const QPointF& point) const {
  if (!widget) return point;
  if (widget == this) return point;
  if (isAncestorOf(widget)) return widget->mapTo(this, point);
  return mapFromGlobal(widget->mapToGlobal(point));
}

QRectF OverlayHost::rectOf(const QWidget* widget) const {
  if (!widget) return {};
  const QPointF topLeft = mapFromWidget(widget, QPointF(0, 0));
  const QPointF bottomRight = mapFromWidget(widget, QPointF(widget->width(), widget->height()));
  return QRectF(topLeft, bottomRight);
}

void OverlayHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_content) _content->setGeometry(rect());
  // A snapshot: an entry may remove itself when the size changes.
  std::vector<OverlayEntryPtr> entries;
  entries.reserve(_entries.size());
  for (const auto& slot : _entries) {
    if (slot.entry->fillsHost() && slot.entry->widget()) slot.entry->widget()->setGeometry(rect());
    entries.push_back(slot.entry);
  }
  for (const auto& entry : entries) entry->markNeedsBuild();
}

void OverlayHost::forget(const OverlayEntry* entry) {
  std::erase_if(_entries, [entry](const Slot& s) { return s.entry.get() == entry; });
}

void OverlayHost::restack() {
  if (_content) _content->lower();
  for (const auto& slot : _entries) {
    if (QWidget* w = slot.entry->widget()) w->raise();
  }
}

}  // namespace qorvi::overlay
