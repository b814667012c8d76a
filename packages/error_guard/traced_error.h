// An exception that remembers where it was thrown: the guard reports that stack
// instead of the one at the catch site.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace qorvi {

namespace detail {
struct CapturedStack;
std::shared_ptr<const CapturedStack> captureStack(int skip);
}  // namespace detail

class TracedError : public std::runtime_error {
public:
  explicit TracedError(const std::string& what);
  [[nodiscard]] const std::shared_ptr<const detail::CapturedStack>& stack() const noexcept { return _stack; }

private:
  std::shared_ptr<const detail::CapturedStack> _stack;
};

}  // namespace qorvi
