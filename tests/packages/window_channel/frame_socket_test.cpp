// The descriptor transport under both ends of the channel.
#include "window_channel/frame_socket_p.h"

#include "support/test_support.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace qorvi;
using namespace qorvi::wc;
using qorvi::test::waitUntil;

namespace {

FrameHeader numbered(qint64 n) {
  FrameHeader h;
  h.kind = FrameKind::Event;
  h.seq = n;
  return h;
}

struct Pair {
  Pair() {
    int fds[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    a = std::make_unique<FrameSocket>(fds[0]);
    b = std::make_unique<FrameSocket>(fds[1]);
  }
  std::unique_ptr<FrameSocket> a;
  std::unique_ptr<FrameSocket> b;
};

}  // namespace

TEST(FrameSocketTest, BigFramesQueueAndArriveWholeAndInOrder) {
  Pair pair;
  std::vector<Frame> got;
  pair.b->setHandlers([&](Frame frame) { got.push_back(std::move(frame)); }, {});
  // Larger than the socket's own buffer (a few MiB).
  QByteArray big(12 * 1024 * 1024, Qt::Uninitialized);
  for (qsizetype i = 0; i < big.size(); ++i) {
    big[i] = char(i * 7);
  }
  ASSERT_TRUE(pair.a->send(numbered(1), big));
  ASSERT_TRUE(pair.a->send(numbered(2), "small"));
  ASSERT_TRUE(pair.a->send(numbered(3)));
  // More than the socket holds: the rest waits in the queue, the loop runs on.
  EXPECT_GT(pair.a->bytesToWrite(), 0);
  EXPECT_FALSE(pair.a->send(numbered(4), QByteArray(kMaxFramePayload + 1, 'x')));
  ASSERT_TRUE(waitUntil([&] { return got.size() == 3; }, 10000));
  EXPECT_EQ(got[0].header, numbered(1));
  EXPECT_EQ(got[0].payload, big);
  EXPECT_EQ(got[1].header, numbered(2));
  EXPECT_EQ(got[1].payload, "small");
  EXPECT_EQ(got[2].header, numbered(3));
  EXPECT_TRUE(got[2].payload.isEmpty());
  EXPECT_EQ(pair.a->bytesToWrite(), 0);
}

TEST(FrameSocketTest, FramesWrittenBeforeThePeerWentAreStillDelivered) {
  Pair pair;
  std::vector<QByteArray> got;
  QString closedWith;
  pair.b->setHandlers([&](Frame frame) { got.push_back(std::move(frame.payload)); },
                      [&](const QString& reason, bool broken) { closedWith = broken ? "broken" : reason; });
  pair.a->send(numbered(1), "last words");
  pair.a.reset();
  // Writing to the dead peer fails first; what it wrote must not be lost.
  pair.b->send(numbered(1), "anyone there?");
  ASSERT_TRUE(waitUntil([&] { return !closedWith.isEmpty(); }, 5000));
  EXPECT_EQ(got, std::vector<QByteArray>{"last words"});
  EXPECT_NE(closedWith, QStringLiteral("broken"));
  EXPECT_FALSE(pair.b->isOpen());
}

TEST(FrameSocketTest, APeerThatStopsReadingIsGivenUp) {
  Pair pair;
  bool broken = false;
  QString reason;
  pair.a->setHandlers({}, [&](const QString& r, bool b) {
    reason = r;
    broken = b;
  });
  pair.a->setMaxQueuedBytes(1024 * 1024);
  // Past the socket's own buffer and then the queue's limit.
  const QByteArray chunk(256 * 1024, 'q');
  for (int i = 0; i < 128 && pair.a->isOpen(); ++i) {
    pair.a->send(numbered(i), chunk);
  }
  ASSERT_TRUE(waitUntil([&] { return !reason.isEmpty(); }, 5000));
  EXPECT_TRUE(broken);
  EXPECT_EQ(reason, QStringLiteral("stopped reading its channel"));
}
