// Second process for the teardown test: a promise that breaks while the
// application object goes. The only completer rides in a call posted to the
// application and never run; the object's destructor deletes it with the
// queue. Says on stdout whether the waiter came back during that.
#include "async/completer.h"
#include "async/spawn.h"

#include <QCoreApplication>
#include <cstdio>

using namespace qorvi;

namespace {

enum class Seen { waiting, resumedWhileClosing, resumed };

QCoro::Task<void> waitFor(async::SharedFuture<int> future, Seen& seen) {
  try {
    (void)co_await future;
  } catch (const async::BrokenPromise&) {
  }
  seen = QCoreApplication::closingDown() ? Seen::resumedWhileClosing : Seen::resumed;
}

}  // namespace

int main(int argc, char** argv) {
  Seen seen = Seen::waiting;
  {
    QCoreApplication app(argc, argv);
    async::Completer<int> done;
    async::spawn(waitFor(done.future(), seen));
    QMetaObject::invokeMethod(&app, [done = std::move(done)] { (void)done.complete(1); }, Qt::QueuedConnection);
  }
  std::puts(seen == Seen::waiting ? "left waiting" : seen == Seen::resumed ? "resumed" : "resumed while closing");
  return 0;
}
