#include "app/core/utils/logPanel/debug_log_panel_page.h"
#include "app/core/utils/logPanel/debug_log_row_delegate.h"
#include "app/core/utils/logPanel/debug_log_style.h"
#include "app/core/utils/logPanel/debug_logger.h"
#include "app_theme/app_theme.h"
#include "app_theme/base_theme.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::core;

namespace {

constexpr QChar kEllipsis(0x2026);

class Panel : public testing::Test {
protected:
  void SetUp() override {
    logger.log(QStringLiteral("Quote socket CLOSED"), QStringLiteral("ERROR"));
    logger.log(QStringLiteral("Order placed 00700.hk"));
    logger.log(QStringLiteral("revoke notice 7"), QStringLiteral("INFO"));
    logger.log(QStringLiteral("order cancelled"));
    logger.log(QStringLiteral("[Revoke] handled"), QStringLiteral("WARNING"));
    page = std::make_unique<DebugLogPanelPage>(logger);
    page->resize(640, 480);
  }

  [[nodiscard]] QString countLine() const { return page->findChild<QLabel*>(QStringLiteral("countLine"))->text(); }
  [[nodiscard]] QStringList shownMessages() const {
    QStringList out;
    for (const LogEntry& e : page->shownEntries()) out << e.message;
    return out;
  }
  [[nodiscard]] QList<QPushButton*> chips() const {
    return page->findChildren<QPushButton*>(QStringLiteral("tagChip"));
  }
  [[nodiscard]] QPushButton* chip(const QString& tag) const {
    for (QPushButton* c : chips()) {
      if (c->text() == tag) return c;
    }
    return nullptr;
  }
  [[nodiscard]] bool emptyStateShown() const {
    auto* empty = page->findChild<QLabel*>(QStringLiteral("emptyState"));
    return page->findChild<QStackedWidget*>()->currentWidget() == empty;
  }
  void search(const QString& text) { page->findChild<QLineEdit*>(QStringLiteral("searchField"))->setText(text); }

  clock::FakeClock clock{QDateTime(QDate(2024, 3, 4), QTime(9, 5, 3), Qt::LocalTime).toUTC()};
  DebugLogger logger{&clock};
  std::unique_ptr<DebugLogPanelPage> page;
};

TEST_F(Panel, ShowsEveryEntryWithFixedTexts) {
  EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("title"))->text(), u"📋 调试日志"_qs);
  EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("clearButton"))->text(), u"清空"_qs);
  EXPECT_EQ(page->findChild<QLineEdit*>(QStringLiteral("searchField"))->placeholderText(), u"搜索日志..."_qs);
  EXPECT_EQ(countLine(), u"共 5 条日志"_qs);
  EXPECT_EQ(shownMessages().size(), 5);
  EXPECT_EQ(shownMessages().front(), u"Quote socket CLOSED"_qs);
  EXPECT_FALSE(emptyStateShown());

  // One chip per tag, in order of first appearance, none selected.
  QStringList tags;
  for (QPushButton* c : chips()) {
    tags << c->text();
    EXPECT_FALSE(c->isChecked());
  }
  EXPECT_EQ(tags, (QStringList{u"ERROR"_qs, u"DEBUG"_qs, u"INFO"_qs, u"WARNING"_qs}));
}

TEST_F(Panel, SearchIsCaseInsensitive) {
  struct Case {
    QString typed;
    QStringList shown;
  };
  const QStringList orders{u"Order placed 00700.hk"_qs, u"order cancelled"_qs};
  const QStringList revokes{u"revoke notice 7"_qs, u"[Revoke] handled"_qs};
  const Case cases[] = {
      {u"order"_qs, orders},       {u"ORDER"_qs, orders},   {u"oRdEr"_qs, orders},
      {u"REVOKE"_qs, revokes},     {u"closed"_qs, {u"Quote socket CLOSED"_qs}},
      {u"no such text"_qs, {}},    {u""_qs, {}},
  };
  for (const Case& c : cases) {
    search(c.typed);
    EXPECT_EQ(page->searchText(), c.typed.toLower());
    const QStringList expected = c.typed.isEmpty() ? QStringList{u"Quote socket CLOSED"_qs, u"Order placed 00700.hk"_qs,
                                                                 u"revoke notice 7"_qs, u"order cancelled"_qs,
                                                                 u"[Revoke] handled"_qs}
                                                   : c.shown;
    EXPECT_EQ(shownMessages(), expected) << c.typed.toStdString();
    EXPECT_EQ(countLine(), QStringLiteral("共 %1 条日志").arg(expected.size()));
    EXPECT_EQ(emptyStateShown(), expected.isEmpty());
  }
}

