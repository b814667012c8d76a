#include "app/core/utils/request/http_statistic_interceptor.h"

#include "app/core/utils/request/stack_trace_interceptor.h"
#include "response_cache/request_options_helper.h"
#include "safe_convert/map_extensions.h"
#include "statistic/basic_info.h"
#include "statistic/statistics_manager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThreadPool>
#include <deque>
#include <map>
#include <mutex>

namespace qorvi::core {

namespace {

namespace request = app_core::request;
using statistic::NetworkTrackMessage;

qint64 nowMs() { return statistic::RecordContext::shared().clock().msSinceEpoch(); }

QString localTime(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

std::optional<qint64> startOf(const request::RequestOptions& options) {
  const auto it = options.extra.find(kStatisticRequestTimeKey);
  if (it == options.extra.end() || !it->is_number()) {
    return std::nullopt;
  }
  return it->get<qint64>();
}

std::optional<QString> textEntry(const Json& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end() || !it->is_string()) {
    return std::nullopt;
  }
  return json::qstr(*it);
}

// What every track carries; the body, headers and stack are left to failures.
NetworkTrackMessage commonTrack(const request::RequestOptions& options, qint64 now) {
  NetworkTrackMessage track;
  if (const auto id = options.headers.value("X-Request-Id")) {
    track.requestId = QString::fromLatin1(*id);
  }
  track.path = options.uri().toString();
  if (const auto start = startOf(options)) {
    track.costTime = QString::number(now - *start);
    track.requestTime = localTime(*start);
  }
  track.dataFrom = textEntry(options.extra, response_cache::kStatisticsSourceKey);
  track.responseTime = localTime(now);
  return track;
}

// One thread names frames: the first use loads the debug information, and
// the reader's state is not shared between threads.
QThreadPool& symbolizer() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool(QCoreApplication::instance());
    p->setMaxThreadCount(1);
    p->setExpiryTimeout(30000);
    return p;
  }();
  return *pool;
}

int& pendingTracks() {
  static int pending = 0;
  return pending;
}

// A track waiting for its frames to be named. Tracks cross to the naming
// thread only through this queue, under its lock; the pool's task carries
// nothing (the pool's own hand-over is not one a race checker can follow).
struct NamingJob {
  NetworkTrackMessage track;
  std::shared_ptr<const std::vector<std::uintptr_t>> frames;
};

struct NamingQueue {
  std::mutex lock;
  std::deque<NamingJob> waiting;
};

NamingQueue& namingQueue() {
  static auto* queue = new NamingQueue();
  return *queue;
}

void nameNext() {
  NamingQueue& queue = namingQueue();
  NamingJob job;
  {
    const std::lock_guard<std::mutex> hold(queue.lock);
    if (queue.waiting.empty()) return;
    job = std::move(queue.waiting.front());
    queue.waiting.pop_front();
  }
  QString named = StackTraceInterceptor::stackText(*job.frames);
  job.frames.reset();
  QObject* home = QCoreApplication::instance();
  if (home == nullptr) return;
  QMetaObject::invokeMethod(
      home,
      [track = std::move(job.track), named = std::move(named)]() mutable {
        --pendingTracks();
        if (!named.isEmpty()) track.stack = std::move(named);
        statistic::StatisticsManager4Network::reportNetworkException(statistic::StatisticsManager::current(), track);
      },
      Qt::QueuedConnection);
}

// Names the frames on the worker, then records the track on the thread that
// asked, with the manager current by then.
void reportWithNamedStack(NetworkTrackMessage track, std::shared_ptr<const std::vector<std::uintptr_t>> frames) {
  if (QCoreApplication::instance() == nullptr) {
    track.stack = StackTraceInterceptor::stackText(*frames);
    statistic::StatisticsManager4Network::reportNetworkException(statistic::StatisticsManager::current(), track);
    return;
  }
  ++pendingTracks();
  {
    NamingQueue& queue = namingQueue();
    const std::lock_guard<std::mutex> hold(queue.lock);
    queue.waiting.push_back({std::move(track), std::move(frames)});
  }
  symbolizer().start([] { nameNext(); });
}

// Fills in what was sent; true when the stack is still to be named from the
// recorded frames.
bool addFailureDetail(NetworkTrackMessage& track, const request::RequestOptions& options) {
  if (options.body && !options.body->is_null()) {
    track.parameters = *options.body;
  } else {
    track.parameters = options.queryParameters;
  }
  Json headers = Json::object();
  for (const auto& [name, value] : options.headers.entries()) {
    headers[name.toStdString()] = value.toStdString();
  }
  track.headers = std::move(headers);
  if (auto recorded = textEntry(options.extra, kStatisticStackKey)) {
    track.stack = std::move(recorded);
    return false;
  }
  return options.internals.stackFrames && !options.internals.stackFrames->empty();
}

