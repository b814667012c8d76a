// The developer tools ("/main2/develop_tools", outside production only): a
// list of switches, test pages and test pop-ups between a drag bar and an
// empty right column; nothing it changes is stored except the reset guide.
// Switching the environment first ends the sign-in in memory, so no token
// of one environment is ever sent to another's hosts.
#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::module::main2 {

class DevelopToolsList;

class DevelopToolsPage final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kTestHomeRoute = QStringLiteral("/userAccount/test_home");
  inline static const QString kWebViewRoute = QStringLiteral("/main2/web_view");
  inline static const QString kPdfViewerRoute = QStringLiteral("/main2/pdfViewer");
  inline static const QString kLaunchActivityPath = QStringLiteral("/static/general/ghost/launch_activity");

  struct Item {
    std::function<QString()> title;
    std::function<QString()> desc;
    std::function<void()> action;
  };

  explicit DevelopToolsPage(QWidget* parent = nullptr);
  // `startDragging` moves the window from the title bar (the engine's window
  // frame when unset).
  DevelopToolsPage(std::function<void()> startDragging, QWidget* parent);

  [[nodiscard]] const std::vector<Item>& items() const { return _items; }
  [[nodiscard]] DevelopToolsList* list() const { return _list; }
  [[nodiscard]] QWidget* titleBar() const { return _titleBar; }
  [[nodiscard]] QWidget* backButton() const { return _back; }
  // Runs item `index` (0-based) as a press on its row does.
  void press(int index);

  // The environment row's step: dev -> uat -> prod -> dev, any other -> dev,
  // with the market data switched first only on the way to dev.
  static void nextEnvironment();
  // The local development server's general pages.
  [[nodiscard]] static QString localGeneralPagesUrl();
  // Shows the download dialog; completes when it closes.
  QCoro::Task<void> showDownloadDialog();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void buildItems();
  QCoro::Task<void> resetLanding();

  std::function<void()> _startDragging;
  std::vector<Item> _items;
  DevelopToolsList* _list = nullptr;
  QWidget* _titleBar = nullptr;
  QWidget* _back = nullptr;
};

// The item rows, painted: title left, description and chevron right.
class DevelopToolsList final : public QWidget {
  Q_OBJECT

public:
  explicit DevelopToolsList(const std::vector<DevelopToolsPage::Item>& items, QWidget* parent = nullptr);

  [[nodiscard]] int rowHeight() const;
  [[nodiscard]] QRect rowRect(int index) const;
  [[nodiscard]] int hitTest(const QPoint& point) const;
  [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
  void pressed(int index);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  const std::vector<DevelopToolsPage::Item>& _items;
};

}  // namespace qorvi::module::main2
