#include "app_core/request/sse_stream_p.h"

#include "app_core/request/network_engine_p.h"
#include "async/completer.h"
#include "clock/clock.h"

#include <QPointer>
#include <chrono>
#include <exception>

namespace qorvi::app_core::request::detail {

namespace {

using std::chrono::milliseconds;

struct SseState {
  RequestOptions options;
  Request::ChunkHandler onChunk;
  QPointer<QNetworkReply> reply;
  std::unique_ptr<QObject> context = std::make_unique<QObject>();
  Progress progress;
  AbortReason reason = AbortReason::none;
  bool finished = false;
  bool headers = false;
  qint64 lastActivity = 0;
  async::Completer<HttpResult> done;
  std::optional<async::Completer<void>> wake;
  clock::Timer connectTimer;
  clock::Timer receiveTimer;
  clock::Timer watchdog;
  int cancelId = 0;

  void poke() {
    if (wake) {
      auto w = std::move(*wake);
      wake.reset();
      w.complete();
    }
  }

  // Ends the call now; the reading loop winds down after the callback in hand.
  void fail(HttpError error) {
    watchdog.stop();
    connectTimer.stop();
    receiveTimer.stop();
    if (done.complete(HttpResult(std::move(error)))) {
      if (reply && !finished) {
        reply->abort();
      }
    }
    poke();
  }

  void abort(AbortReason why) {
    if (done.isCompleted() || reason != AbortReason::none) {
      return;
    }
    reason = why;
    switch (why) {
      case AbortReason::cancel: {
        HttpError error;
        error.kind = HttpErrorKind::cancel;
        error.delivery = progress.mayHaveSent() ? Delivery::unknown : Delivery::notSent;
        error.message = options.cancelToken.reason();
        error.requestOptions = options;
        fail(std::move(error));
        break;
      }
      case AbortReason::connectTimeout:
        fail(timeoutError(HttpErrorKind::connectionTimeout, options, options.connectTimeoutMs, progress.mayHaveSent()));
        break;
      case AbortReason::receiveTimeout:
        fail(timeoutError(HttpErrorKind::receiveTimeout, options, options.receiveTimeoutMs, true));
        break;
      default: break;
    }
  }

  ~SseState() {
    if (cancelId != 0) {
      options.cancelToken.removeCallback(cancelId);
    }
    if (reply) {
      reply->disconnect();
      reply->abort();
      reply->deleteLater();
    }
  }
};

QCoro::Task<void> waitWake(std::shared_ptr<SseState> state) {
  state->wake.emplace();
  auto future = state->wake->future();
  co_await future;
}

QCoro::Task<void> readLoop(std::shared_ptr<SseState> state) {
  SseState& s = *state;
  // Headers first.
  while (!s.headers && !s.finished && !s.done.isCompleted()) {
    QCoro::Task<void> w = waitWake(state);
    co_await std::move(w);
  }
  if (s.done.isCompleted()) {
    co_return;
  }
  if (s.reply) {
    const int status = s.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status > 0 && (status < 200 || status >= 300)) {
      Response response = makeResponse(*s.reply, s.options, {});
      s.fail(makeError(*s.reply, s.options, AbortReason::none, s.progress, {}, std::move(response)));
      co_return;
    }
  }
  if (s.finished && !s.headers) {
    s.fail(makeError(*s.reply, s.options, s.reason, s.progress, {}, std::nullopt));
    co_return;
  }
  s.lastActivity = clock::defaultClock().monotonicMs();
  std::weak_ptr<SseState> weak = state;
  s.watchdog = clock::defaultClock().repeating(milliseconds(kSseWatchdogMs), [weak] {
    auto st = weak.lock();
    if (!st || st->done.isCompleted()) {
      return;
    }
    if (clock::defaultClock().monotonicMs() - st->lastActivity > kSseIdleLimitMs) {
      HttpError error;
      error.kind = HttpErrorKind::unknown;
      error.delivery = Delivery::answered;
      error.message = QString::fromUtf8(kSseIdleMessage);
      error.requestOptions = st->options;
      st->fail(std::move(error));
    }
  });

