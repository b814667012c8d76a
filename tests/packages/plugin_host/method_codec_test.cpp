#include "plugin_host/method_channel.h"
#include "plugin_host/method_codec.h"

#include <gtest/gtest.h>

using namespace qorvi::host;

TEST(MethodCodecTest, AttachedPayloadsCrossAsTheyAre) {
  const QByteArray payload("\x00\xf6\xff{\"not\":json", 14);
  const MethodCall call{QStringLiteral("invokeMethod"), json{{"windowId", 1LL << 40}}, payload};
  const QByteArray bytes = codec::encodeCall(call);
  ASSERT_TRUE(bytes.startsWith(payload));
  const std::optional<MethodCall> back = codec::decodeCall(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->method, call.method);
  EXPECT_EQ(back->arguments, call.arguments);
  EXPECT_EQ(back->payload, payload);

  // A message handed over is cut in place: the payload is not copied.
  QByteArray handedOver = codec::encodeCall(call);
  const char* where = handedOver.constData();
  EXPECT_EQ(codec::decodeCall(std::move(handedOver))->payload.constData(), where);

  const MethodReply reply = codec::decodeReply(codec::encodeReply(MethodReply::successPayload(payload)));
  EXPECT_TRUE(reply.isSuccess());
  EXPECT_EQ(reply.payload, payload);
  EXPECT_EQ(reply.value, json());
}

TEST(MethodCodecTest, CallsWithoutPayloadStayJsonText) {
  const QByteArray bytes = codec::encodeCall(MethodCall{QStringLiteral("show"), json{{"windowId", 3}}, {}});
  EXPECT_EQ(bytes, R"({"method":"show","args":{"windowId":3}})");
  const std::optional<MethodCall> back = codec::decodeCall(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->payload.isEmpty());
  EXPECT_EQ(codec::encodeReply(MethodReply::success(json(true))), "[true]");
}

TEST(MethodCodecTest, RefusesABrokenBinaryCall) {
  const QByteArray whole = codec::encodeCall(MethodCall{QStringLiteral("m"), json::object(), "payload"});
  for (const QByteArray& broken : {whole.left(whole.size() - 1), whole.mid(9), QByteArray("\0", 1),
                                   QByteArray("{}\xff\xff\xff\xff\0", 7), QByteArray("[]\0\0\0\2\0", 7)}) {
    EXPECT_FALSE(codec::decodeCall(broken)) << broken.toHex().toStdString();
  }
}

TEST(MethodResultTest, AForwardingResultHandsOverTheReplyOnce) {
  std::vector<MethodReply> got;
  {
    const MethodResult result = MethodResult::forwardingTo([&](MethodReply r) { got.push_back(std::move(r)); });
    result.successPayload("bytes");
    result.success(json(2));  // ignored: one answer
  }
  {
    const MethodResult dropped = MethodResult::forwardingTo([&](MethodReply r) { got.push_back(std::move(r)); });
  }
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].payload, "bytes");
  EXPECT_EQ(got[1].kind, MethodReply::Kind::Error);
  EXPECT_EQ(got[1].code, QStringLiteral("no_answer"));
}
