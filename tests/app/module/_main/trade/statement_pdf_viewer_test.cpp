// A statement opens as a document: the viewer fetches it with the trading
// session of the signed-in account, paints its first page, pages and zooms,
// and saves a copy; a document it cannot fetch shows the error line.
#include "asset_detail_sim_fixture.h"

#include "app/config/settings.h"
#include "app/module/_main/pages/small_pages/pdf_viewer.h"
#include "app/module/utils/function/account_record_query.h"
#include "simulator/statement_routes.h"

#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QPdfView>
#include <QTemporaryDir>

namespace qorvi::module::main2 {
namespace {

class StatementPdfViewerTest : public AssetDetailSim {
protected:
  void SetUp() override {
    AssetDetailSim::SetUp();
    statements = std::make_unique<sim::StatementRoutes>(*sim, *users);
    statements->setToday(QDate(2026, 3, 27));
  }
  void TearDown() override {
    statements.reset();
    AssetDetailSim::TearDown();
  }

  // The address of the newest monthly statement, as the statements page opens it.
  QString newestMonthly(const QString& account) {
    const Json body{{"pageSize", 20}, {"accountNumber", account.toStdString()}, {"stmtType", "monthly"},
                    {"pageNum", 1}, {"startDate", "2025-03-27"}, {"endDate", "2026-03-27"}};
    const Json answer = async::blockingWait(
        function::queryCurrentAccountRecords(QString::fromLatin1(sim::kStatementPath), account, body));
    const Json& first = answer["realResult"]["dataList"][0]["statements"][0];
    return config::Settings::baseUrl() + json::qstr(first["pdfUrl"]);
  }

  static int darkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 80 ? 1 : 0;
    }
    return n;
  }

  std::unique_ptr<sim::StatementRoutes> statements;
};

TEST_F(StatementPdfViewerTest, AMonthlyStatementPaintsItsFirstPageAndSavesACopy) {
  const QString account = QString::fromLatin1(sim::kDemoCashAccount);
  signIn(sim::kDemoCashAccount);
  const QString url = newestMonthly(account);
  ASSERT_TRUE(url.endsWith(QStringLiteral("-monthly.pdf"))) << url.toStdString();

  PdfViewer viewer(QStringLiteral("2026-02-28月结单"), url);
  viewer.resize(700, 800);
  viewer.show();
  EXPECT_EQ(viewer.state(), PdfViewer::State::loading);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return viewer.state() != PdfViewer::State::loading; }, 20000));
  ASSERT_EQ(viewer.state(), PdfViewer::State::shown) << viewer.statusText().toStdString();
  EXPECT_EQ(viewer.pageCount(), 1);
  EXPECT_EQ(viewer.pageText(), QStringLiteral("1 / 1"));
  // The trading session went with the request: the statement answers only it.
  const QList<sim::RecordedRequest> asked = sim->requests(QUrl(url).path());
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked.front().hasHeader("Trade-Session"));

  // The first page paints: its text lies dark on the white page.
  EXPECT_TRUE(qorvi::test::waitUntil(
      [&] { return darkPixels(viewer.pages()->viewport()->grab().toImage()) > 40; }, 10000));

  viewer.zoomIn();
  EXPECT_DOUBLE_EQ(viewer.zoom(), 1.25);
  viewer.nextPage();  // one page: it stays
  EXPECT_EQ(viewer.currentPage(), 0);

  QTemporaryDir dir;
  const QString copy = dir.filePath(QStringLiteral("statement.pdf"));
  ASSERT_TRUE(viewer.saveCopyTo(copy));
  QFile saved(copy);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().startsWith("%PDF-"));
}

TEST_F(StatementPdfViewerTest, AStatementItCannotFetchShowsTheErrorLine) {
  signIn(sim::kDemoCashAccount);
  // Another account's statement: the broker refuses this session.
  const QString other = config::Settings::baseUrl() +
                        sim::StatementRoutes::statementPdfUrl(QString::fromLatin1(sim::kDemoMarginAccount),
                                                              QDate(2026, 2, 27), QStringLiteral("monthly"));
  PdfViewer viewer(QStringLiteral("月结单"), other);
  viewer.resize(600, 600);
  viewer.show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return viewer.state() != PdfViewer::State::loading; }, 20000));
  EXPECT_EQ(viewer.state(), PdfViewer::State::failed);
  EXPECT_EQ(viewer.statusText(), QStringLiteral("加载失败"));
  EXPECT_EQ(viewer.pageCount(), 0);
  EXPECT_FALSE(viewer.saveCopyTo(QDir::temp().filePath(QStringLiteral("never.pdf"))));
}

}  // namespace
}  // namespace qorvi::module::main2
