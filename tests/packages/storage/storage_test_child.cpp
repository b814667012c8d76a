// Second process for the storage tests: writes that get killed mid-way, and the
// other side of shared preferences. Reports progress on stdout, one line each.
#include "storage/preferences.h"
#include "storage/store.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

using namespace qorvi::storage;

namespace {

void say(const QByteArray& line) {
  std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

int fail(const Error& e) {
  std::fprintf(stderr, "%s\n", qPrintable(e.toString()));
  return 2;
}

// A value large enough to span several database pages.
QByteArray payload(int batch, int i) { return QByteArray(6000, char('a' + (batch + i) % 26)); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    return 64;
  }
  const QString mode = args[1];
  const QString path = args[2];

  if (mode == QLatin1String("hold") || mode == QLatin1String("churn")) {
    auto store = Store::open(path);
    if (!store.ok()) {
      return fail(store.error());
    }
    auto box = (*store)->box(QStringLiteral("batches"));
    if (!box.ok()) {
      return fail(box.error());
    }
    if (mode == QLatin1String("hold")) {
      // Half a batch written inside an open transaction, then wait to be killed.
      Status s = (*store)->transaction([&] {
        for (int i = 0; i < 50; ++i) {
          box->put(QStringLiteral("held_%1").arg(i), payload(0, i));
        }
        say("mid");
        // Killed here; should the test go away instead, stdin closes and we
        // leave just as abruptly, without committing.
        char c;
        while (::read(STDIN_FILENO, &c, 1) > 0) {
        }
        ::_exit(3);
      });
      return s.ok() ? 0 : fail(s.error());
    }
    // Commits batches of 40 entries, each batch all or nothing, until killed.
    for (int batch = 0;; ++batch) {
      Status s = (*store)->transaction([&] {
        for (int i = 0; i < 40; ++i) {
          box->put(QStringLiteral("b%1_%2").arg(batch, 6, 10, QLatin1Char('0')).arg(i), payload(batch, i));
        }
      });
      if (!s.ok()) {
        return fail(s.error());
      }
      say("committed " + QByteArray::number(batch));
    }
  }

  if (mode == QLatin1String("pref-crowd") && args.size() == 5) {
    // One of many windows at once, stepped from stdin so that every process
    // opens together ("open"), then writes the key `count` times ("write").
    const auto waitFor = [](const char* word) {
      QByteArray line;
      char c = 0;
      while (::read(STDIN_FILENO, &c, 1) == 1) {
        if (c != '\n') {
          line += c;
        } else if (line == word) {
          return true;
        } else {
          line.clear();
        }
      }
      return false;
    };
    say("ready");
    if (!waitFor("open")) {
      return 64;
    }
    auto prefs = Preferences::open(path);
    if (!prefs.ok()) {
      return fail(prefs.error());
    }
    say("opened");
    if (!waitFor("write")) {
      return 64;
    }
    const int count = args[4].toInt();
    for (int i = 1; i <= count; ++i) {
      if (Status s = (*prefs)->setInt(args[3], i); !s.ok()) {
        return fail(s.error());
      }
    }
    return 0;
  }

  Preferences::Options po;
  po.pollIntervalMs = 20;
  auto prefs = Preferences::open(path, po);
  if (!prefs.ok()) {
    return fail(prefs.error());
  }
  if (mode == QLatin1String("pref-set") && args.size() == 5) {
    Status s = (*prefs)->setString(args[3], args[4]);
    return s.ok() ? 0 : fail(s.error());
  }
  if (mode == QLatin1String("pref-set-later") && args.size() == 5) {
    // Held to the end like an engine-wide object's store: never destroyed, so
    // only the flush at exit lands the write.
    new std::shared_ptr<Preferences>(*prefs);
    (*prefs)->setStringLater(args[3], args[4]);
    return 0;
  }
  if (mode == QLatin1String("pref-watch") && args.size() == 4) {
    // Prints every change of the key; ends when stdin closes.
    auto sub = (*prefs)->watch(args[3]).listen([](const qorvi::Json& v) { say(qorvi::json::toBytes(v)); });
    QSocketNotifier eof(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&eof, &QSocketNotifier::activated, &app, [&] {
      char buf[64];
      if (::read(STDIN_FILENO, buf, sizeof buf) <= 0) {
        app.quit();
      }
    });
    say("ready");
    return app.exec();
  }
  return 64;
}
