#include "ccview/cc_link_manager.h"

#include "ccview/cc_layout.h"
#include "ccview/cc_view_container.h"

#include <algorithm>

namespace qorvi::ccview {

namespace {

std::size_t slotOf(CCLinkEventType type) { return type == CCLinkEventType::stockPrice ? 1 : 0; }

}  // namespace

CCLinkRemover CCLinkManager::addLinkListener(int group, CCLinkListener& listener) {
  if (group < 1) return {};
  Group& g = _groups[group];
  Entry entry;
  entry.listener = &listener;
  entry.lifetime = listener.linkLifetime();
  entry.guarded = entry.lifetime != nullptr;
  entry.serial = _nextSerial++;
  g.listeners.push_back(entry);
  const std::uint64_t serial = entry.serial;
  // Replay: copied first, a listener may change the group while it receives.
  const auto last = g.last;
  for (CCLinkEventType type : listener.listenTypes()) {
    const auto& event = last[slotOf(type)];
    if (event && stillListening(group, serial)) listener.onEvent(*event);
  }
  return [this, group, l = &listener] { removeLinkListener(group, *l); };
}

void CCLinkManager::removeAt(std::map<int, Group>::iterator group, std::vector<Entry>::iterator entry) {
  group->second.listeners.erase(entry);
  if (group->second.listeners.empty()) group->second.last = {};
}

void CCLinkManager::removeLinkListener(int group, const CCLinkListener& listener) {
  if (group < 1) return;
  const auto g = _groups.find(group);
  if (g == _groups.end()) return;
  auto& list = g->second.listeners;
  const auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.listener == &listener; });
  if (it != list.end()) removeAt(g, it);
}

void CCLinkManager::forget(const CCLinkListener& listener) {
  for (auto g = _groups.begin(); g != _groups.end(); ++g) {
    auto& list = g->second.listeners;
    for (auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.listener == &listener; });
         it != list.end();
         it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.listener == &listener; })) {
      removeAt(g, it);
    }
  }
}

void CCLinkManager::initPublish(int group, const CCLinkPublisher& publisher) {
  for (CCLinkEventType type : publisher.publishTypes()) {
    if (lastEvent(group, type)) continue;
    if (auto event = publisher.currentEvent(type)) publish(group, event);
  }
}

bool CCLinkManager::stillListening(int group, std::uint64_t serial) const {
  const auto g = _groups.find(group);
  if (g == _groups.end()) return false;
  const auto& list = g->second.listeners;
  const auto it = std::find_if(list.begin(), list.end(), [serial](const Entry& e) { return e.serial == serial; });
  return it != list.end() && it->alive();
}

void CCLinkManager::publish(int group, const std::shared_ptr<const CCLinkEvent>& event) {
  if (group < 1 || !event) return;
  const CCLinkEventType type = event->type();
  const auto g = _groups.find(group);
  if (g != _groups.end()) {
    const std::vector<Entry> listeners = g->second.listeners;
    for (const Entry& e : listeners) {
      if (!stillListening(group, e.serial)) continue;
      if (e.listener->listenTypes().contains(type)) e.listener->onEvent(*event);
    }
  }
  Group& target = _groups[group];
  if (type == CCLinkEventType::symbol) target.last[slotOf(CCLinkEventType::stockPrice)].reset();
  target.last[slotOf(type)] = event;
}

std::size_t CCLinkManager::listenerCount(int group) const {
  const auto g = _groups.find(group);
  if (g == _groups.end()) return 0;
  return std::size_t(std::count_if(g->second.listeners.begin(), g->second.listeners.end(),
                                   [](const Entry& e) { return e.alive(); }));
}

std::shared_ptr<const CCLinkEvent> CCLinkManager::lastEvent(int group, CCLinkEventType type) const {
  const auto g = _groups.find(group);
  return g == _groups.end() ? nullptr : g->second.last[slotOf(type)];
}

CCLinkManager* CCLinkManager::of(const QWidget* context) {
  CCLayout* canvas = CCLayout::of(context);
  return canvas ? &canvas->linkManager() : nullptr;
}

void CCLinkManager::publishEvent(const QWidget* context, const std::shared_ptr<const CCLinkEvent>& event) {
  if (CCLinker* frame = CCLinker::of(context)) frame->publish(context, event);
}

void CCLinkManager::updateGroup(const QWidget* context, int old, int next) {
  removeListener(context, old);
  addListener(context, next);
}

void CCLinkManager::addListener(const QWidget* context, int group) {
  CCLinker* frame = CCLinker::of(context);
  CCLinkManager* hub = of(context);
  if (!frame || !hub) return;
  hub->initPublish(group, *frame);
  (void)hub->addLinkListener(group, *frame);
}

void CCLinkManager::removeListener(const QWidget* context, int group) {
  CCLinker* frame = CCLinker::of(context);
  CCLinkManager* hub = of(context);
  if (frame && hub) hub->removeLinkListener(group, *frame);
}

CCLinker* CCLinker::of(const QWidget* context) { return CCViewContainer::of(context); }

void CCLinker::register_(const QWidget* context, int group) {
  initPublish(context, group);
  addListener(context, group);
}

void CCLinker::initPublish(const QWidget* context, int group) {
  if (CCLinkManager* hub = CCLinkManager::of(context)) hub->initPublish(group, *this);
}

void CCLinker::addListener(const QWidget* context, int group) {
  CCLinkManager* hub = CCLinkManager::of(context);
  linkRemover = hub ? hub->addLinkListener(group, *this) : CCLinkRemover();
}

void CCLinker::publish(const QWidget* context, const std::shared_ptr<const CCLinkEvent>& event) {
  if (!event || !publishTypes().contains(event->type())) return;
  if (CCLinkManager* hub = CCLinkManager::of(context)) hub->publish(linkGroup(), event);
}

void CCLinker::disposeListener() {
  if (auto remover = std::move(linkRemover)) remover();
}

}  // namespace qorvi::ccview
