// A message card decides over-length in logical pixels at its own text width:
// a message that takes six lines there starts collapsed with "展开" on a 1× and
// on a 2× display alike. Each ratio runs this binary again under
// QT_SCALE_FACTOR, where the probe below checks a single card and the list's
// painted rows. The list measures a card once per width: painting, scrolling
// and a relayout at the same width measure nothing more.
#include "app/module/_main/pages/message/message_card.h"
#include "app/module/_main/pages/message/message_list_rows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QProcess>
#include <QScrollBar>
#include <QTextLayout>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

constexpr int kCardWidth = 520;
constexpr char kProbeRatio[] = "QORVI_MESSAGE_CARD_PROBE_RATIO";

// Six lines at the card's logical text width: short lines broken by the
// sender, and one paragraph that wraps to six lines (three at twice the width).
std::vector<Json> sixLineMessages() {
  QString lines;
  for (int i = 0; i < 6; ++i) lines += QStringLiteral("第%1行 line %1\n").arg(i);
  QFont font;
  font.setPixelSize(13);
  const QString word = QStringLiteral("港股通 ");
  const int perLine = (kCardWidth - 2 * MessageCard::kHorizontalPadding) / QFontMetrics(font).horizontalAdvance(word);
  const QString paragraph = word.repeated(5 * perLine + perLine / 2).trimmed();
  return {Json{{"title", "t"}, {"content", lines.trimmed().toStdString()}},
          Json{{"title", "t"}, {"content", paragraph.toStdString()}},
          Json{{"title", "t"}, {"content", paragraph.repeated(8).toStdString()}}};
}

// Lines of `text` at a text width, laid out in full.
int laidOutLines(QString text, int width) {
  QFont font;
  font.setPixelSize(13);
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  int lines = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines) line.setLineWidth(width);
  layout.endLayout();
  return lines;
}

TEST(MessageCardRatioProbe, SixLinesStartCollapsed) {
  const QByteArray ratio = qgetenv(kProbeRatio);
  if (ratio.isEmpty()) GTEST_SKIP() << "runs as the child of a ratio test";
  for (const Json& message : sixLineMessages()) {
    SCOPED_TRACE(message.dump());
    MessageCard card(message);
    card.resize(kCardWidth, card.heightForWidth(kCardWidth));
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    ASSERT_EQ(card.devicePixelRatio(), ratio.toDouble());
    (void)card.grab();
    EXPECT_TRUE(card.overLong());
    EXPECT_FALSE(card.expanded());
    EXPECT_EQ(card.actionText(), "展开");

    // The same message as a row of the list.
    MessageRows rows;
    rows.resize(kCardWidth, 400);
    rows.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rows));
    rows.append(Json::array({message}));
    (void)rows.viewport()->grab();
    const QRect row = rows.rowRect(0);
    EXPECT_TRUE(rows.card(0).overLong(row.width()));
    EXPECT_FALSE(rows.card(0).expanded());
    EXPECT_EQ(rows.card(0).actionText(row.width()), "展开");
    EXPECT_EQ(rows.cards().first()->actionText(), "展开");
  }
}

class MessageCardRatioTest : public ::testing::TestWithParam<int> {};

TEST_P(MessageCardRatioTest, SixLineCardStartsCollapsedWithToggle) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(GetParam()));
  env.insert(QString::fromLatin1(kProbeRatio), QString::number(GetParam()));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=MessageCardRatioProbe.SixLinesStartCollapsed")});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QString output = QString::fromUtf8(child.readAll());
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  // The probe ran rather than skipped.
  EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("SKIPPED"))) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ratios, MessageCardRatioTest, ::testing::Values(1, 2));

TEST(MessageRowsTest, MeasuresOncePerCardAndWidth) {
  Json list = Json::array();
  for (const Json& message : sixLineMessages()) {
    for (int i = 0; i < 15; ++i) list.push_back(message);
  }
  MessageRows rows;
  rows.resize(kCardWidth, 300);
  rows.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&rows));
  const qint64 before = MessageCard::measureCount();
  rows.append(list);
  QApplication::processEvents();
  const qint64 cards = qint64(list.size());
  EXPECT_EQ(MessageCard::measureCount() - before, cards);

  // Repaints, scrolling, a next page and a relayout at the same width.
  for (int value : {0, 400, rows.verticalScrollBar()->maximum(), 0}) {
    rows.verticalScrollBar()->setValue(value);
    (void)rows.viewport()->grab();
  }
  rows.append(Json::array({list[0]}), 0);
  rows.resize(kCardWidth, 350);
  QApplication::processEvents();
  (void)rows.viewport()->grab();
  EXPECT_EQ(MessageCard::measureCount() - before, cards + 1);

  // A new width measures every card again, and a narrower one keeps the clamp.
  rows.resize(kCardWidth - 100, 350);
  QApplication::processEvents();
  EXPECT_EQ(MessageCard::measureCount() - before, 2 * (cards + 1));
  EXPECT_EQ(rows.card(0).actionText(rows.rowRect(0).width()), "展开");
}

