// The steps of the cache chain and their handlers. A step is called with a
// value and a handler and completes the handler once, at once or later (the
// merging step keeps a request's handler open until its twin is answered).
// The chain awaits each handler. Completing a handler twice throws.
#pragma once

#include "app_core/request/http_types.h"

#include <coroutine>
#include <memory>
#include <optional>
#include <variant>

namespace qorvi::response_cache {

using app_core::request::HttpError;
using app_core::request::RequestOptions;
using app_core::request::Response;

inline constexpr char kHandlerCalledTwice[] =
    "The `handler` has already been called, make sure each handler gets called only once.";

enum class ResultType { next, resolve, reject };

// How a handler completed: `next` carries request options (a request handler)
// or the value passed on; `resolve` a response; `reject` a failure.
struct InterceptorState {
  ResultType type = ResultType::next;
  std::variant<RequestOptions, Response, HttpError> value;
};

namespace detail {

struct HandlerState {
  std::optional<InterceptorState> result;
  bool completed = false;
  std::coroutine_handle<> waiter;
};

}  // namespace detail

class StepHandler {
public:
  [[nodiscard]] bool isCompleted() const noexcept { return _state->completed; }
  // How it completed, until an awaiter takes it.
  [[nodiscard]] const std::optional<InterceptorState>& result() const noexcept { return _state->result; }

  // Awaits the completion; the one awaiter takes the state.
  [[nodiscard]] auto operator co_await() const noexcept {
    struct Awaiter {
      std::shared_ptr<detail::HandlerState> state;
      bool suspended = false;
      explicit Awaiter(std::shared_ptr<detail::HandlerState> s) : state(std::move(s)) {}
      Awaiter(const Awaiter&) = delete;
      Awaiter& operator=(const Awaiter&) = delete;
      ~Awaiter() {
        // A chain torn down while waiting must not be resumed later.
        if (suspended && state->waiter) {
          state->waiter = {};
        }
      }
      bool await_ready() const noexcept { return state->completed; }
      void await_suspend(std::coroutine_handle<> h) noexcept {
        suspended = true;
        state->waiter = h;
      }
      InterceptorState await_resume() {
        suspended = false;
        return std::move(*state->result);
      }
    };
    return Awaiter(_state);
  }

protected:
  StepHandler() : _state(std::make_shared<detail::HandlerState>()) {}
  // Throws std::logic_error(kHandlerCalledTwice) when already completed. A
  // waiting chain resumes inside this call.
  void complete(InterceptorState state) const;

private:
  std::shared_ptr<detail::HandlerState> _state;
};

class RequestHandler final : public StepHandler {
public:
  RequestHandler() = default;
  void next(RequestOptions options) const { complete({ResultType::next, std::move(options)}); }
  void resolve(Response response) const { complete({ResultType::resolve, std::move(response)}); }
  void reject(HttpError error) const { complete({ResultType::reject, std::move(error)}); }
};

class ResponseHandler final : public StepHandler {
public:
  ResponseHandler() = default;
  void next(Response response) const { complete({ResultType::next, std::move(response)}); }
  void reject(HttpError error) const { complete({ResultType::reject, std::move(error)}); }
};

class ErrorHandler final : public StepHandler {
public:
  ErrorHandler() = default;
  // Passes the failure on (the handler completes as failed).
  void next(HttpError error) const { complete({ResultType::reject, std::move(error)}); }
  void resolve(Response response) const { complete({ResultType::resolve, std::move(response)}); }
};

// One step of the chain. A disabled step passes every value on unchanged.
class ControllableInterceptor {
public:
  ControllableInterceptor() = default;
  ControllableInterceptor(const ControllableInterceptor&) = delete;
  ControllableInterceptor& operator=(const ControllableInterceptor&) = delete;
  virtual ~ControllableInterceptor() = default;

  [[nodiscard]] bool enabled() const noexcept { return _enabled; }
  void setEnabled(bool enabled) noexcept { _enabled = enabled; }

  // Each takes the value by rvalue reference: a step moves it on when it
  // completes the handler, and the caller still has it when a step raises
  // before that.
  void onRequest(RequestOptions&& options, const RequestHandler& handler);
  void onResponse(Response&& response, const ResponseHandler& handler);
  void onError(HttpError&& error, const ErrorHandler& handler);

protected:
  virtual void onRequestWhenEnable(RequestOptions&& options, const RequestHandler& handler);
  virtual void onResponseWhenEnable(Response&& response, const ResponseHandler& handler);
  virtual void onErrorWhenEnable(HttpError&& error, const ErrorHandler& handler);

private:
  bool _enabled = true;
};

}  // namespace qorvi::response_cache
