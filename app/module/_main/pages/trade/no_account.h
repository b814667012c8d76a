// What the trade tab shows while the user has no trading account, or none
// is current: its own app bar (search, theme settings, messages), the
// picture of the theme, "证券账户登录" and "立即开户" with the account-opening
// progress and guide links, the user agreement and the footer line. It keeps
// no state; the body is painted and owns its clicks.
#pragma once

#include <QRectF>
#include <QWidget>

namespace qorvi::ui {
class BadgeIcon;
class NomoreTips;
class PrimaryButton;
}

namespace qorvi::module::main2 {

class NoAccount final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kBackground = QStringLiteral("assets/images/[themed]/no_account_bg.png");

  enum class Control { login, create, progress, guide, policy };

  explicit NoAccount(QWidget* parent = nullptr);

  // The picture under the current theme.
  [[nodiscard]] QString backgroundPath() const;
  [[nodiscard]] QRectF controlRect(Control control) const;
  [[nodiscard]] ui::PrimaryButton* loginButton() const { return _login; }
  [[nodiscard]] ui::BadgeIcon* searchIcon() const { return _search; }
  [[nodiscard]] ui::BadgeIcon* themeIcon() const { return _theme; }
  void activate(Control control);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void buildFooter();
  [[nodiscard]] qreal loginHeight() const;
  [[nodiscard]] qreal outlineHeight() const;
  [[nodiscard]] qreal footerHeight() const;
  [[nodiscard]] qreal blockTop() const;

  QWidget* _appBar = nullptr;
  ui::BadgeIcon* _search = nullptr;
  ui::BadgeIcon* _theme = nullptr;
  ui::PrimaryButton* _login = nullptr;
  ui::NomoreTips* _footer = nullptr;
};

}  // namespace qorvi::module::main2
