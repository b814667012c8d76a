// The remembered splash variant: box "splash_box" of the cache database, with
// at most one entry, "splash_config_key", the variant's JSON object. Opened by
// the main window's start-up, which then pre-decodes the remembered image.
#pragma once

#include "app/providers/splash/splash_model.h"
#include "storage/box.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

namespace qorvi::storage {
class Store;
}

namespace qorvi::splash {

class SplashBox final {
public:
  static constexpr char kBoxName[] = "splash_box";
  static constexpr char kConfigKey[] = "splash_config_key";

  [[nodiscard]] static SplashBox& instance();

  // Opens the box in the cache database, then pre-decodes the remembered
  // image. A box that cannot be opened is logged: no splash this run.
  QCoro::Task<void> init();
  // Opens the box of `store` without pre-decoding (tests, benchmarks).
  bool open(const std::shared_ptr<storage::Store>& store);
  [[nodiscard]] bool isOpen() const { return _box.isOpen(); }
  // Lets go of the box (tests).
  void close();

  // The stored record read leniently; nothing when absent, unreadable or the
  // box is not open.
  [[nodiscard]] std::optional<SplashModel> splashModel() const;
  // Nothing deletes the entry. False when the write failed.
  bool setSplashModel(const std::optional<SplashModel>& model);

  SplashBox(const SplashBox&) = delete;
  SplashBox& operator=(const SplashBox&) = delete;

private:
  SplashBox() = default;
  storage::Box _box;
};

}  // namespace qorvi::splash
