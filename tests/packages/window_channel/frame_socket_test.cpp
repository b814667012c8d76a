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
  std::vector<Json> got;
  pair.b->setHandlers([&](Json frame) { got.push_back(std::move(frame)); }, {});
  const std::string big(1024 * 1024, 'p');
  ASSERT_TRUE(pair.a->send(Json{{"n", 1}, {"s", big}}));
  ASSERT_TRUE(pair.a->send(Json{{"n", 2}}));
  // More than the socket holds: the rest waits in the queue, the loop runs on.
  EXPECT_GT(pair.a->bytesToWrite(), 0);
  ASSERT_TRUE(waitUntil([&] { return got.size() == 2; }, 10000));
  EXPECT_EQ(got[0]["s"].get_ref<const std::string&>().size(), big.size());
  EXPECT_EQ(got[1], (Json{{"n", 2}}));
  EXPECT_EQ(pair.a->bytesToWrite(), 0);
}

TEST(FrameSocketTest, FramesWrittenBeforeThePeerWentAreStillDelivered) {
  Pair pair;
  std::vector<Json> got;
  QString closedWith;
  pair.b->setHandlers([&](Json frame) { got.push_back(std::move(frame)); },
                      [&](const QString& reason, bool broken) { closedWith = broken ? "broken" : reason; });
  pair.a->send(Json("last words"));
  pair.a.reset();
  // Writing to the dead peer fails first; what it wrote must not be lost.
  pair.b->send(Json("anyone there?"));
  ASSERT_TRUE(waitUntil([&] { return !closedWith.isEmpty(); }, 5000));
  EXPECT_EQ(got, std::vector<Json>{Json("last words")});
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
  const Json chunk(std::string(64 * 1024, 'q'));
  for (int i = 0; i < 64 && pair.a->isOpen(); ++i) {
    pair.a->send(chunk);
  }
  ASSERT_TRUE(waitUntil([&] { return !reason.isEmpty(); }, 5000));
  EXPECT_TRUE(broken);
  EXPECT_EQ(reason, QStringLiteral("stopped reading its channel"));
}
