// The profile tab's other links: "联系我们", a divider, "关注公众号". The
// first reports "contactUs" and opens the contact dialog (the service lines,
// the night trading line, the e-mail address and the street address from the
// deployment's contact values; a tap on a number or the address opens it with
// the system's handler and closes the dialog); the second reports
// "focusOfficialAccounts" and opens the official-account page.
#pragma once

#include <QCoro/QCoroTask>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::module::main2 {

class Others final : public QWidget {
  Q_OBJECT

public:
  enum class Item { contactUs, officialAccount };
  inline static const QString kWebViewPath = QStringLiteral("/main2/web_view");

  explicit Others(QWidget* parent = nullptr);

  [[nodiscard]] QRectF itemRect(Item item) const;
  void activate(Item item);

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// One row of the contact dialog: its label, the value and where it leads
// ("tel:", "mailto:", or nowhere).
struct ContactRow {
  QString label;
  QString value;
  std::optional<QUrl> link;
};

// The five rows, in their order, from the deployment's contact values.
[[nodiscard]] std::vector<ContactRow> contactRows();

// The dialog's content: the rows, 8 apart. A tap on a row with a link closes
// the dialog and hands the link to `open` (unset: the system's handler).
class ContactRows final : public QWidget {
  Q_OBJECT

public:
  using Opener = std::function<QCoro::Task<bool>(QUrl)>;

  explicit ContactRows(std::vector<ContactRow> rows, QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<ContactRow>& rows() const { return _rows; }
  [[nodiscard]] QRectF rowRect(int index) const;
  void activate(int index);

  // Tests: where links go instead of the system.
  static void setOpenerForTesting(Opener opener);

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  std::vector<ContactRow> _rows;
};

}  // namespace qorvi::module::main2
