// Internals shared by the guard's translation units.
#pragma once

#include "error_guard/error_report.h"

#include <exception>
#include <memory>

namespace qorvi::detail {

struct CapturedStack;
std::shared_ptr<const CapturedStack> captureStack(int skip);

// Type name (demangled), message and the thrower's stack when it kept one.
struct ExceptionFacts {
  QString typeName;
  QString message;
  std::shared_ptr<const CapturedStack> thrownStack;
};
ExceptionFacts describe(const std::exception_ptr& error);

// The stack recorded when this exception was thrown, if it was thrown by code
// the throw hook covers and is still among the recent ones.
std::shared_ptr<const CapturedStack> thrownStack(const std::exception_ptr& error);

}  // namespace qorvi::detail
