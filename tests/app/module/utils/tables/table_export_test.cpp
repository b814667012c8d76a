// The xlsx export of a table, read back from the file: the header row, the
// merged "no data" row, which cells are numbers and which stay text, font
// colours, the sheet name, a cancelled dialog and an unwritable target.
#include "app/module/utils/tables/table/table_export.h"

#include "app/core/utils/app_utils.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/loading/qorv_loading.h"
#include "async/blocking_wait.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

struct Cell {
  QString content;
  std::optional<QColor> color;
};
using RowTableExport = std::vector<Cell>;

// A table of fixed rows; "b" is excluded by the tests that pass it.
class FixedTable final : public TableBaseViewModel<RowTableExport> {
public:
  explicit FixedTable(std::vector<RowTableExport> rows, int = 0) : TableBaseViewModel({QStringLiteral("a"), RankSortType::DESC}), _rows(std::move(rows)) {
    std::vector<Column> columns;
    const QStringList fields{"a", "b", "c"};
    for (int i = 0; i < fields.size(); ++i) {
      Column c{{.field = fields[i], .titleBuilder = [f = fields[i]](BuildContext) { return f.toUpper(); },
                .align = i == 0 ? DTItemAlign::left : DTItemAlign::right},
               [i](BuildContext, int, const RowTableExport& r) {
                 return TableItemData({.content = r[static_cast<std::size_t>(i)].content,
                                       .contentColor = r[static_cast<std::size_t>(i)].color,
                                       .supportPrivateMode = true,
                                       .isPrivateMode = true});
               }};
      columns.push_back(std::move(c));
    }
    setColumns(std::move(columns));
    start();
  }
  [[nodiscard]] QString getItemSymbol(int row) const override { return rows()[static_cast<std::size_t>(row)][0].content; }

protected:
  QCoro::Task<std::optional<Page>> requestPage(PageRequest) override { co_return Page{_rows, false}; }

private:
  std::vector<RowTableExport> _rows;
};

RowTableExport row(const char* a, const char* b, const char* c, std::optional<QColor> color = std::nullopt) {
  return RowTableExport{Cell{QString::fromUtf8(a), std::nullopt}, Cell{QString::fromUtf8(b), std::nullopt}, Cell{QString::fromUtf8(c), color}};
}

QString unzipped(const QString& file, const QString& member) {
  QProcess p;
  p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput());
}

class TableExportTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ui::QORVLoading::dismiss();
    AppUtilsHost host;
    host.savePath = [this](QString suggested, QString suffix) -> QCoro::Task<std::optional<QString>> {
      asked << suggested << suffix;
      std::optional<QString> chosen = answer;
      co_return chosen;
    };
    AppUtils::setHost(std::move(host));
  }
  void TearDown() override { AppUtils::setHost({}); }

  void exportTable(FixedTable& table, QStringList exclude = {}) {
    test::drainEvents();
    QWidget context;
    async::blockingWait(table.exportTableToExcel(&context, {{QStringLiteral("c"), 30}}, QStringLiteral("Positions_20240105"),
                                                 std::move(exclude)));
  }
  [[nodiscard]] QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir dir;
  QStringList asked;
  std::optional<QString> answer;
};

TEST_F(TableExportTest, AnEmptyTableHasTheHeaderAndOneMergedNoDataRow) {
  FixedTable table(std::vector<RowTableExport>{});
  answer = dir.filePath(QStringLiteral("out.xlsx"));
  exportTable(table);
  EXPECT_EQ(asked, (QStringList{"Positions_20240105.xlsx", "xlsx"}));
  ASSERT_TRUE(QFile::exists(*answer)) << files().join(u',').toStdString() << " toast: " << (ui::LoadingController::instance().content() ? ui::LoadingController::instance().content()->status.value_or(QString()).toStdString() : std::string("none"));
  const QString sheet = unzipped(*answer, QStringLiteral("xl/worksheets/sheet1.xml"));
  EXPECT_TRUE(sheet.contains(QStringLiteral("<mergeCell ref=\"A2:C2\"/>"))) << sheet.toStdString();
  EXPECT_TRUE(unzipped(*answer, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("暂无数据")));
  const QString workbook = unzipped(*answer, QStringLiteral("xl/workbook.xml"));
  EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"Positions_20240105\""))) << workbook.toStdString();
  const QString styles = unzipped(*answer, QStringLiteral("xl/styles.xml"));
  EXPECT_TRUE(styles.contains(QStringLiteral("FFC0D9F4"), Qt::CaseInsensitive)) << "the header fill";
  EXPECT_EQ(files(), QStringList{"out.xlsx"}) << "no temporary file left";
}

