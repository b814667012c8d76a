#include "window_channel/frame.h"

#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::wc;

namespace {

QByteArray header(quint32 length) {
  QByteArray bytes(4, Qt::Uninitialized);
  qToBigEndian(length, bytes.data());
  return bytes;
}

QByteArray rawFrame(const QByteArray& payload) { return header(static_cast<quint32>(payload.size())) + payload; }

}  // namespace

TEST(FrameTest, EncodesLengthPrefixedCompactJson) {
  const std::optional<QByteArray> frame = encodeFrame(Json{{"a", 1}, {"b", "x"}});
  ASSERT_TRUE(frame);
  EXPECT_EQ(*frame, rawFrame(R"({"a":1,"b":"x"})"));
}

TEST(FrameTest, NonFiniteNumbersCrossAsNull) {
  const std::optional<QByteArray> frame = encodeFrame(Json::array({NAN, INFINITY, -INFINITY, 1.5}));
  ASSERT_TRUE(frame);
  FrameReader reader;
  reader.append(*frame);
  EXPECT_EQ(reader.next(), Json::parse("[null,null,null,1.5]"));
}

TEST(FrameTest, RefusesPayloadOverTheLimit) {
  EXPECT_FALSE(encodeFrame(Json(std::string(100, 'x')), 64));
  EXPECT_TRUE(encodeFrame(Json(std::string(62, 'x')), 64));  // 62 characters + 2 quotes
}

struct ReaderCase {
  const char* name;
  std::vector<QByteArray> pieces;
  std::vector<Json> frames;
  bool broken;
};

class FrameReaderTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(FrameReaderTest, Reassembles) {
  const ReaderCase& c = GetParam();
  FrameReader reader(1024);
  std::vector<Json> got;
  for (const QByteArray& piece : c.pieces) {
    reader.append(piece);
    while (std::optional<Json> frame = reader.next()) {
      got.push_back(*frame);
    }
  }
  EXPECT_EQ(got, c.frames);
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
        ReaderCase{"whole", {rawFrame(R"({"t":"x"})")}, {Json{{"t", "x"}}}, false},
        ReaderCase{"one_byte_at_a_time", bytewise(rawFrame("[1,2,3]") + rawFrame("\"\xe4\xb8\xad\"")),
                   {Json{1, 2, 3}, Json("中")}, false},
        ReaderCase{"header_split", {QByteArray("\0\0", 2), QByteArray("\0\x02", 2) + "{}"}, {Json::object()}, false},
        ReaderCase{"several_in_one_read", {rawFrame("1") + rawFrame("2") + rawFrame("3") + QByteArray("\0\0", 2)},
                   {Json(1), Json(2), Json(3)}, false},
        ReaderCase{"partial_tail_waits", {rawFrame("true") + header(10) + "[1,"}, {Json(true)}, false},
        ReaderCase{"zero_length_is_invalid", {header(0) + rawFrame("1")}, {}, true},
        ReaderCase{"oversize_length_fails_on_header", {header(1025)}, {}, true},
        ReaderCase{"limit_itself_is_fine", {rawFrame('"' + QByteArray(1022, 'a') + '"')},
                   {Json(std::string(1022, 'a'))}, false},
        ReaderCase{"garbage_payload", {rawFrame("{{{")}, {}, true},
        ReaderCase{"two_values_in_one_frame", {rawFrame("1 2")}, {}, true},
        ReaderCase{"invalid_utf8", {rawFrame("\"\xff\xfe\"")}, {}, true},
        ReaderCase{"nothing_after_a_broken_frame", {rawFrame("1") + rawFrame("{") + rawFrame("2")}, {Json(1)}, true}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST(FrameReaderTest, KeepsNoMoreThanTheUnreadBytes) {
  FrameReader reader;
  const QByteArray frame = *encodeFrame(Json(std::string(1000, 'z')));
  for (int i = 0; i < 100; ++i) {
    reader.append(frame.left(500));
    reader.append(frame.mid(500));
    ASSERT_TRUE(reader.next());
  }
  EXPECT_EQ(reader.buffered(), 0);
}
