#include "utils/bounded_read.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qorvi::utils {

namespace {

ReadFailure failure(ReadFailure::Kind kind, QString message) { return ReadFailure{kind, std::move(message)}; }

ReadFailure fromErrno(int error) { return failure(ReadFailure::Kind::io, QString::fromLocal8Bit(std::strerror(error))); }

ReadFailure tooLarge(qint64 limit) {
  return failure(ReadFailure::Kind::tooLarge, QStringLiteral("larger than %1 bytes").arg(limit));
}

}  // namespace

std::variant<QByteArray, ReadFailure> readRegularFile(const QString& path, qint64 maxBytes) {
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT) return failure(ReadFailure::Kind::missing, QStringLiteral("no such file"));
    return fromErrno(error);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fromErrno(errno);
  if (S_ISDIR(st.st_mode)) return failure(ReadFailure::Kind::notRegular, QStringLiteral("is a folder"));
  if (!S_ISREG(st.st_mode)) return failure(ReadFailure::Kind::notRegular, QStringLiteral("is not a regular file"));
  const qint64 limit = std::max<qint64>(0, maxBytes);
  if (st.st_size > limit) return tooLarge(limit);

  QByteArray bytes;
  bytes.resize(static_cast<qsizetype>(std::min<qint64>(st.st_size, limit) + 1));
  qint64 got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got > limit) break;
      // The file grew since fstat: more room, never past one byte over the limit.
      bytes.resize(static_cast<qsizetype>(std::min<qint64>(limit + 1, std::max<qint64>(got * 2, 64 * 1024))));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return fromErrno(errno);
    }
    if (n == 0) break;
    got += n;
  }
  if (got > limit) return tooLarge(limit);
  bytes.truncate(static_cast<qsizetype>(got));
  return bytes;
}

}  // namespace qorvi::utils
