#include "window_channel/frame.h"
#include "window_channel/payload.h"

#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::wc;

namespace {

FrameHeader event(qint64 sender = 0) {
  FrameHeader h;
  h.kind = FrameKind::Event;
  h.sender = sender;
  return h;
}

QByteArray rawFrame(const QByteArray& payload, qint64 sender = 0) { return *encodeFrame(event(sender), payload); }

// A header as a peer might write it, `patch` applied to its bytes.
QByteArray header(quint32 length, const std::function<void(QByteArray&)>& patch = {}) {
  QByteArray bytes = encodeHeader(event(), length);
  if (patch) {
    patch(bytes);
  }
  return bytes;
}

}  // namespace

TEST(FrameTest, TheHeaderLayoutIsFixed) {
  FrameHeader h;
  h.kind = FrameKind::Reply;
  h.code = 4;
  h.timeoutMs = 0x01020304;
  h.seq = 0x1112131415161718;
  h.sender = -2;
  h.target = (qint64(1) << 40) + 1;
  const QByteArray expected = QByteArray::fromHex(
      "00000003"            // payload length
      "01" "04" "04" "00"   // version, kind, code, spare
      "01020304"            // timeout
      "1112131415161718"    // sequence
      "fffffffffffffffe"    // sender
      "0000010000000001"    // target
      "616263");
  EXPECT_EQ(*encodeFrame(h, "abc"), expected);

  FrameReader reader;
  reader.append(expected);
  std::optional<Frame> frame = reader.next();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->header, h);
  EXPECT_EQ(frame->payload, "abc");
}

TEST(FrameTest, RefusesPayloadOverTheLimit) {
  EXPECT_FALSE(encodeFrame(event(), QByteArray(65, 'x'), 64));
  EXPECT_TRUE(encodeFrame(event(), QByteArray(64, 'x'), 64));
}

struct ReaderCase {
  const char* name;
  std::vector<QByteArray> pieces;
  std::vector<QByteArray> payloads;
  bool broken;
};

class FrameReaderTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(FrameReaderTest, Reassembles) {
  const ReaderCase& c = GetParam();
  FrameReader reader(1024);
  std::vector<QByteArray> got;
  for (const QByteArray& piece : c.pieces) {
    reader.append(piece);
    while (std::optional<Frame> frame = reader.next()) {
      got.push_back(frame->payload);
    }
  }
  EXPECT_EQ(got, c.payloads);
  EXPECT_EQ(reader.hasError(), c.broken) << reader.error().toStdString();
}

