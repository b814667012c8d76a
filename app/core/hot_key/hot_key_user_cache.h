// Where a window finds the signed-in user's saved hot keys: the text under
// "hotKeys" in the user's cache. The main window reads and writes the cache
// itself (the per-user cache implements this; BoxHotKeyUserCache keeps it in a
// storage box); a sub-window goes through the main window
// (SubWindowHotKeyUserCache).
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

// The main window's user cache as a sub-window reaches it: the window methods
// "getValueFromUserCache" and "setUserCacheString" of the group "main".
class SubWindowHotKeyUserCache final : public HotKeyUserCache {
public:
  // A sub-window never saves its registry (the main window's is the one kept),
  // so it claims no session of its own.
  [[nodiscard]] bool hasSession() const override { return false; }
  // None when the main window holds no text; a failed call throws.
  [[nodiscard]] QCoro::Task<std::optional<QString>> readHotKeys() override;
  // Sent, not awaited; a failure is logged.
  void writeHotKeys(const QString& text) override;
};

}  // namespace qorvi::core
