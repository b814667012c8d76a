// One counter per kind of fetch: each reload, sort, filter, page or symbol
// change takes a new ticket, and an answer is applied only if its ticket is
// still current. A ticket stays safe to test after its Generation is gone
// (then it is never current), so it also covers "the owner closed".
#pragma once

#include <cstdint>
#include <memory>

namespace qorvi::async {

class Generation final {
  struct State {
    std::uint64_t current = 0;
    bool alive = true;
  };

public:
  class Ticket final {
  public:
    Ticket() = default;
    [[nodiscard]] bool isCurrent() const noexcept { return _state && _state->alive && _state->current == _value; }
    [[nodiscard]] std::uint64_t value() const noexcept { return _value; }

  private:
    friend class Generation;
    Ticket(std::shared_ptr<const State> state, std::uint64_t value) : _state(std::move(state)), _value(value) {}
    std::shared_ptr<const State> _state;
    std::uint64_t _value = 0;
  };

  Generation() = default;
  ~Generation() { _state->alive = false; }
  Generation(const Generation&) = delete;
  Generation& operator=(const Generation&) = delete;

  // Supersedes every ticket handed out before.
  [[nodiscard]] Ticket next() {
    ++_state->current;
    return Ticket(_state, _state->current);
  }
  [[nodiscard]] bool isCurrent(const Ticket& ticket) const noexcept {
    return ticket._state == _state && ticket.isCurrent();
  }
  // Drops every answer in flight without starting a new fetch.
  void invalidate() noexcept { ++_state->current; }
  [[nodiscard]] std::uint64_t current() const noexcept { return _state->current; }

private:
  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace qorvi::async
