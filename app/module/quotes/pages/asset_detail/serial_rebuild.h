// A rebuild that may be asked for again while it runs (the order panel
// publishes its side while it is being made): the inner ask runs once the
// running rebuild has ended, never inside it.
#pragma once

#include <functional>

namespace qorvi::module::quotes {

class SerialRebuild final {
public:
  explicit SerialRebuild(std::function<void()> body) : _body(std::move(body)) {}

  void run() {
    if (_running) {
      _pending = true;
      return;
    }
    do {
      _pending = false;
      _running = true;
      struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
      } clear{_running};  // even when the body throws
      _body();
    } while (_pending);
  }
  [[nodiscard]] bool running() const { return _running; }

private:
  std::function<void()> _body;
  bool _running = false;
  bool _pending = false;
};

}  // namespace qorvi::module::quotes
