#include "app/widgets/table/cell_text_image.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"

#include "support/painted_texts.h"
#include "table_fixture.h"

#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::table {
namespace {

QFont cellFont(int px) {
  QFont f;
  f.setPixelSize(px);
  return f;
}

QStaticText shaped(const QString& text, const QFont& font) {
  QStaticText t(text);
  t.setTextFormat(Qt::PlainText);
  t.prepare(QTransform(), font);
  return t;
}

// Whether images of `font` blend like plain text here (the probe runs on a
// pool thread; its answer is waited for).
bool imagesMatch(const QFont& font, qreal scale) {
  (void)CellTextImage::matchesPlainText(font, scale);
  const bool alike = CellTextImage::probe(font, scale);
  if (alike) {
    QTest::qWaitFor([&] { return CellTextImage::matchesPlainText(font, scale); }, 5000);
    EXPECT_TRUE(CellTextImage::matchesPlainText(font, scale));
  }
  return alike;
}

QImage target(qreal scale) {
  QImage image(QSize(160, 40) * scale, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0xF4, 0xEE, 0xE2));
  image.setDevicePixelRatio(scale);
  return image;
}

// Figures at whole and fractional positions and device scales land on the
// same pixels from the image as drawn plainly; the first draw after a change
// is plain and the second makes the image.
TEST(CellTextImage, FiguresFromTheImageMatchPlainTextAtEveryPositionAndScale) {
  const QFont font = cellFont(13);
  const QColor pens[] = {QColor(0x30, 0x33, 0x3A), QColor(0xE9, 0x24, 0x24, 150)};
  for (const qreal scale : {1.0, 2.0}) {
    const bool alike = imagesMatch(font, scale);
    for (const QString& text : {QStringLiteral("300.20"), QStringLiteral("150.1K"), QStringLiteral("( 12)"),
                                QStringLiteral("--"), QStringLiteral("-1.25%"), QStringLiteral("12:30:05")}) {
      const QStaticText st = shaped(text, font);
      for (const qreal x : {10.0, 10.25, 10.5, 11.75}) {
        for (const QColor& pen : pens) {
          SCOPED_TRACE(QStringLiteral("%1 at %2 scale %3 alpha %4").arg(text).arg(x).arg(scale).arg(pen.alpha()).toStdString());
          QImage plain = target(scale);
          {
            QPainter p(&plain);
            p.setFont(font);
            p.setPen(pen);
            p.drawStaticText(QPointF(x, 12), st);
          }
          CellTextImage cached;
          QImage first = target(scale);
          {
            QPainter p(&first);
            EXPECT_FALSE(cached.draw(p, QPointF(x, 12), st, st.size(), font, pen));
          }
          QImage second = target(scale);
          {
            QPainter p(&second);
            const bool fromImage = cached.draw(p, QPointF(x, 12), st, st.size(), font, pen);
            EXPECT_EQ(fromImage, alike);
            if (!fromImage) {
              p.setFont(font);
              p.setPen(pen);
              p.drawStaticText(QPointF(x, 12), st);
            }
          }
          EXPECT_EQ(second, plain);
        }
      }
    }
  }
}

// Words and other scripts come from glyphs that touch or from a fallback font
// blending gamma-corrected: always plain. A cleared image starts over.
TEST(CellTextImage, OtherTextsStayPlainAndAClearedImageStartsOver) {
  const QFont font = cellFont(13);
  const bool alike = imagesMatch(font, 1);
  for (const QString& text : {QStringLiteral("买入"), QStringLiteral("Apple"), QStringLiteral("K2"), QString()}) {
    const QStaticText st = shaped(text, font);
    CellTextImage cached;
    QImage image = target(1);
    QPainter p(&image);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(cached.draw(p, QPointF(4, 4), st, st.size(), font, Qt::black)) << text.toStdString();
  }
  if (!alike) GTEST_SKIP() << "this platform's text blends gamma-corrected: every text is drawn plainly";
  const QStaticText st = shaped(QStringLiteral("88.8"), font);
  CellTextImage cached;
  QImage image = target(1);
  QPainter p(&image);
  EXPECT_FALSE(cached.draw(p, QPointF(4, 4), st, st.size(), font, Qt::black));
  EXPECT_TRUE(cached.draw(p, QPointF(4, 4), st, st.size(), font, Qt::black));
  // Another sub-pixel position needs another image: plain first.
  EXPECT_FALSE(cached.draw(p, QPointF(4.5, 4), st, st.size(), font, Qt::black));
  cached.clear();
  EXPECT_FALSE(cached.hasImage());
  EXPECT_FALSE(cached.draw(p, QPointF(4, 4), st, st.size(), font, Qt::black));
}