TEST_F(TableExportTest, CodesAndLongOrderNumbersStayTextPlainDecimalsAreNumbers) {
  const QColor red = QColor::fromRgb(0xF5, 0x43, 0x45);
  FixedTable table(std::vector<RowTableExport>{row("00700", "x", "+12.5", red), row("1234567890123456789", "x", "12.5"),
                                    row("--", "x", "0.5"), row("AAPL.US", "x", "1,234.00")});
  answer = dir.filePath(QStringLiteral("mixed.xlsx"));
  exportTable(table, {QStringLiteral("b"), QStringLiteral("nothing")});
  const QString sheet = unzipped(*answer, QStringLiteral("xl/worksheets/sheet1.xml"));
  const QString strings = unzipped(*answer, QStringLiteral("xl/sharedStrings.xml"));
  // Column b left out: the rest close up to A and B.
  EXPECT_FALSE(sheet.contains(QStringLiteral("r=\"C2\"")));
  for (const char* text : {"00700", "1234567890123456789", "--", "AAPL.US", "1,234.00"}) {
    EXPECT_TRUE(strings.contains(QString::fromLatin1(">%1<").arg(QString::fromLatin1(text)))) << text;
  }
  EXPECT_TRUE(sheet.contains(QStringLiteral("<v>12.5</v>"))) << sheet.toStdString();
  EXPECT_FALSE(strings.contains(QStringLiteral(">+12.5<"))) << "a leading plus is still a number";
  EXPECT_FALSE(strings.contains(QStringLiteral(">12.5<")));
  EXPECT_TRUE(sheet.contains(QStringLiteral("<v>0.5</v>")));
  EXPECT_TRUE(strings.contains(QStringLiteral(">C<")) && !strings.contains(QStringLiteral("* * * *")))
      << "the private mask does not apply to the file";
  const QString styles = unzipped(*answer, QStringLiteral("xl/styles.xml"));
  EXPECT_TRUE(styles.contains(QStringLiteral("rgb=\"FFF54345\""), Qt::CaseInsensitive)) << styles.toStdString();
  EXPECT_EQ(exportColorName(red), QStringLiteral("fff54345"));
  const QString widths = sheet;
  EXPECT_TRUE(widths.contains(QStringLiteral("width=\"30")) || widths.contains(QStringLiteral("width=\"30.7"))) << "the given width of c";
}

TEST_F(TableExportTest, ACancelledDialogWritesNothing) {
  FixedTable table(std::vector<RowTableExport>{row("00700", "x", "1")});
  answer = std::nullopt;
  exportTable(table);
  EXPECT_TRUE(files().isEmpty());
  EXPECT_FALSE(ui::LoadingController::instance().content().has_value());
}

TEST_F(TableExportTest, AnUnwritableTargetSaysSoAndLeavesNoFile) {
  FixedTable table(std::vector<RowTableExport>{row("00700", "x", "1")});
  answer = dir.filePath(QStringLiteral("missing/folder/out.xlsx"));
  exportTable(table);
  EXPECT_TRUE(files().isEmpty());
  const auto& shown = ui::LoadingController::instance().content();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->status, QStringLiteral("导出失败"));
}

TEST(TableExportNumberTest, WhatIsWrittenAsANumber) {
  struct Case {
    QString content;
    std::optional<double> number;
  };
  for (const Case& c : std::vector<Case>{{"12.5", 12.5},
                                         {"+12.5", 12.5},
                                         {"-0.25", -0.25},
                                         {"0", 0},
                                         {"0.001", 0.001},
                                         {"1e5", 100000},
                                         {"123456789012345", 123456789012345.0},
                                         {"1234567890123456", std::nullopt},
                                         {"00700", std::nullopt},
                                         {"-007", std::nullopt},
                                         {"12.5%", std::nullopt},
                                         {"--", std::nullopt},
                                         {"", std::nullopt},
                                         {"1,234", std::nullopt}}) {
    EXPECT_EQ(exportNumber(c.content), c.number) << c.content.toStdString();
  }
}

}  // namespace
}  // namespace qorvi::module::tables
