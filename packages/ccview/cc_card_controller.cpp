#include "ccview/cc_card_controller.h"

#include "ccview/cc_card_manager.h"
#include "ccview/cc_layout.h"

#include <algorithm>

namespace qorvi::ccview {

CCCardController::CCCardController(std::vector<CCCardConfig> configs, CCLayoutConfig layout)
    : CCCardController(std::move(configs), layout, CCCardManager::shared()) {}

CCCardController::CCCardController(std::vector<CCCardConfig> configs, CCLayoutConfig layout,
                                   const CCCardManager& registry)
    : _registry(registry), _layout(layout) {
  fill(std::move(configs));
  refreshMaxZIndex();
}

CCCardController::~CCCardController() = default;

bool CCCardController::canShow(const CCCardConfig& config) const {
  return _registry.canBuild(config.type) && !config.dataAs<CCRawCardData>();
}

void CCCardController::store(const CCCardConfig& config) {
  if (const auto it = _index.constFind(config.id); it != _index.constEnd()) {
    _configs[std::size_t(*it)] = config;
    _shown[std::size_t(*it)] = canShow(config);
    return;
  }
  _index.insert(config.id, int(_configs.size()));
  _configs.push_back(config);
  _shown.push_back(canShow(config));
}

void CCCardController::fill(std::vector<CCCardConfig> configs) {
  _configs.clear();
  _shown.clear();
  _index.clear();
  _configs.reserve(configs.size());
  for (CCCardConfig& config : configs) store(config);
}

const CCCardConfig* CCCardController::find(const QString& id) const {
  const auto it = _index.constFind(id);
  return it == _index.constEnd() ? nullptr : &_configs[std::size_t(*it)];
}

bool CCCardController::isShown(const QString& id) const {
  const auto it = _index.constFind(id);
  return it != _index.constEnd() && _shown[std::size_t(*it)];
}

void CCCardController::refreshMaxZIndex() {
  bool any = false;
  int top = -1;
  for (std::size_t i = 0; i < _configs.size(); ++i) {
    if (!_shown[i]) continue;
    any = true;
    top = std::max(top, _configs[i].zIndex);
  }
  _maxZIndex = any ? top : 0;
}

void CCCardController::rebuildCanvas() {
  if (_canvas) _canvas->updateChildren();
}

void CCCardController::notifyListeners() {
  // A copy: a listener that drops its subscription must not upset the walk.
  const Listeners listeners = *_listeners;
  for (const auto& [serial, listener] : listeners) {
    if (listener) listener(_configs, _layout);
  }
}

void CCCardController::updateConfigs(std::vector<CCCardConfig> configs, CCLayoutConfig layout) {
  fill(std::move(configs));
  refreshMaxZIndex();
  rebuildCanvas();
  _layout = layout;
}

bool CCCardController::add(CCCardConfig config) {
  if (checkIsLocked()) return false;
  store(config);
  refreshMaxZIndex();
  rebuildCanvas();
  return true;
}

bool CCCardController::remove(const QString& id) {
  if (checkIsLocked()) return false;
  const auto it = _index.constFind(id);
  if (it == _index.constEnd()) return false;
  const auto at = std::size_t(*it);
  _configs.erase(_configs.begin() + qsizetype(at));
  _shown.erase(_shown.begin() + qsizetype(at));
  _index.clear();
  for (std::size_t i = 0; i < _configs.size(); ++i) _index.insert(_configs[i].id, int(i));
  refreshMaxZIndex();
  rebuildCanvas();
  return true;
}

bool CCCardController::checkIsLocked() {
  if (!_layout.isLocked) return false;
  streams::PublishSubject<CCViewEvent>& events = eventPublishSubject();
  if (!events.isClosed()) events.add(LockedEvent());
  return true;
}

void CCCardController::onConfigChange(const CCCardConfig& config, bool rebuild, bool refreshZIndex) {
  store(config);
  if (refreshZIndex) refreshMaxZIndex();
  notifyListeners();
  if (rebuild) rebuildCanvas();
}

void CCCardController::onLayoutConfigChange(const CCLayoutConfig& layout) {
  _layout = layout;
  notifyListeners();
}

void CCCardController::loseFocusAnyone() {
  _maxZIndex = nextZIndex(_maxZIndex);
  rebuildCanvas();
}

std::optional<QPointF> CCCardController::inMagnet(const QString& id, CCMagnetMatchType match, const QRectF& moving,
                                                  const QRectF& canvas) const {
  if (auto shift = CCRect::inMagnet(canvas, match, moving)) return shift;
  for (std::size_t i = 0; i < _configs.size(); ++i) {
    const CCCardConfig& other = _configs[i];
    if (!_shown[i] || other.id == id) continue;
    if (auto shift = CCRect::inMagnet(other.rect(), match, moving)) return shift;
  }
  return std::nullopt;
}

QString CCCardController::freeId(const QString& id) const {
  if (!_index.contains(id)) return id;
  for (int n = 1;; ++n) {
    QString candidate = id + QLatin1Char('_') + QString::number(n);
    if (!_index.contains(candidate)) return candidate;
  }
}

std::optional<CCCardConfig> CCCardController::newCardConfig(const QString& type, double x, double y) const {
  const CCCardInfo::DefaultConfigBuilder builder = _registry.findDefaultConfig(type);
  if (!builder) return std::nullopt;
  CCCardConfig config = builder(x, y, nextZIndex(_maxZIndex));
  config.id = freeId(config.id);
  return config;
}

streams::Subscription CCCardController::addConfigListener(ConfigListener listener) {
  const std::uint64_t serial = _nextListener++;
  _listeners->emplace_back(serial, std::move(listener));
  std::weak_ptr<Listeners> table = _listeners;
  return streams::Subscription::fromCallback([table, serial] {
    if (const auto alive = table.lock()) {
      std::erase_if(*alive, [serial](const auto& l) { return l.first == serial; });
    }
  });
}

streams::PublishSubject<CCViewEvent>& CCCardController::eventPublishSubject() {
  if (!_events) _events = std::make_unique<streams::PublishSubject<CCViewEvent>>();
  return *_events;
}

streams::Subscription CCCardController::addEventListener(std::function<void(const CCViewEvent&)> listener) {
  return eventPublishSubject().stream().listen(std::move(listener));
}

void CCCardController::dispose() {
  if (_events) _events->close();
  _listeners->clear();
  _canvas.clear();
}

void CCCardController::attach(CCLayout* canvas) { _canvas = canvas; }

void CCCardController::detach(const CCLayout* canvas) {
  if (_canvas == canvas) _canvas.clear();
}

}  // namespace qorvi::ccview
