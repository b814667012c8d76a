// Where a window finds the signed-in user's saved hot keys: the text under
// "hotKeys" in the user's cache. The main window reads and writes the cache
// itself; a sub-window reads it through the main window. The per-user cache
// implements this; BoxHotKeyUserCache keeps it in a storage box meanwhile.
#pragma once

#include "storage/box.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace qorvi::core {

inline constexpr auto kHotKeysCacheKey = "hotKeys";

class HotKeyUserCache {
public:
  virtual ~HotKeyUserCache() = default;
  // Whether a user is signed in (saving is for a user's session only).
  [[nodiscard]] virtual bool hasSession() const = 0;
  // The stored text; none when nothing is stored. May fail by throwing.
  [[nodiscard]] virtual QCoro::Task<std::optional<QString>> readHotKeys() = 0;
  // Stores the text; failures are the cache's own business.
  virtual void writeHotKeys(const QString& text) = 0;
};

// The text in a user's box of the store (one box per user, opened at sign-in
// and closed at sign-out, so an open box is a session).
class BoxHotKeyUserCache final : public HotKeyUserCache {
public:
  explicit BoxHotKeyUserCache(storage::Box userBox) : _box(std::move(userBox)) {}

  [[nodiscard]] bool hasSession() const override { return _box.isOpen(); }
  [[nodiscard]] QCoro::Task<std::optional<QString>> readHotKeys() override;
  void writeHotKeys(const QString& text) override;

private:
  storage::Box _box;
};

}  // namespace qorvi::core
