// Checking, after a co_await, that the object a coroutine works for still
// exists. Take an Alive before the first suspension and test it after each:
//
//   auto alive = async::guard(this);           // a QObject, or _token.watch()
//   auto rows = co_await api.fetch();
//   if (!alive) co_return;                     // the page closed meanwhile
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

namespace qorvi::async {

class Alive final {
public:
  Alive() = default;
  explicit Alive(const QObject* owner) : _object(owner), _usesObject(true) {}
  explicit Alive(std::shared_ptr<const bool> flag) : _flag(std::move(flag)) {}

  [[nodiscard]] bool isAlive() const noexcept {
    return _usesObject ? !_object.isNull() : (_flag && *_flag);
  }
  explicit operator bool() const noexcept { return isAlive(); }

private:
  QPointer<const QObject> _object;
  std::shared_ptr<const bool> _flag;
  bool _usesObject = false;
};

// For owners that are not QObjects: hold one as a member; it ends every
// watcher when the owner is destroyed (or when cancel() is called).
class LifetimeToken final {
public:
  LifetimeToken() = default;
  ~LifetimeToken() { *_flag = false; }
  LifetimeToken(const LifetimeToken&) = delete;
  LifetimeToken& operator=(const LifetimeToken&) = delete;

  [[nodiscard]] Alive watch() const { return Alive(std::shared_ptr<const bool>(_flag)); }
  // Ends the current watchers; later watch() calls start a new lifetime.
  void cancel() {
    *_flag = false;
    _flag = std::make_shared<bool>(true);
  }

private:
  std::shared_ptr<bool> _flag = std::make_shared<bool>(true);
};

[[nodiscard]] inline Alive guard(const QObject* owner) { return Alive(owner); }
[[nodiscard]] inline Alive guard(const LifetimeToken& token) { return token.watch(); }

}  // namespace qorvi::async