TEST_F(Panel, TagChipsSelectAndCombineWithSearch) {
  chip(u"DEBUG"_qs)->click();
  EXPECT_EQ(page->selectedTags(), QStringList{u"DEBUG"_qs});
  EXPECT_TRUE(chip(u"DEBUG"_qs)->isChecked());
  EXPECT_EQ(shownMessages(), (QStringList{u"Order placed 00700.hk"_qs, u"order cancelled"_qs}));

  chip(u"ERROR"_qs)->click();
  EXPECT_EQ(shownMessages(),
            (QStringList{u"Quote socket CLOSED"_qs, u"Order placed 00700.hk"_qs, u"order cancelled"_qs}));
  EXPECT_EQ(countLine(), u"共 3 条日志"_qs);

  search(u"CANCEL"_qs);
  EXPECT_EQ(shownMessages(), QStringList{u"order cancelled"_qs});

  search(QString());
  chip(u"DEBUG"_qs)->click();
  chip(u"ERROR"_qs)->click();
  EXPECT_TRUE(page->selectedTags().isEmpty());
  EXPECT_EQ(countLine(), u"共 5 条日志"_qs);
}

TEST_F(Panel, ReadsTheLogOnlyWhenItsOwnControlsRebuildIt) {
  logger.log(QStringLiteral("arrived while open"));
  EXPECT_EQ(countLine(), u"共 5 条日志"_qs);
  search(u"arrived"_qs);
  EXPECT_EQ(shownMessages(), QStringList{u"arrived while open"_qs});
}

TEST_F(Panel, ClearShowsTheEmptyStateAtOnce) {
  chip(u"INFO"_qs)->click();
  page->findChild<QPushButton*>(QStringLiteral("clearButton"))->click();
  EXPECT_EQ(logger.size(), 0);
  EXPECT_EQ(countLine(), u"共 0 条日志"_qs);
  EXPECT_TRUE(emptyStateShown());
  EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("emptyState"))->text(), u"暂无日志"_qs);
  EXPECT_TRUE(chips().isEmpty());
  // The cleared tag does not keep filtering entries logged afterwards.
  EXPECT_TRUE(page->selectedTags().isEmpty());
  logger.log(QStringLiteral("fresh"));
  search(u"f"_qs);
  EXPECT_EQ(shownMessages(), QStringList{u"fresh"_qs});
}

