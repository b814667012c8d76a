#include "app/module/utils/webview/value_keep_container.h"

#include <QVBoxLayout>

namespace qorvi::webview {

ValueKeepContainer::ValueKeepContainer(QString value, PlaceholderBuilder placeholder, Builder builder, QWidget* parent)
    : QWidget(parent), _value(std::move(value)), _placeholder(std::move(placeholder)), _builder(std::move(builder)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _kept = _value;
  rebuild();
}

void ValueKeepContainer::setValue(const QString& value) {
  const bool changed = value != _value;
  _value = value;
  if (!changed || value.isEmpty() || value == _kept) return;
  _kept = value;
  rebuild();
}

void ValueKeepContainer::rebuild() {
  delete _content.data();
  QWidget* next = nullptr;
  if (_kept.isEmpty()) {
    if (_placeholder) next = _placeholder(this);
  } else if (_builder) {
    next = _builder(this, _kept);
  }
  _content = next;
  if (next) layout()->addWidget(next);
}

}  // namespace qorvi::webview
