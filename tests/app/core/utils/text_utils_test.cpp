#include "app/core/utils/text_utils.h"

#include "app/extension/num_extension.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::core {
namespace {

TEST(TextUtils, MeasuresWidthAndLines) {
  QFont font;
  font.setPixelSize(14);
  const qreal one = TextUtils::paintWidthWithTextStyle(QStringLiteral("8888"), font);
  const qreal two = TextUtils::paintWidthWithTextStyle(QStringLiteral("88888888"), font);
  EXPECT_GT(one, 0);
  EXPECT_NEAR(two, 2 * one, 1.0);

  EXPECT_NEAR(TextUtils::textHeight(QStringLiteral("短")), 14 * 1.2, 0.01);
  const QString longText = QString(200, QChar(u'字'));
  const qreal tall = TextUtils::textHeight(longText);
  EXPECT_GT(tall, 14 * 1.2 * 5);

  EXPECT_FALSE(TextUtils::isTextOverLines(QStringLiteral("short"), font, 200));
  EXPECT_TRUE(TextUtils::isTextOverLines(longText, font, 200));
  // Exactly five lines is not over.
  const qreal glyph = TextUtils::paintWidthWithTextStyle(QStringLiteral("字"), font);
  EXPECT_FALSE(TextUtils::isTextOverLines(QString(50, QChar(u'字')), font, glyph * 10 + 0.5));
  EXPECT_TRUE(TextUtils::isTextOverLines(QString(51, QChar(u'字')), font, glyph * 10 + 0.5));
}

TEST(TextUtils, EveryLineBreakStartsALine) {
  QFont font;
  font.setPixelSize(14);
  for (const QString& text : {QStringLiteral("一\n二\n三"), QStringLiteral("一\r\n二\r\n三"), QStringLiteral("一\r二\n三")}) {
    EXPECT_EQ(TextUtils::lineCount(text, font, 336), 3) << text.toStdString();
  }
  EXPECT_NEAR(TextUtils::textHeight(QStringLiteral("a\nb")), 2 * 14 * 1.2, 0.01);
}

TEST(TextUtils, CachedWidthsFollowTheFontAndText) {
  QFont small;
  small.setPixelSize(12);
  QFont bold = small;
  bold.setBold(true);
  QFont large = small;
  large.setPixelSize(24);
  const QString title = QStringLiteral("委托明细 12");
  for (const QFont& font : {small, bold, large, small}) {
    SCOPED_TRACE(font.toString().toStdString());
    for (const QString& text : {title, QStringLiteral("委托"), QString()}) {
      const qreal fresh = TextUtils::paintWidthWithTextStyle(text, font);
      EXPECT_EQ(TextUtils::cachedPaintWidth(text, font), fresh);
      EXPECT_EQ(TextUtils::cachedPaintWidth(text, font), fresh);  // from the cache
    }
  }
  // Same text, different font: never the other font's width.
  EXPECT_GT(TextUtils::cachedPaintWidth(title, large), TextUtils::cachedPaintWidth(title, small) * 1.5);
  TextUtils::clearPaintWidthCache();
  EXPECT_EQ(TextUtils::cachedPaintWidth(title, bold), TextUtils::paintWidthWithTextStyle(title, bold));
}

TEST(NumExtension, SpacingBoxes) {
  std::unique_ptr<QWidget> w(extension::widthBox(12));
  std::unique_ptr<QWidget> h(extension::heightBox(8));
  EXPECT_EQ(w->minimumWidth(), 12);
  EXPECT_EQ(w->maximumWidth(), 12);
  EXPECT_EQ(h->maximumHeight(), 8);
}

}  // namespace
}  // namespace qorvi::core