TEST_F(Panel, CloseButtonAsksToClose) {
  QSignalSpy spy(page.get(), &DebugLogPanelPage::closeRequested);
  page->findChild<QToolButton*>(QStringLiteral("closeButton"))->click();
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(Panel, NewestEntryIsInViewAndShortListsSitAtTheBottom) {
  page->show();
  auto* list = page->findChild<QListView*>(QStringLiteral("logList"));
  ASSERT_NE(list, nullptr);
  const auto lastRowBottomGap = [&] {
    const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
    const int bottom = list->viewport()->mapTo(list, list->visualRect(last).bottomLeft()).y();
    return list->height() - 1 - bottom;
  };
  EXPECT_LE(std::abs(lastRowBottomGap()), 2);
  EXPECT_GT(list->viewport()->geometry().top(), 0);

  for (int i = 0; i < 300; ++i) logger.log(QStringLiteral("line %1").arg(i));
  search(u"line"_qs);
  EXPECT_EQ(list->viewport()->geometry().top(), 0);
  EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
  EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
  EXPECT_LE(std::abs(lastRowBottomGap()), 2);
}

TEST(DebugLogRows, MessagesAreCutAfterTwoLinesWithAnEllipsis) {
  const QFont font = DebugLogRowDelegate::monoFont();
  const QFontMetrics fm(font);
  const int width = fm.horizontalAdvance(QString(20, u'x')) + 1;
  struct Case {
    QString text;
    QStringList lines;  // empty: checked by the elision rules below
  };
  const Case cases[] = {
      {u"short"_qs, {u"short"_qs}},
      {u"a\nb"_qs, {u"a"_qs, u"b"_qs}},
      {u"a\nb\nc"_qs, {u"a"_qs, QStringLiteral("b") + kEllipsis}},
      {u"a\r\nb\r\nc\r\nd"_qs, {u"a"_qs, QStringLiteral("b") + kEllipsis}},
      {QString(20, u'x') + QString(20, u'y'), {QString(20, u'x'), QString(20, u'y')}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DebugLogRowDelegate::messageLines(c.text, font, width, 2), c.lines) << c.text.toStdString();
  }

  for (const QString& text : {QString(500, u'x'), QString(100000, u'y'), QString(60, u'订'),
                              QStringLiteral("word ").repeated(40), QString(20, u'x') + u'\n' + QString(40, u'z')}) {
    const QStringList lines = DebugLogRowDelegate::messageLines(text, font, width, 2);
    ASSERT_EQ(lines.size(), 2) << text.left(50).toStdString();
    EXPECT_TRUE(lines[1].endsWith(kEllipsis)) << lines[1].toStdString();
    EXPECT_FALSE(lines[0].endsWith(kEllipsis));
    for (const QString& l : lines) EXPECT_LE(fm.horizontalAdvance(l), width) << l.toStdString();
  }
}

TEST(DebugLogRows, BadgeColourFollowsTheTagInUpperCaseInEachTheme) {
  for (const qorvi::theme::ThemeType* type : {&qorvi::theme::pcLightTheme(), &qorvi::theme::pcDarkTheme()}) {
    const auto theme = type->theme();
    const qorvi::theme::CustomColor& palette = theme->color();
    const std::pair<const char*, QColor> cases[] = {
        {"ERROR", palette.red},  {"error", palette.red},       {"Warning", palette.orange},
        {"INFO", palette.blue},  {"info", palette.blue},       {"DEBUG", palette.emerald},
        {"TRACE", palette.emerald}, {"", palette.emerald}};
    for (const auto& [tag, colour] : cases) {
      EXPECT_EQ(debug_log_style::tagColor(QString::fromLatin1(tag), palette), colour) << tag;
    }
  }
}

TEST_F(Panel, RowsPaintTheirBadgeColour) {
  page->show();
  const auto contains = [&](QRgb rgb) {
    const QImage image = page->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        if (row[x] == rgb) return true;
      }
    }
    return false;
  };
  const qorvi::theme::CustomColor& palette = qorvi::theme::AppTheme::of(page.get()).color();
  const QRgb red = palette.red.rgba();
  EXPECT_TRUE(contains(red));
  chip(u"DEBUG"_qs)->click();
  EXPECT_FALSE(contains(red));
  EXPECT_TRUE(contains(palette.emerald.rgba()));
}

TEST_F(Panel, RowHeightFollowsTheShownLines) {
  page->show();
  auto* list = page->findChild<QListView*>(QStringLiteral("logList"));
  logger.clear();
  logger.log(QStringLiteral("one"));
  logger.log(QString(2000, u'x'));
  logger.log(QStringLiteral("a\nb\nc\nd\ne"));
  search(u"o"_qs);
  search(QString());
  ASSERT_EQ(list->model()->rowCount(), 3);
  const int one = list->sizeHintForRow(0);
  const int longRow = list->sizeHintForRow(1);
  const int manyLines = list->sizeHintForRow(2);
  EXPECT_GT(longRow, one);
  EXPECT_EQ(longRow, manyLines);
  EXPECT_EQ(longRow - one, QFontMetrics(DebugLogRowDelegate::monoFont()).lineSpacing());
}

}  // namespace
