#include "app/widgets/stack/slot.h"

#include "app_core/log/qorv_log.h"

#include <QTimer>
#include <QVBoxLayout>

namespace qorvi::ui {

namespace {

void fill(QWidget* host, QWidget* child) {
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
}

}  // namespace

SlotScope::SlotScope(QWidget* child, QString name, QWidget* parent)
    : QWidget(parent), _child(child), _name(std::move(name)) {
  fill(this, child);
  if (child) child->setVisible(false);  // built, hidden until a slot counts
}

SlotScope* SlotScope::of(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* scope = qobject_cast<SlotScope*>(const_cast<QWidget*>(w))) return scope;
  }
  return nullptr;
}

QString SlotScope::describe() const {
  return QStringLiteral("SlotScopeState#%1 [%2] slotCount: %3")
      .arg(quintptr(this) & 0xFFFFF, 5, 16, QLatin1Char('0'))
      .arg(_name)
      .arg(_slotCount);
}

void SlotScope::add(int delta) {
  _slotCount += delta;
  app_core::QORVLog::debug(describe());
  if (_child) _child->setVisible(_slotCount >= 1);
  Q_EMIT slotCountChanged(_slotCount);
}

Slot::Slot(QWidget* child, bool enable, QWidget* parent) : QWidget(parent), _child(child), _enable(enable) {
  fill(this, child);
  if (enable) schedule();
}

Slot::~Slot() {
  // A pending change dies with the slot; a raised count is given back.
  if (QPointer<SlotScope> scope = _raised) {
    QTimer::singleShot(0, scope, [scope] {
      if (scope) scope->add(-1);
    });
  }
}

void Slot::setEnable(bool enable) {
  if (enable == _enable) return;
  _enable = enable;
  schedule();
}

void Slot::schedule() {
  if (_pending) return;
  _pending = true;
  QTimer::singleShot(0, this, [this] { apply(); });
}

void Slot::apply() {
  _pending = false;
  if (_enable && !_raised) {
    SlotScope* scope = SlotScope::of(parentWidget());
    if (!scope) return;
    _raised = scope;
    scope->add(1);
  } else if (!_enable && _raised) {
    SlotScope* scope = _raised;
    _raised.clear();
    scope->add(-1);
  }
}

}  // namespace qorvi::ui
