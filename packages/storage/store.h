// A database file of named boxes. Caches and user data live in separate files,
// one Store each: a cache file found corrupt is deleted and made again, a user
// data file never is (opening it reports the error and leaves the file alone).
// A Store and its boxes are used from the thread that opened them.
#pragma once

#include "storage/box.h"
#include "storage/result.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <type_traits>

namespace qorvi::storage {

namespace detail {
class StoreImpl;
}

class Store final {
public:
  struct Options {
    // Cache files are recreated when found corrupt; user data files are not.
    bool cache = false;
    // How long a write waits for another process's write to finish, busy
    // answers tried again included.
    int busyTimeoutMs = 5000;
    // Runs an integrity check on open so a damaged file is found before use.
    bool verifyOnOpen = true;
    // How long opening (a new file's schema included) waits for another
    // process's lock; negative: busyTimeoutMs. A caller that retries on its
    // own schedule sets it short, so no attempt sits out the busy timeout.
    int openLockWaitMs = -1;
  };

  [[nodiscard]] static Result<std::shared_ptr<Store>> open(const QString& path, const Options& options);
  [[nodiscard]] static Result<std::shared_ptr<Store>> open(const QString& path) { return open(path, Options{}); }

  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  [[nodiscard]] QString path() const;
  [[nodiscard]] bool isCache() const;
  [[nodiscard]] bool isOpen() const;
  // How many times this cache file was found corrupt and made again (on open or later).
  [[nodiscard]] int recoveries() const;

  // Opens (creates when new) the box of that name. Names are any non-empty text.
  [[nodiscard]] Result<Box> box(const QString& name);
  // The same, but a box that has to be made while another connection holds
  // the file's lock fails with Locked after `lockWaitMs` instead of the busy
  // timeout: for callers that wait between attempts themselves.
  [[nodiscard]] Result<Box> box(const QString& name, int lockWaitMs);
  // Deletes the box's entries and its key counter.
  Status deleteBox(const QString& name);
  [[nodiscard]] Result<QStringList> boxNames() const;

  // Runs `body` in one transaction: its writes, in any box of this store, are
  // committed together or not at all. `body` returns void or Status; a failed
  // write inside it, an error Status or an exception rolls everything back.
  // Nested calls join the outer transaction.
  template <class F>
  Status transaction(F&& body);

  // Changes whenever another connection (another process, another Store on the
  // same file) commits; cheap to poll.
  [[nodiscard]] Result<qint64> dataVersion() const;

  // What copyReadableFrom took from a damaged file, and what it could not.
  struct Salvage {
    int boxes = 0;
    qint64 entries = 0;
    // Boxes some (or all) of whose entries could not be read.
    QStringList damagedBoxes;
    // The list of boxes could not be read to its end: boxes past the damage are lost.
    bool boxListCut = false;
  };
  // Copies every box and entry of the database file at `damaged` that still
  // reads into this store (a fresh file), in one transaction; key counters
  // included. The damaged file is only read.
  [[nodiscard]] Result<Salvage> copyReadableFrom(const QString& damaged);

  // Closes the file; boxes of this store then answer Closed.
  void close();

private:
  explicit Store(std::shared_ptr<detail::StoreImpl> d);
  Status runTransaction(const std::function<Status()>& body);

  std::shared_ptr<detail::StoreImpl> _d;
};

template <class F>
Status Store::transaction(F&& body) {
  if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
    return runTransaction([&body]() -> Status {
      body();
      return {};
    });
  } else {
    return runTransaction([&body]() -> Status { return body(); });
  }
}

}  // namespace qorvi::storage
