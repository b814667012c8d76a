#include "storage/preferences.h"

#include "storage/box.h"
#include "storage/store.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <array>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace qorvi::storage {

Q_LOGGING_CATEGORY(lcPrefs, "qorvi.storage.preferences")

namespace {

const QString kBoxName = QStringLiteral("preferences");
constexpr std::array<int, 3> kSettleAfterMs{50, 250, 1000};

}  // namespace

namespace detail {

// Writes queued by setLater, made by a thread with its own connection to the
// file (a connection is used only by the thread that opened it).
class PreferencesWriter final {
public:
  PreferencesWriter(QString path, Preferences::Options options) : _path(std::move(path)), _options(options) {
    registry().add(this);
    _thread = std::thread([this] { run(); });
  }
  ~PreferencesWriter() {
    stop();
    registry().remove(this);
  }
  PreferencesWriter(const PreferencesWriter&) = delete;
  PreferencesWriter& operator=(const PreferencesWriter&) = delete;

  // False once stopped: the caller then writes itself.
  bool enqueue(const QString& key, const Value& value) {
    {
      std::lock_guard lock(_m);
      if (_stopping) return false;
      const quint64 seq = ++_seq;
      _queue.push_back({seq, key, value});
      _pending.insert(key, {seq, value});
    }
    _wake.notify_one();
    return true;
  }

  // The last value queued for the key and not yet landed.
  std::optional<Value> pending(const QString& key) const {
    std::lock_guard lock(_m);
    auto it = _pending.constFind(key);
    if (it == _pending.cend()) return std::nullopt;
    return it->value;
  }

  void flush() {
    std::unique_lock lock(_m);
    _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
  }

  // Lands what is queued, then ends the thread. Idempotent.
  void stop() {
    {
      std::lock_guard lock(_m);
      _stopping = true;
    }
    _wake.notify_one();
    if (_thread.joinable() && _thread.get_id() != std::this_thread::get_id()) _thread.join();
  }

  // Writers still running at process exit land their writes then: a store
  // held by an object that lives as long as the process is never destroyed.
  class Registry final {
  public:
    void add(PreferencesWriter* w) {
      std::lock_guard lock(_m);
      if (!_atExit) {
        _atExit = true;
        std::atexit([] { registry().stopAll(); });
      }
      _writers.push_back(w);
    }
    void remove(PreferencesWriter* w) {
      std::lock_guard lock(_m);
      std::erase(_writers, w);
    }
    void stopAll() {
      std::vector<PreferencesWriter*> writers;
      {
        std::lock_guard lock(_m);
        writers = _writers;
      }
      for (PreferencesWriter* w : writers) w->stop();
    }

  private:
    std::mutex _m;
    std::vector<PreferencesWriter*> _writers;
    bool _atExit = false;
  };

  static Registry& registry() {
    static auto* instance = new Registry();  // outlives every writer
    return *instance;
  }

private:
  struct Item {
    quint64 seq = 0;
    QString key;
    Value value;
  };
  struct Pending {
    quint64 seq = 0;
    Value value;
  };

  void run() {
    std::shared_ptr<Preferences> connection;
    for (;;) {
      Item item;
      {
        std::unique_lock lock(_m);
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_queue.empty()) break;
        item = std::move(_queue.front());
        _queue.pop_front();
        _busy = true;
      }
      Status s = Status{};
      if (!connection) {
        Result<std::shared_ptr<Preferences>> opened = Preferences::open(_path, _options);
        if (opened.ok()) {
          connection = std::move(opened).value();
        } else {
          s = opened.error();
        }
      }
      if (connection) s = connection->set(item.key, item.value);
      if (!s.ok()) {
        qCWarning(lcPrefs).noquote() << "write of" << item.key << "failed:" << s.error().toString();
      }
      {
        std::lock_guard lock(_m);
        _busy = false;
        auto it = _pending.find(item.key);
        if (it != _pending.end() && it->seq == item.seq) _pending.erase(it);
        if (_queue.empty()) _idle.notify_all();
      }
    }
    std::lock_guard lock(_m);
    _idle.notify_all();
  }