  for (;;) {
    if (s.done.isCompleted() || !s.reply) {
      co_return;
    }
    const QByteArray chunk = s.reply->readAll();
    if (!chunk.isEmpty()) {
      s.lastActivity = clock::defaultClock().monotonicMs();
      std::exception_ptr failure;
      try {
        QCoro::Task<void> handled = s.onChunk(chunk);
        co_await std::move(handled);
      } catch (...) {
        failure = std::current_exception();
      }
      if (failure) {
        HttpError error;
        error.kind = HttpErrorKind::unknown;
        error.delivery = Delivery::answered;
        try {
          std::rethrow_exception(failure);
        } catch (const std::exception& e) {
          error.message = QString::fromUtf8(e.what());
        } catch (...) {
          error.message = QStringLiteral("chunk handler failed");
        }
        error.requestOptions = s.options;
        s.fail(std::move(error));
        co_return;
      }
      continue;
    }
    if (s.finished) {
      s.watchdog.stop();
      const auto e = s.reply->error();
      if (e == QNetworkReply::NoError) {
        Response response = makeResponse(*s.reply, s.options, {});
        response.data = std::make_shared<const Json>(nullptr);
        s.done.complete(HttpResult(std::move(response)));
      } else {
        s.fail(makeError(*s.reply, s.options, s.reason, s.progress, s.options.cancelToken.reason(), std::nullopt));
      }
      co_return;
    }
    QCoro::Task<void> w = waitWake(state);
    co_await std::move(w);
  }
}

}  // namespace

QCoro::Task<HttpResult> runSseStream(RequestOptions options, Request::ChunkHandler onChunk) {
  auto state = std::make_shared<SseState>();
  state->options = std::move(options);
  state->onChunk = std::move(onChunk);
  auto future = state->done.future();
  if (state->options.cancelToken.isCancelled()) {
    HttpError error;
    error.kind = HttpErrorKind::cancel;
    error.delivery = Delivery::notSent;
    error.message = state->options.cancelToken.reason();
    error.requestOptions = state->options;
    co_return HttpResult(std::move(error));
  }
  QNetworkReply* reply = startReply(state->options);
  state->reply = reply;
  // "Pausing" is not reading: Qt stops reading the socket once this much waits.
  reply->setReadBufferSize(kSseReadBufferBytes);
  QObject* ctx = state->context.get();
  std::weak_ptr<SseState> weak = state;
  auto with = [weak](auto fn) {
    return [weak, fn](auto&&... args) {
      if (auto st = weak.lock()) {
        fn(*st, args...);
      }
    };
  };
  QObject::connect(reply, &QNetworkReply::socketStartedConnecting, ctx,
                   with([](SseState& s) { s.progress.startedConnecting = true; }));
  QObject::connect(reply, &QNetworkReply::encrypted, ctx, with([](SseState& s) {
                     s.progress.encrypted = true;
                     s.connectTimer.stop();
                   }));
  QObject::connect(reply, &QNetworkReply::requestSent, ctx, with([](SseState& s) {
                     s.progress.requestSent = true;
                     s.connectTimer.stop();
                   }));
  QObject::connect(reply, &QNetworkReply::metaDataChanged, ctx, with([](SseState& s) {
                     s.progress.gotHeaders = true;
                     s.headers = true;
                     s.connectTimer.stop();
                     s.receiveTimer.stop();  // bounds only the wait for the headers
                     s.poke();
                   }));
  QObject::connect(reply, &QNetworkReply::readyRead, ctx, with([](SseState& s) { s.poke(); }));
  QObject::connect(reply, &QNetworkReply::finished, ctx, with([](SseState& s) {
                     s.finished = true;
                     s.connectTimer.stop();
                     s.receiveTimer.stop();
                     s.poke();
                   }));
  if (state->options.cancelToken.isValid()) {
    state->cancelId = state->options.cancelToken.onCancel([weak] {
      if (auto st = weak.lock()) {
        st->abort(AbortReason::cancel);
      }
    });
  }
  auto& clk = clock::defaultClock();
  state->connectTimer = clk.singleShot(milliseconds(state->options.connectTimeoutMs), [weak] {
    if (auto st = weak.lock(); st && !st->progress.encrypted && !st->progress.requestSent && !st->headers) {
      st->abort(AbortReason::connectTimeout);
    }
  });
  if (state->options.receiveTimeoutMs > 0) {
    // From the start of the call to the headers (the connect time-out fires first
    // when the connection itself hangs).
    state->receiveTimer = clk.singleShot(
        milliseconds(state->options.connectTimeoutMs + state->options.receiveTimeoutMs), [weak] {
          if (auto st = weak.lock(); st && !st->headers) {
            st->abort(AbortReason::receiveTimeout);
          }
        });
  }
  (void)readLoop(state);
  HttpResult result = co_await future;
  co_return result;
}

}  // namespace qorvi::app_core::request::detail