// A price column whose colour comes from the theme.
class Prices final : public GridModel {
public:
  const QWidget* owner = nullptr;
  double base = 300.2;
  [[nodiscard]] int rowCount() const override { return 12; }
  void cell(int row, int column, GridCell& out) const override {
    const auto& c = theme::AppTheme::of(owner).color();
    const double price = base + 0.1 * row;
    if (column == 0) {
      out = GridCell::ofNumber(QString::number(price, 'f', 2), c.raise, 13);
    } else {
      out = GridCell::ofNumber(QString::number(price * 1000, 'f', 0), c.primary, 12);
    }
  }
  [[nodiscard]] QString rowIdentity(int row) const override { return QString::number(row); }
};

struct Table {
  test::TableFixture f;
  Prices rows;
  GridView* view = new GridView(&f.window);
  Table() {
    rows.owner = view;
    GridSpec spec;
    spec.columns = {GridColumn{GridColumn::Sizing::fixed, 90.5}, GridColumn{GridColumn::Sizing::fixed, 100}};
    spec.rowHeight = 23;
    spec.scrollsSideways = false;
    spec.columns[1].cellColors = {QColor(0xFA, 0xFA, 0xF0)};
    view->setSpec(spec);
    view->setModel(&rows);
    view->setGeometry(0, 0, 200, 12 * 23);
    f.showWindow({200, 12 * 23});
  }
  QImage shot() { return view->viewport()->grab().toImage(); }
};

// A table painted from its cells' images shows what it showed plainly, and a
// cell whose value or theme changed shows what a new table shows.
TEST(CellTextImage, ATablePaintedFromImagesMatchesAFreshTableAfterValueAndThemeChanges) {
  auto appTheme = test::makeTheme(false);
  // What a new table shows, drawn plainly.
  const auto fresh = [](double base) {
    CellTextImage::setEnabled(false);
    Table t;
    t.rows.base = base;
    t.view->reset();
    t.f.runFrames(1);
    const QImage shown = t.shot();
    CellTextImage::setEnabled(true);
    return shown;
  };

  Table t;
  // The view's own fonts, probed before the second paint.
  bool alike = true;
  for (const int px : {12, 13}) {
    QFont f = t.view->font();
    f.setPixelSize(px);
    f.setWeight(QFont::Normal);
    alike = imagesMatch(f, 1) && alike;
  }
  const QImage plain = fresh(300.2);
  const quint64 made = CellTextImage::imagesMade();
  (void)t.shot();
  const QImage fromImages = t.shot();
  if (alike) {
    EXPECT_GE(CellTextImage::imagesMade() - made, 24u);
  }
  EXPECT_EQ(fromImages, plain);

  t.rows.base = 301.7;
  for (int r = 0; r < 12; ++r) t.view->updateRow(r);
  t.f.runFrames(2);
  const QImage changed = fresh(301.7);
  EXPECT_NE(changed, plain);
  const quint64 before = CellTextImage::imagesMade();
  EXPECT_EQ(t.shot(), changed);
  EXPECT_EQ(t.shot(), changed);  // from the new images
  if (alike) {
    EXPECT_GE(CellTextImage::imagesMade() - before, 24u);
  }

  appTheme->setThemeType(theme::pcDarkTheme());
  QTest::qWait(0);
  t.f.runFrames(1);
  const QImage dark = fresh(301.7);
  EXPECT_NE(dark, changed);
  EXPECT_EQ(t.shot(), dark);
  EXPECT_EQ(t.shot(), dark);
}

// A printer, a PDF or a text recorder is given the figures as text, also
// once the screen draws them from images and glyph runs.
TEST(CellTextImage, APaintOffTheScreenGetsTheFiguresAsText) {
  auto appTheme = test::makeTheme(false);
  Table t;
  for (int i = 0; i < 3; ++i) (void)t.shot();
  QStringList texts;
  for (const auto& painted : qorvi::test::paintedTexts(t.view->viewport())) texts += painted.text;
  EXPECT_TRUE(texts.contains(QStringLiteral("300.20"))) << texts.join(u'|').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("300200"))) << texts.join(u'|').toStdString();
}

}  // namespace
}  // namespace qorvi::table
