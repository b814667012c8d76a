// The fund models of one window: a memory LRU of 200 over the disk box
// "com.fund.cache.fund_model" (main window only; sub-windows keep memory
// only), opened without waiting. A model a screen still holds is handed out
// again after the LRU dropped it, so one fund never has two live objects.
#pragma once

#include "app/core/cacher/cacher.h"
#include "app/quote/fund/fund_model.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

namespace qorvi::quote {

class FundCache final {
public:
  inline static const QString kBoxName = QStringLiteral("com.fund.cache.fund_model");
  static constexpr int kCapacity = 200;

  FundCache();
  [[nodiscard]] FundModelPtr get(const QString& key);
  void set(const QString& key, const FundModelPtr& value);

private:
  std::shared_ptr<std::optional<cacher::Cacher<QString, FundModelPtr>>> _cacher;
  // Until the box is open (or for good when it cannot be), the memory level.
  std::shared_ptr<QHash<QString, FundModelPtr>> _early;
  QHash<QString, std::weak_ptr<FundModel>> _held;
};

class FundCacheManager final {
public:
  // Keys are asset ids in lower case. On a miss the fallback is stored and returned.
  FundModelPtr getFundModel(const QString& assetId, const FundModelPtr& fallback);
  void setFundModel(const QString& assetId, const FundModelPtr& model);
  [[nodiscard]] bool hasFundModel(const QString& assetId);

private:
  FundCache _fundModelCache;
};

}  // namespace qorvi::quote
