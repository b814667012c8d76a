#include "app/widgets/overlay/overlay_entry.h"

#include "app/widgets/overlay/overlay_host.h"

#include <QWidget>

namespace qorvi::overlay {

OverlayEntryPtr OverlayEntry::create(Builder builder, bool fillsHost) {
  return OverlayEntryPtr(new OverlayEntry(std::move(builder), fillsHost));
}

OverlayEntry::OverlayEntry(Builder builder, bool fillsHost) : _builder(std::move(builder)), _fillsHost(fillsHost) {}

OverlayEntry::~OverlayEntry() {
  if (_widget) {
    _widget->hide();
    _widget->deleteLater();
  }
}

bool OverlayEntry::mounted() const { return _widget != nullptr && _host != nullptr; }

OverlayHost* OverlayEntry::host() const { return _host.data(); }

void OverlayEntry::mount(OverlayHost& host, QWidget* parent) {
  _host = &host;
  _widget = _builder ? _builder(*this, parent) : nullptr;
  if (!_widget) {
    _host = nullptr;
    return;
  }
  // The host may go first (its window closed): the entry is then unmounted.
  connect(_widget, &QObject::destroyed, this, [this] {
    const OverlayEntryPtr self = shared_from_this();  // the host may hold the last reference
    if (_host) _host->forget(this);
    _host = nullptr;
  });
}

void OverlayEntry::remove() {
  if (!mounted()) return;
  const OverlayEntryPtr self = shared_from_this();  // the host may hold the last reference
  QPointer<OverlayHost> host = _host;
  QPointer<QWidget> widget = _widget;
  _host = nullptr;
  _widget = nullptr;
  if (host) host->forget(this);
  if (widget) {
    widget->disconnect(this);
    widget->hide();
    widget->deleteLater();
  }
  Q_EMIT removed();
}

void OverlayEntry::markNeedsBuild() {
  if (mounted()) Q_EMIT needsBuild();
}

}  // namespace qorvi::overlay
