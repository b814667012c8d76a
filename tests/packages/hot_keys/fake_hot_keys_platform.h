// A native side in memory: records what it is asked, answers true or fails
// the ids it is told to, and can report presses.
#pragma once

#include "hot_keys/hot_keys_manager.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QStringList>
#include <stdexcept>
#include <optional>

namespace qorvi::hot_keys::test {

class FakeHotKeysPlatform final : public HotKeysPlatform {
public:
  QCoro::Task<HotKeysChannelResult> register_(HotKey hotKey) override {
    registered.push_back(hotKey.toJson());
    HotKeysChannelResult r;
    if (failing.contains(hotKey.id())) {
      r.error = host::ChannelError{QStringLiteral("grab_failed"), QStringLiteral("held by another program")};
    } else {
      r.value = true;
    }
    co_return r;
  }
  QCoro::Task<HotKeysChannelResult> unregister(QString id) override {
    unregistered << id;
    HotKeysChannelResult r;
    if (failing.contains(id)) {
      r.error = host::ChannelError{QStringLiteral("failed"), QStringLiteral("failed")};
    } else {
      r.value = true;
    }
    co_return r;
  }
  void press(const QString& id) { keyDown(id); }

  std::vector<Json> registered;
  QStringList unregistered;
  QSet<QString> failing;
};

// The channel error an operation failed with, if any (QCoro's waitFor does
// not carry exceptions out).
// Exceptions travel boxed: QCoro takes a bare exception_ptr result for a failure.
struct Caught {
  std::exception_ptr error;
  explicit operator bool() const { return error != nullptr; }
};

template <class T>
struct Outcome {
  std::optional<T> value;
  std::exception_ptr error;
};

template <class T>
QCoro::Task<Outcome<T>> catching(QCoro::Task<T> task) {
  try {
    co_return Outcome<T>{co_await std::move(task), nullptr};
  } catch (...) {
    co_return Outcome<T>{std::nullopt, std::current_exception()};
  }
}

inline QCoro::Task<Caught> catching(QCoro::Task<void> task) {
  try {
    co_await std::move(task);
  } catch (...) {
    co_return Caught{std::current_exception()};
  }
  co_return Caught{};
}

}  // namespace qorvi::hot_keys::test