std::vector<QByteArray> bytewise(const QByteArray& bytes) {
  std::vector<QByteArray> pieces;
  for (char ch : bytes) {
    pieces.emplace_back(1, ch);
  }
  return pieces;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameReaderTest,
    testing::Values(
        ReaderCase{"whole", {rawFrame("xyz")}, {"xyz"}, false},
        ReaderCase{"one_byte_at_a_time", bytewise(rawFrame("[1,2,3]") + rawFrame("\xe4\xb8\xad")),
                   {"[1,2,3]", "\xe4\xb8\xad"}, false},
        ReaderCase{"header_split", {rawFrame("{}").left(20), rawFrame("{}").mid(20)}, {"{}"}, false},
        ReaderCase{"several_in_one_read", {rawFrame("1") + rawFrame("2") + rawFrame("3") + header(9).left(7)},
                   {"1", "2", "3"}, false},
        ReaderCase{"partial_tail_waits", {rawFrame("true") + header(10) + "[1,"}, {"true"}, false},
        ReaderCase{"empty_payload", {rawFrame("") + rawFrame("1")}, {"", "1"}, false},
        ReaderCase{"oversize_length_fails_on_header", {header(1025)}, {}, true},
        ReaderCase{"limit_itself_is_fine", {rawFrame(QByteArray(1024, 'a'))}, {QByteArray(1024, 'a')}, false},
        ReaderCase{"another_version", {header(1, [](QByteArray& b) { b[4] = 2; }) + "1"}, {}, true},
        ReaderCase{"kind_zero", {header(1, [](QByteArray& b) { b[5] = 0; }) + "1"}, {}, true},
        ReaderCase{"spare_byte_set", {header(1, [](QByteArray& b) { b[7] = 1; }) + "1"}, {}, true},
        ReaderCase{"unknown_kind_is_passed_on", {header(1, [](QByteArray& b) { b[5] = char(200); }) + "1"}, {"1"},
                   false},
        ReaderCase{"nothing_after_a_broken_frame", {rawFrame("1") + header(2000) + rawFrame("2")}, {"1"}, true}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST(FrameReaderTest, KeepsNoMoreThanTheUnreadBytes) {
  FrameReader reader;
  const QByteArray frame = rawFrame(QByteArray(1000, 'z'));
  for (int i = 0; i < 100; ++i) {
    reader.append(frame.left(500));
    EXPECT_EQ(reader.buffered(), 500);
    reader.append(frame.mid(500));
    ASSERT_TRUE(reader.next());
  }
  EXPECT_EQ(reader.buffered(), 0);
}

TEST(PayloadTest, ValuesRoundTripWithNumbersKeptApart) {
  Json value = Json::parse(R"({"k":"中文","i":100,"r":100.0,"neg":-7,"big":18446744073709551615,
                               "least":-9223372036854775808,"half":0.5,"single":0.1,
                               "list":[true,false,null,{"nested":[1.5,[],{}]}],"empty":{}})");
  for (int i = 0; i < 40; ++i) {
    value["wide"]["key" + std::to_string(39 - i)] = i;  // a long map, its order kept
  }
  const std::optional<Json> back = Payload::encode(value).decode();
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, value);
  EXPECT_TRUE((*back)["r"].is_number_float());
  EXPECT_TRUE((*back)["i"].is_number_integer());
  EXPECT_EQ(back->dump(), value.dump());  // key order kept
  EXPECT_EQ(Payload().decode(), Json());
  EXPECT_EQ(Payload::encode(Json::array({NAN, INFINITY, -INFINITY, 1.5})).decode(),
            Json::parse("[null,null,null,1.5]"));
}

TEST(PayloadTest, RefusesWhatIsNotOneValueOrNestsTooDeep) {
  const auto nested = [](int depth, char open) { return Payload(QByteArray(depth, open) + '\xf6'); };
  // An object of one member "a" per level.
  const auto nestedObjects = [](int depth) {
    QByteArray bytes;
    for (int i = 0; i < depth; ++i) {
      bytes += QByteArray("\xa1\x61\x61", 3);
    }
    return Payload(bytes + '\xf6');
  };
  EXPECT_TRUE(nested(kMaxPayloadDepth, '\x81').decode());
  EXPECT_TRUE(nestedObjects(kMaxPayloadDepth).decode());
  struct Case {
    const char* name;
    Payload payload;
  };
  const Case refused[] = {
      {"arrays one level too deep", nested(kMaxPayloadDepth + 1, '\x81')},
      {"objects one level too deep", nestedObjects(kMaxPayloadDepth + 1)},
      {"200000 levels", nested(200000, '\x81')},
      {"indefinite arrays 200000 levels", nested(200000, '\x9f')},
      {"cut short", Payload(Payload::encode(Json{{"a", "text"}}).bytes().chopped(2))},
      {"two values", Payload(Payload::encode(1).bytes() + Payload::encode(2).bytes())},
      {"a byte string", Payload(QByteArray("\x43\x01\x02\x03", 4))},
      {"a tag", Payload(QByteArray("\xc1\x01", 2))},
      {"a claim of more members than there are bytes", Payload(QByteArray("\x9b\x7f\xff\xff\xff\xff\xff\xff\xff", 9))},
      {"a key given twice", Payload(QByteArray("\xa2\x61\x61\x01\x61\x61\x02", 7))},
      {"a key given twice in a long map", Payload(QByteArray("\xb1", 1) + QByteArray("\x61\x61\x01").repeated(17))},
      {"a key that is not text", Payload(QByteArray("\xa1\x01\x01", 3))},
      {"an integer below the 64-bit range", Payload(QByteArray("\x3b\xff\xff\xff\xff\xff\xff\xff\xff", 9))},
      {"undefined", Payload(QByteArray("\xf7", 1))},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    QString why;
    EXPECT_EQ(c.payload.decode(&why), std::nullopt);
    EXPECT_FALSE(why.isEmpty());
  }
}