  const QString _path;
  const Preferences::Options _options;
  mutable std::mutex _m;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<Item> _queue;
  QHash<QString, Pending> _pending;
  quint64 _seq = 0;
  bool _busy = false;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace detail

using detail::PreferencesWriter;

struct Preferences::Impl {
  struct Watch {
    std::shared_ptr<streams::detail::StreamCore<Json>> core;
    std::optional<Value> last;
    bool active = false;
  };

  std::shared_ptr<Store> store;
  Box box;
  Options options;
  QHash<QString, Watch> watches;
  int activeWatches = 0;
  qint64 lastVersion = -1;
  // Another process's write changes the file or its journal; only where the
  // system cannot tell of file changes does a timer look.
  std::unique_ptr<QFileSystemWatcher> files;
  // The journal's last write can come before the commit is visible to
  // readers (that is published through shared memory, which tells nothing):
  // a change is looked at again a little later, then later still.
  std::unique_ptr<QTimer> settle;
  std::size_t settleStep = 0;
  std::unique_ptr<QTimer> timer;
  // Started by the first setLater.
  std::unique_ptr<PreferencesWriter> writer;

  ~Impl() {
    writer.reset();  // lands what is queued
    for (auto& w : watches) {
      w.core->dispose();
    }
  }

  Result<std::optional<Value>> read(const QString& key) const { return box.get(Key(key)); }

  // A queued write keeps its place: later writes through this object land after it.
  void flush() const {
    if (writer) writer->flush();
  }

  std::optional<Value> value(const QString& key) const {
    if (writer) {
      if (std::optional<Value> queued = writer->pending(key)) {
        return queued;
      }
    }
    Result<std::optional<Value>> r = read(key);
    if (!r.ok()) {
      qCWarning(lcPrefs).noquote() << "read of" << key << "failed:" << r.error().toString();
      return std::nullopt;
    }
    return *r;
  }

  void startWatching(const QString& key) {
    auto it = watches.find(key);
    if (it == watches.end() || it->active) {
      return;
    }
    // The value when listening began, so the first poll reports only real changes.
    it->last = value(key);
    it->active = true;
    if (++activeWatches == 1) {
      Result<qint64> v = store->dataVersion();
      lastVersion = v.ok() ? *v : -1;
      noticeWrites();
    }
  }

  void noticeWrites() {
    auto watcher = std::make_unique<QFileSystemWatcher>();
    if (watcher->addPath(store->path())) {
      // The folder tells of a journal that comes later.
      (void)watcher->addPath(QFileInfo(store->path()).absolutePath());
      QObject::connect(watcher.get(), &QFileSystemWatcher::fileChanged, [this] { changed(); });
      QObject::connect(watcher.get(), &QFileSystemWatcher::directoryChanged, [this] { changed(); });
      files = std::move(watcher);
      watchJournals();
      return;
    }
    if (!timer) {
      timer = std::make_unique<QTimer>();
      QObject::connect(timer.get(), &QTimer::timeout, [this] { poll(); });
    }
    timer->start(options.pollIntervalMs);
  }

  // A journal comes and goes with transactions and checkpoints; a file
  // replaced or recreated drops out of the watch.
  void watchJournals() {
    const QStringList watched = files->files();
    for (const char* suffix : {"", "-wal", "-journal"}) {
      const QString path = store->path() + QLatin1String(suffix);
      if (!watched.contains(path) && QFileInfo::exists(path)) {
        (void)files->addPath(path);
      }
    }
  }

  void changed() {
    if (files) {
      watchJournals();
    }
    poll();
    if (!settle) {
      settle = std::make_unique<QTimer>();
      settle->setSingleShot(true);
      QObject::connect(settle.get(), &QTimer::timeout, [this] {
        poll();
        if (++settleStep < kSettleAfterMs.size()) {
          settle->start(kSettleAfterMs[settleStep]);
        }
      });
    }
    settleStep = 0;
    settle->start(kSettleAfterMs[0]);
  }

  void stopWatching(const QString& key) noexcept {
    auto it = watches.find(key);
    if (it == watches.end() || !it->active) {
      return;
    }
    it->active = false;
    if (--activeWatches == 0) {
      files.reset();
      settle.reset();
      if (timer) {
        timer->stop();
      }
    }
  }