void report(const request::RequestOptions& options, const NetworkOutcome& outcome) {
  const qint64 now = nowMs();
  NetworkTrackMessage track = commonTrack(options, now);
  track.code = outcome.code;
  track.message = outcome.message;
  statistic::StatisticsManager* manager = statistic::StatisticsManager::current();
  if (outcome.success) {
    statistic::StatisticsManager4Network::reportNetwork(manager, track);
    return;
  }
  if (addFailureDetail(track, options)) {
    reportWithNamedStack(std::move(track), options.internals.stackFrames);
    return;
  }
  statistic::StatisticsManager4Network::reportNetworkException(manager, track);
}

class HttpStatisticInterceptor final : public request::Interceptor {
public:
  QCoro::Task<request::RequestStep> onRequest(request::RequestOptions options) override {
    try {
      options.extra[kStatisticRequestTimeKey] = nowMs();
    } catch (...) {
    }
    co_return next(std::move(options));
  }

  QCoro::Task<request::ResponseStep> onResponse(request::Response response) override {
    try {
      report(response.requestOptions, HttpStatisticRules::byResponse(response.statusCode, response.data.get()));
    } catch (...) {
      // A track is a diagnostic: never a reason to disturb the answer.
    }
    co_return next(std::move(response));
  }

  QCoro::Task<request::ErrorStep> onError(request::HttpError error) override {
    try {
      report(error.requestOptions, HttpStatisticRules::transportError(error));
    } catch (...) {
    }
    co_return next(std::move(error));
  }
};

NetworkOutcome failure(QString code, std::optional<QString> message) {
  return {false, std::move(code), std::move(message)};
}

bool emptyBody(const Json& body) {
  if (body.is_null() || ((body.is_object() || body.is_array()) && body.empty())) {
    return true;
  }
  return body.is_string() && (body.get_ref<const std::string&>() == "[]" || body.get_ref<const std::string&>() == "{}");
}

}  // namespace

int failureTracksPending() { return pendingTracks(); }

request::InterceptorPtr httpStatisticInterceptor() { return std::make_shared<HttpStatisticInterceptor>(); }

NetworkOutcome HttpStatisticRules::httpError(int status) {
  static const std::map<int, const char16_t*> texts = {
      {400, u"请求语法错误"}, {401, u"未授权"},     {403, u"拒绝访问"},   {404, u"请求出错"},
      {408, u"请求超时"},     {500, u"服务器异常"}, {501, u"服务未实现"}, {502, u"网关错误"},
      {503, u"服务不可用"},   {504, u"网关超时"},   {505, u"HTTP版本不受支持"},
  };
  const auto it = texts.find(status);
  return failure(QString::number(status), QString::fromUtf16(it == texts.end() ? u"未知异常" : it->second));
}

NetworkOutcome HttpStatisticRules::transportError(const request::HttpError& error) {
  using request::HttpErrorKind;
  switch (error.kind) {
    case HttpErrorKind::connectionTimeout: return failure(QStringLiteral("-101"), QStringLiteral("网络连接超时"));
    case HttpErrorKind::receiveTimeout: return failure(QStringLiteral("-102"), QStringLiteral("网络接收超时"));
    case HttpErrorKind::sendTimeout: return failure(QStringLiteral("-103"), QStringLiteral("网络发送超时"));
    case HttpErrorKind::badResponse:
      if (error.response && error.response->statusCode > 0) {
        return httpError(error.response->statusCode);
      }
      return failure(QStringLiteral("-104"), QStringLiteral("未知服务器异常"));
    case HttpErrorKind::cancel: return failure(QStringLiteral("-105"), QStringLiteral("请求已被取消"));
    default:
      return failure(QStringLiteral("-106"), error.message.isEmpty() ? QStringLiteral("未知网络异常") : error.message);
  }
}

NetworkOutcome HttpStatisticRules::byResponse(int status, const Json* body) {
  if (status != 200 && status != 201) {
    return httpError(status);
  }
  if (body == nullptr || emptyBody(*body)) {
    return failure(QStringLiteral("-1"), QStringLiteral("返回数据异常为空"));
  }
  const Json* map = body;
  std::optional<Json> parsed;
  if (!body->is_object()) {
    if (body->is_string()) {
      parsed = json::parse(body->get_ref<const std::string&>());
    }
    if (!parsed || !parsed->is_object()) {
      return failure(QStringLiteral("-2"), QStringLiteral("返回数据解析异常"));
    }
    map = &*parsed;
  }
  const std::optional<QString> code = safe_convert::getStringOrNull(*map, "code");
  if (code && (*code == QLatin1String("0") || *code == QLatin1String("200"))) {
    return {true, QString::number(status), std::nullopt};
  }
  NetworkOutcome outcome;
  outcome.code = map->contains("code") ? code : safe_convert::getStringOrNull(*map, "errcode");
  outcome.message = map->contains("msg") ? safe_convert::getStringOrNull(*map, "msg")
                                         : safe_convert::getStringOrNull(*map, "errmsg");
  return outcome;
}

}  // namespace qorvi::core
