#include "app/quote/fund/fund_cache.h"

#include "async/spawn.h"

namespace qorvi::quote {

FundCache::FundCache()
    : _cacher(std::make_shared<std::optional<cacher::Cacher<QString, FundModelPtr>>>()),
      _early(std::make_shared<QHash<QString, FundModelPtr>>()) {
  (void)FundModelAdapter::registerAdapter();  // a second engine finds it registered
  async::spawn([cacher = _cacher, early = _early]() -> QCoro::Task<> {
    QCoro::Task<cacher::CacherResult<cacher::Cacher<QString, FundModelPtr>>> opening =
        cacher::Cacher<QString, FundModelPtr>::getInstance(kBoxName, kCapacity);
    auto opened = co_await std::move(opening);
    if (!opened.ok()) co_return;  // memory only
    *cacher = std::move(opened).value();
    for (auto it = early->cbegin(); it != early->cend(); ++it) {
      if (!(*cacher)->get(it.key())) async::spawn((*cacher)->set(it.key(), it.value()));
    }
    early->clear();
  });
}

FundModelPtr FundCache::get(const QString& key) {
  if (auto held = _held.value(key).lock()) return held;
  FundModelPtr found;
  if (*_cacher) {
    found = (*_cacher)->get(key).value_or(nullptr);
  } else {
    found = _early->value(key);
  }
  if (found) _held.insert(key, found);
  return found;
}

void FundCache::set(const QString& key, const FundModelPtr& value) {
  if (_held.size() > 4 * kCapacity) {
    for (auto it = _held.begin(); it != _held.end();) it = it->expired() ? _held.erase(it) : std::next(it);
  }
  _held.insert(key, value);
  if (*_cacher) {
    async::spawn((*_cacher)->set(key, value));
  } else {
    _early->insert(key, value);
  }
}

FundModelPtr FundCacheManager::getFundModel(const QString& assetId, const FundModelPtr& fallback) {
  const QString key = assetId.toLower();
  if (FundModelPtr found = _fundModelCache.get(key)) return found;
  _fundModelCache.set(key, fallback);
  return fallback;
}

void FundCacheManager::setFundModel(const QString& assetId, const FundModelPtr& model) {
  _fundModelCache.set(assetId.toLower(), model);
}

bool FundCacheManager::hasFundModel(const QString& assetId) { return _fundModelCache.get(assetId.toLower()) != nullptr; }

}  // namespace qorvi::quote
