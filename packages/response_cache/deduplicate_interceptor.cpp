#include "response_cache/deduplicate_interceptor.h"

#include "response_cache/request_options_helper.h"

#include <algorithm>
#include <exception>

namespace qorvi::response_cache {

namespace {

using app_core::request::Delivery;
using app_core::request::HttpErrorKind;

// Holds a queue's busy mark for one working-off; a step that raises still
// leaves the queue workable.
class Busy final {
public:
  explicit Busy(bool& mark) : _mark(mark) { _mark = true; }
  ~Busy() { _mark = false; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

private:
  bool& _mark;
};

// Works a queue off entry by entry; what one entry raises is raised again
// once the queue is empty, so the entries after it are not stranded.
template <class Queue, class Handle>
void workOff(Queue& queue, bool& busy, Handle handle) {
  if (busy) {
    return;
  }
  std::exception_ptr raised;
  {
    Busy mark(busy);
    while (!queue.empty()) {
      auto item = std::move(queue.front());
      queue.pop_front();
      try {
        handle(item);
      } catch (...) {
        if (!raised) {
          raised = std::current_exception();
        }
      }
    }
  }
  if (raised) {
    std::rethrow_exception(raised);
  }
}

HttpError failureFor(const HttpError& error, RequestOptions options) {
  HttpError copy;
  copy.kind = error.kind;
  copy.delivery = error.delivery;
  copy.message = error.message;
  if (error.response) {
    copy.response = responseCopy(*error.response, options);
  }
  copy.requestOptions = std::move(options);
  return copy;
}

}  // namespace

void DeduplicateInterceptor::onRequestWhenEnable(RequestOptions&& options, const RequestHandler& handler) {
  const std::optional<QString>& key = RequestOptionsHelper::key(options);
  if (!key) {
    handler.next(std::move(options));
    return;
  }
  auto data = std::make_shared<RequestData>();
  data->key = *key;
  data->options = std::move(options);
  data->handler = handler;
  _requestQueue.push_back(std::move(data));
  processRequests();
}

void DeduplicateInterceptor::onResponseWhenEnable(Response&& response, const ResponseHandler& handler) {
  if (!RequestOptionsHelper::key(response.requestOptions)) {
    handler.next(std::move(response));
    return;
  }
  _responseQueue.push_back({std::move(response), handler});
  processResponses();
}

void DeduplicateInterceptor::onErrorWhenEnable(HttpError&& error, const ErrorHandler& handler) {
  if (!RequestOptionsHelper::key(error.requestOptions)) {
    handler.next(std::move(error));
    return;
  }
  _errorQueue.push_back({std::move(error), handler});
  processErrors();
}

void DeduplicateInterceptor::doDeduplicateRequest(RequestOptions& options, const RequestHandler& handler) {
  handler.next(std::move(options));
}

void DeduplicateInterceptor::doDeduplicateResponse(Response& response, const ResponseHandler& handler) {
  handler.next(std::move(response));
}

void DeduplicateInterceptor::doDeduplicateError(HttpError& error, const ErrorHandler& handler) {
  handler.next(std::move(error));
}

void DeduplicateInterceptor::processRequests() {
  workOff(_requestQueue, _requestBusy, [this](const RequestDataPtr& data) { handleRequest(data); });
}

void DeduplicateInterceptor::processResponses() {
  workOff(_responseQueue, _responseBusy, [this](ResponseData& item) { handleResponse(item); });
}

void DeduplicateInterceptor::processErrors() {
  workOff(_errorQueue, _errorBusy, [this](ErrorData& item) { handleError(item); });
}

void DeduplicateInterceptor::handleRequest(const RequestDataPtr& data) {
  if (!RequestOptionsHelper::deduplicate(data->options)) {
    doRequest(*data);
    return;
  }
  std::vector<RequestDataPtr>& underWay = _requesting[data->key];
  underWay.push_back(data);
  if (underWay.size() > 1) {
    // An identical request is under way: nothing is sent for this one.
    data->hold = true;
    watchCancel(data);
    return;
  }
  data->hold = false;
  doRequest(*data);
}

void DeduplicateInterceptor::handleResponse(ResponseData& item) {
  if (!RequestOptionsHelper::deduplicate(item.response.requestOptions)) {
    doResponse(item);
    return;
  }
  auto node = _requesting.extract(*RequestOptionsHelper::key(item.response.requestOptions));
  if (node.empty() || node.mapped().empty()) {
    doResponse(item);
    return;
  }
  // Copies first: passing the answer on hands it over.
  std::vector<std::pair<RequestDataPtr, Response>> repeats;
  for (const RequestDataPtr& data : node.mapped()) {
    if (data->hold) {
      unwatchCancel(*data);
      RequestOptionsHelper::setSource(data->options, ResponseSource::repeat);
      repeats.emplace_back(data, responseCopy(item.response, std::move(data->options)));
    }
  }
  doResponse(item);
  for (auto& [data, copy] : repeats) {
    data->hold = false;
    data->handler.resolve(std::move(copy));
  }
}

void DeduplicateInterceptor::handleError(ErrorData& item) {
  if (!RequestOptionsHelper::deduplicate(item.error.requestOptions)) {
    doError(item);
    return;
  }
  const QString key = *RequestOptionsHelper::key(item.error.requestOptions);
  auto node = _requesting.extract(key);
  if (node.empty() || node.mapped().empty()) {
    doError(item);
    return;
  }
  std::vector<RequestDataPtr> waiting;
  for (const RequestDataPtr& data : node.mapped()) {
    if (data->hold) {
      waiting.push_back(data);
    }
  }
  if (item.error.kind == HttpErrorKind::cancel && !waiting.empty()) {
    // Cancelled by its own caller: the twins did not ask for that. The first
    // of them goes out now and the others wait for it.
    const RequestDataPtr promoted = waiting.front();
    unwatchCancel(*promoted);
    promoted->hold = false;
    _requesting.emplace(key, std::move(waiting));
    doError(item);
    doRequest(*promoted);
    return;
  }
  std::vector<std::pair<RequestDataPtr, HttpError>> failures;
  for (const RequestDataPtr& data : waiting) {
    unwatchCancel(*data);
    failures.emplace_back(data, failureFor(item.error, std::move(data->options)));
  }
  doError(item);
  for (auto& [data, failure] : failures) {
    data->hold = false;
    data->handler.reject(std::move(failure));
  }
}

void DeduplicateInterceptor::doRequest(RequestData& data) {
  try {
    doDeduplicateRequest(data.options, data.handler);
  } catch (...) {
    if (!data.handler.isCompleted()) {
      data.handler.next(std::move(data.options));
    }
    throw;
  }
  if (!data.handler.isCompleted()) {
    data.handler.next(std::move(data.options));
  }
}

void DeduplicateInterceptor::doResponse(ResponseData& item) {
  try {
    doDeduplicateResponse(item.response, item.handler);
  } catch (...) {
    if (!item.handler.isCompleted()) {
      item.handler.next(std::move(item.response));
    }
    throw;
  }
  if (!item.handler.isCompleted()) {
    item.handler.next(std::move(item.response));
  }
}

void DeduplicateInterceptor::doError(ErrorData& item) {
  try {
    doDeduplicateError(item.error, item.handler);
  } catch (...) {
    if (!item.handler.isCompleted()) {
      item.handler.next(std::move(item.error));
    }
    throw;
  }
  if (!item.handler.isCompleted()) {
    item.handler.next(std::move(item.error));
  }
}

void DeduplicateInterceptor::watchCancel(const RequestDataPtr& data) {
  const std::weak_ptr<RequestData> weak = data;
  data->cancelCallback = data->options.cancelToken.onCancel([this, weak] {
    if (RequestDataPtr held = weak.lock()) {
      leaveOnCancel(held);
    }
  });
}

void DeduplicateInterceptor::unwatchCancel(RequestData& data) {
  if (data.cancelCallback != 0) {
    data.options.cancelToken.removeCallback(std::exchange(data.cancelCallback, 0));
  }
}

void DeduplicateInterceptor::leaveOnCancel(const RequestDataPtr& data) {
  data->cancelCallback = 0;
  if (!data->hold) {
    return;
  }
  const auto found = _requesting.find(data->key);
  if (found == _requesting.end()) {
    return;
  }
  std::erase(found->second, data);
  data->hold = false;
  HttpError error;
  error.kind = HttpErrorKind::cancel;
  error.delivery = Delivery::notSent;
  error.message = data->options.cancelToken.reason();
  error.requestOptions = std::move(data->options);
  data->handler.reject(std::move(error));
}

}  // namespace qorvi::response_cache