// Long content is found over-long without a layout; around five lines the
// decision and the clamped lines must still be those of a full layout.
TEST(MessageCardLayoutTest, OverLengthAgreesWithFullLayout) {
  const QStringList units = {QStringLiteral("港股通交易"), QStringLiteral("trading "), QStringLiteral("iiil "),
                             QStringLiteral("WWWWW"), QStringLiteral("é\u0301 "), QStringLiteral("line\n"), QStringLiteral("trad\u00ading\u200b"),
                             QStringLiteral("https://example.com/a/very/long/path?")};
  QFont font;
  font.setPixelSize(13);
  const int lineSpacing = QFontMetrics(font).lineSpacing();
  for (const QString& unit : units) {
    for (int width : {120, 300, 520}) {
      for (int repeat = 1; repeat < 400; repeat += 1 + repeat / 4) {
        const QString text = unit.repeated(repeat);
        SCOPED_TRACE((unit + " x" + QString::number(repeat) + " at " + QString::number(width)).toStdString());
        const MessageCardLayout card(Json{{"content", text.toStdString()}});
        const int lines = laidOutLines(text, width - 2 * MessageCardLayout::kHorizontalPadding);
        ASSERT_EQ(card.overLong(width), lines > MessageCardLayout::kMaxLines);
        if (lines > MessageCardLayout::kMaxLines) {
          // Clamped to five lines; expanded to all of them.
          MessageCardLayout expanded(Json{{"content", text.toStdString()}});
          expanded.setExpanded(true);
          ASSERT_EQ(expanded.heightForWidth(width) - card.heightForWidth(width),
                    (lines - MessageCardLayout::kMaxLines) * lineSpacing);
        }
      }
    }
  }
}

// The empty picture above the rows leaves as soon as messages arrive, and the
// footer follows the last row.
TEST(MessageRowsTest, PlaceholderGivesWayToRows) {
  MessageRows rows;
  rows.resize(kCardWidth, 600);
  rows.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&rows));
  auto* footer = new QWidget;
  footer->setFixedHeight(55);
  rows.setFooter(footer);
  QPointer<QWidget> empty = new QWidget;
  empty->setFixedHeight(200);
  rows.setPlaceholder(empty);
  EXPECT_EQ(footer->geometry().top(), 200);

  rows.append(Json::array({sixLineMessages()[0]}));
  EXPECT_EQ(rows.rowRect(0).top(), 200);
  rows.setPlaceholder(nullptr);
  EXPECT_TRUE(!empty || !empty->isVisible());
  EXPECT_EQ(rows.rowRect(0).top(), 0);
  EXPECT_EQ(footer->geometry().top(), rows.rowRect(0).bottom() + 1);
  EXPECT_EQ(rows.contentHeight(), rows.rowRect(0).height() + 55);
}

TEST(MessageRowsTest, ToggleTapGrowsOnlyItsRow) {
  const Json message = sixLineMessages()[0];
  MessageRows rows;
  rows.resize(kCardWidth, 600);
  rows.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&rows));
  rows.append(Json::array({message, message}));
  const QRect first = rows.rowRect(0);
  const QRect second = rows.rowRect(1);
  const QRect toggle = rows.card(0).actionRect(first.size()).translated(first.topLeft());
  ASSERT_FALSE(toggle.isEmpty());

  QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, toggle.center());
  EXPECT_TRUE(rows.card(0).expanded());
  EXPECT_EQ(rows.card(0).actionText(first.width()), "收起");
  EXPECT_GT(rows.rowRect(0).height(), first.height());
  EXPECT_EQ(rows.rowRect(1).height(), second.height());
  EXPECT_EQ(rows.rowRect(1).top(), rows.rowRect(0).bottom() + 1);
  EXPECT_FALSE(rows.card(1).expanded());

  // A tap beside the toggle changes nothing.
  QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, rows.rowRect(1).center());
  EXPECT_FALSE(rows.card(1).expanded());

  // A row with a link: its "查看详情" opens the address, and only that.
  QList<QUrl> opened;
  MessageCard::setLinkOpener([&](QUrl url) -> QCoro::Task<bool> {
    opened << url;
    co_return true;
  });
  rows.append(Json::array({Json{{"title", "t"}, {"content", message["content"]}, {"externalLink", "https://example.com/n"}}}));
  const QRect linked = rows.rowRect(2);
  const QRect link = rows.card(2).actionRect(linked.size()).translated(linked.topLeft());
  EXPECT_EQ(rows.card(2).actionText(linked.width()), "查看详情");
  QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, linked.center());
  QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, link.center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 2000));
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com/n"))});
  EXPECT_FALSE(rows.card(2).expanded());
  MessageCard::setLinkOpener({});
}

}  // namespace
}  // namespace qorvi::module::main2
