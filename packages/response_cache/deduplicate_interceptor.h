// The merging step: a request that takes part (see
// RequestOptionsHelper::deduplicate) and is identical (same key) to one under
// way is not sent; it waits inside the chain and gets a copy of that one's
// answer or failure, with its own options and the source "repeat".
//
// Requests, answers and failures are each handled one at a time in arrival
// order (a queue with a busy mark), so the handling of one never starts
// inside another's even when completing a handler resumes a waiting chain.
//
// A waiting request whose own caller cancels it leaves at once with that
// cancellation. When the request under way is cancelled by its caller, its
// twins are not failed with a cancellation they did not ask for: the first of
// them is sent and the others wait for it.
#pragma once

#include "response_cache/controllable_interceptor.h"

#include <QString>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qorvi::response_cache {

class DeduplicateInterceptor : public ControllableInterceptor {
public:
  // Keys with a request under way (for inspection).
  [[nodiscard]] std::size_t keysUnderWay() const noexcept { return _requesting.size(); }

protected:
  void onRequestWhenEnable(RequestOptions&& options, const RequestHandler& handler) override;
  void onResponseWhenEnable(Response&& response, const ResponseHandler& handler) override;
  void onErrorWhenEnable(HttpError&& error, const ErrorHandler& handler) override;

  // How a value is passed on; each completes the handler with next. A
  // subclass that returns without completing it has it completed for it.
  virtual void doDeduplicateRequest(RequestOptions& options, const RequestHandler& handler);
  virtual void doDeduplicateResponse(Response& response, const ResponseHandler& handler);
  virtual void doDeduplicateError(HttpError& error, const ErrorHandler& handler);

private:
  struct RequestData {
    QString key;
    RequestOptions options;
    RequestHandler handler;
    bool hold = false;
    int cancelCallback = 0;
  };
  using RequestDataPtr = std::shared_ptr<RequestData>;
  struct ResponseData {
    Response response;
    ResponseHandler handler;
  };
  struct ErrorData {
    HttpError error;
    ErrorHandler handler;
  };

  void processRequests();
  void processResponses();
  void processErrors();
  void handleRequest(const RequestDataPtr& data);
  void handleResponse(ResponseData& item);
  void handleError(ErrorData& item);
  void doRequest(RequestData& data);
  void doResponse(ResponseData& item);
  void doError(ErrorData& item);
  void watchCancel(const RequestDataPtr& data);
  static void unwatchCancel(RequestData& data);
  void leaveOnCancel(const RequestDataPtr& data);

  std::deque<RequestDataPtr> _requestQueue;
  std::deque<ResponseData> _responseQueue;
  std::deque<ErrorData> _errorQueue;
  bool _requestBusy = false;
  bool _responseBusy = false;
  bool _errorBusy = false;
  // Per key: the request sent first, then the waiting ones in arrival order.
  std::unordered_map<QString, std::vector<RequestDataPtr>> _requesting;
};

}  // namespace qorvi::response_cache