  void poll() {
    Result<qint64> v = store->dataVersion();
    if (!v.ok() || *v == lastVersion) {
      return;
    }
    lastVersion = *v;
    check();
  }

  // Tells each active watcher whose key now reads differently.
  void check() {
    if (activeWatches == 0) {
      return;
    }
    QStringList keys;
    for (auto it = watches.cbegin(); it != watches.cend(); ++it) {
      if (it->active) {
        keys.push_back(it.key());
      }
    }
    for (const QString& key : keys) {
      Result<std::optional<Value>> cur = read(key);
      if (!cur.ok()) {
        continue;  // a later poll or write tells
      }
      auto it = watches.find(key);  // a listener may have changed the map
      if (it == watches.end() || !it->active || it->last == *cur) {
        continue;
      }
      it->last = *cur;
      auto core = it->core;
      core->emit(toJson(*cur));
    }
  }

  Status written(Status s) {
    if (s.ok()) {
      check();
    }
    return s;
  }
};

namespace {

// Starts and stops watching a key as its first listener comes and its last goes.
class WatchCore final : public streams::detail::StreamCore<Json> {
public:
  WatchCore(std::weak_ptr<Preferences::Impl> owner, QString key) : _owner(std::move(owner)), _key(std::move(key)) {}

protected:
  void onFirstListener() override {
    if (auto o = _owner.lock()) {
      o->startWatching(_key);
    }
  }
  void onLastListenerGone() noexcept override {
    if (auto o = _owner.lock()) {
      o->stopWatching(_key);
    }
  }

private:
  std::weak_ptr<Preferences::Impl> _owner;
  QString _key;
};

}  // namespace

Preferences::Preferences(std::shared_ptr<Impl> d) : _d(std::move(d)) {}
Preferences::~Preferences() = default;

Result<std::shared_ptr<Preferences>> Preferences::open(const QString& path, const Options& options) {
  Store::Options so;
  so.cache = false;
  so.busyTimeoutMs = options.busyTimeoutMs;
  Result<std::shared_ptr<Store>> store = Store::open(path, so);
  if (!store.ok()) {
    return store.error();
  }
  Result<Box> box = (*store)->box(kBoxName);
  if (!box.ok()) {
    return box.error();
  }
  auto d = std::make_shared<Impl>();
  d->store = std::move(store).value();
  d->box = std::move(box).value();
  d->options = options;
  return std::shared_ptr<Preferences>(new Preferences(std::move(d)));
}

QString Preferences::path() const { return _d->store->path(); }

std::optional<Value> Preferences::get(const QString& key) const { return _d->value(key); }

std::optional<QString> Preferences::getString(const QString& key) const {
  auto v = get(key);
  return v ? v->as<QString>() : std::nullopt;
}
std::optional<bool> Preferences::getBool(const QString& key) const {
  auto v = get(key);
  return v ? v->as<bool>() : std::nullopt;
}
std::optional<qint64> Preferences::getInt(const QString& key) const {
  auto v = get(key);
  return v ? v->as<qint64>() : std::nullopt;
}
std::optional<double> Preferences::getDouble(const QString& key) const {
  auto v = get(key);
  return v ? v->as<double>() : std::nullopt;
}
std::optional<QStringList> Preferences::getStringList(const QString& key) const {
  auto v = get(key);
  return v ? v->as<QStringList>() : std::nullopt;
}
std::optional<Json> Preferences::getJson(const QString& key) const {
  auto v = get(key);
  return v ? v->as<Json>() : std::nullopt;
}

Status Preferences::set(const QString& key, const Value& value) {
  if (key.isEmpty()) {
    return Error{Error::Code::InvalidArgument, QStringLiteral("empty preference key"), path()};
  }
  _d->flush();
  return _d->written(_d->box.put(Key(key), value));
}
Status Preferences::setString(const QString& key, const QString& value) { return set(key, Value::fromString(value)); }
Status Preferences::setBool(const QString& key, bool value) { return set(key, Value::fromBool(value)); }
Status Preferences::setInt(const QString& key, qint64 value) { return set(key, Value::fromInt(value)); }
Status Preferences::setDouble(const QString& key, double value) { return set(key, Value::fromDouble(value)); }
Status Preferences::setStringList(const QString& key, const QStringList& value) {
  return set(key, Value::fromStringList(value));
}
Status Preferences::setJson(const QString& key, const Json& value) { return set(key, Value::fromJson(value)); }

void Preferences::setLater(const QString& key, const Value& value) {
  if (key.isEmpty()) {
    qCWarning(lcPrefs) << "write with an empty preference key dropped";
    return;
  }
  if (!_d->writer) {
    _d->writer = std::make_unique<PreferencesWriter>(path(), _d->options);
    if (QCoreApplication* app = QCoreApplication::instance()) {
      QObject::connect(app, &QCoreApplication::aboutToQuit, [weak = std::weak_ptr<Impl>(_d)] {
        if (auto d = weak.lock()) d->flush();
      });
    }
  }
  if (!_d->writer->enqueue(key, value)) {
    set(key, value);  // past the last flush at exit
  }
}
void Preferences::setStringLater(const QString& key, const QString& value) {
  setLater(key, Value::fromString(value));
}
void Preferences::setBoolLater(const QString& key, bool value) { setLater(key, Value::fromBool(value)); }

void Preferences::flush() { _d->flush(); }

Status Preferences::remove(const QString& key) {
  _d->flush();
  return _d->written(_d->box.remove(Key(key)));
}

Result<qint64> Preferences::removeByPrefix(const QString& prefix) {
  if (prefix.isEmpty()) {
    return Error{Error::Code::InvalidArgument, QStringLiteral("empty prefix would remove every preference"), path()};
  }
  _d->flush();
  qint64 removed = 0;
  // One write transaction: no other process adds a matching key between the
  // listing and the removal. Plain text comparison, so "_" and "%" in a prefix
  // mean themselves and case is kept.
  Status s = _d->store->transaction([&]() -> Status {
    Result<std::vector<Key>> keys = _d->box.keys();
    if (!keys.ok()) {
      return keys.error();
    }
    std::vector<Key> doomed;
    for (const Key& k : *keys) {
      if (k.isString() && k.toString().startsWith(prefix)) {
        doomed.push_back(k);
      }
    }
    removed = qint64(doomed.size());
    return _d->box.removeAll(doomed);
  });
  if (!_d->written(s).ok()) {
    return s.error();
  }
  return removed;
}

Status Preferences::clear() {
  _d->flush();
  return _d->written(_d->box.clear());
}

bool Preferences::containsKey(const QString& key) const {
  if (_d->writer && _d->writer->pending(key)) return true;
  Result<bool> r = _d->box.containsKey(Key(key));
  return r.ok() && *r;
}

QStringList Preferences::keys() const {
  _d->flush();
  Result<std::vector<Key>> r = _d->box.keys();
  QStringList out;
  if (!r.ok()) {
    qCWarning(lcPrefs).noquote() << "listing keys failed:" << r.error().toString();
    return out;
  }
  out.reserve(qsizetype(r->size()));
  for (const Key& k : *r) {
    out.push_back(k.toString());
  }
  return out;
}

streams::Stream<Json> Preferences::watch(const QString& key) {
  auto it = _d->watches.find(key);
  if (it == _d->watches.end()) {
    Impl::Watch w;
    w.core = std::make_shared<WatchCore>(_d, key);
    it = _d->watches.insert(key, std::move(w));
  }
  return streams::Stream<Json>(it->core);
}

Json Preferences::toJson(const std::optional<Value>& value) {
  if (!value) {
    return nullptr;
  }
  switch (value->typeId()) {
    case builtin::Bool:
      return value->as<bool>().value_or(false);
    case builtin::Int:
      if (auto i = value->as<qint64>()) {
        return *i;
      }
      break;
    case builtin::Double:
      if (auto d = value->as<double>()) {
        return *d;
      }
      break;
    case builtin::String:
      return json::str(value->as<QString>().value_or(QString()));
    case builtin::StringList:
    case builtin::Json:
      if (auto j = json::parse(QByteArrayView(value->bytes()))) {
        return *j;
      }
      break;
    default:
      break;
  }
  return nullptr;
}

}  // namespace qorvi::storage
