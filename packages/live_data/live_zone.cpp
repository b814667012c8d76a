#include "live_data/live_zone.h"

namespace qorvi::live_data {

namespace {
thread_local bool t_inLiveScope = false;
thread_local LiveDataManager* t_manager = nullptr;
}  // namespace

bool inLiveScope() { return t_inLiveScope; }

LiveDataManager* liveDataManager4ThisVM() { return t_manager; }

InLiveScope::InLiveScope() : _previous(t_inLiveScope) { t_inLiveScope = true; }

InLiveScope::~InLiveScope() { t_inLiveScope = _previous; }

WithLiveDataManager::WithLiveDataManager(LiveDataManager* manager) : _previous(t_manager) { t_manager = manager; }

WithLiveDataManager::~WithLiveDataManager() { t_manager = _previous; }

}  // namespace qorvi::live_data
