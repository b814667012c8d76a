#include "app/core/message_manager/topic_selector.h"

#include "frame/first_frame.h"

namespace qorvi::core {

TopicSelectorCore::TopicSelectorCore(QString topic, bool subscribe, QWidget* parent)
    : QWidget(parent), _topic(std::move(topic)), _subscribe(subscribe), _layout(new QVBoxLayout(this)) {
  _layout->setContentsMargins(0, 0, 0, 0);
  _layout->setSpacing(0);
  QPointer<TopicSelectorCore> self(this);
  frame::afterFirstFrame(this, [self] {
    if (self) {
      self->onFirstFrame();
    }
  });
}

TopicSelectorCore::~TopicSelectorCore() {
  if (_provider) {
    _provider->removeCustomer(this);
  }
}

void TopicSelectorCore::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!_built) {
    _built = true;
    buildFirst();
  }
}

void TopicSelectorCore::onFirstFrame() {
  TopicProviderBase* p = findProvider();
  if (!p) {
    return;
  }
  _provider = p;
  _fullTopic = p->getTopic(_topic);
  if (_subscribe) {
    p->addCustomer(this);
  }
  QObject::connect(p, &state::ChangeNotifier::changed, this, [this] { reselect(); });
}

void TopicSelectorCore::setTopic(const QString& topic) {
  if (topic == _topic) {
    return;
  }
  _topic = topic;
  if (!_provider) {
    return;
  }
  _provider->removeCustomer(this);
  _fullTopic = _provider->getTopic(_topic);
  if (_subscribe) {
    _provider->addCustomer(this);
  }
  reselect();
}

void TopicSelectorCore::setContent(QWidget* content) {
  if (_content) {
    _layout->removeWidget(_content);
    _content->deleteLater();
  }
  _content = content;
  if (content) {
    _layout->addWidget(content);
  }
}

}  // namespace qorvi::core
