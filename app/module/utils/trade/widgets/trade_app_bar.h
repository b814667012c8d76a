// The bar that names the current trade account and switches accounts. The
// full form is the trade tab's app bar (logo, alias with the account-type
// tag over the number, and optionally the search, theme-settings and message
// icons); the compact form is a one-line account row. Both follow the
// account manager and open the account switch sheet when more than one
// account is bound and switching is not disabled.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

namespace qorvi::module::trade {

class MessageIcon;

class TradeAppBar final : public QWidget {
  Q_OBJECT

public:
  inline static constexpr char32_t kArrowGlyph = 0xE630;
  inline static constexpr char32_t kSearchGlyph = 0xE626;
  inline static constexpr char32_t kThemeGlyph = 0xE6CF;
  inline static const QString kSearchRoute = QStringLiteral("/main2/search");
  inline static const QString kThemeRoute = QStringLiteral("/mine/themed-setting");
  inline static const QString kUserInfoRoute = QStringLiteral("/userAccount/user_info");

  struct Options {
    bool showActions = false;
    bool compact = false;
    bool switchDisabled = false;
  };

  explicit TradeAppBar(Options options, QWidget* parent = nullptr);

  // Unbounded width by 50: what a page hosting the bar reserves.
  [[nodiscard]] static QSize preferredSize();

  // What the bar shows now.
  [[nodiscard]] const QString& alias() const { return _alias; }
  [[nodiscard]] const QString& number() const { return _number; }
  [[nodiscard]] const QString& tag() const { return _tag; }
  [[nodiscard]] bool switchAllowed() const { return _switchAllowed; }
  void setSwitchDisabled(bool disabled);

  // The account block (the tap area of the account).
  [[nodiscard]] QWidget* accountBlock() const { return _account; }
  [[nodiscard]] QWidget* logo() const { return _logo; }
  [[nodiscard]] QWidget* searchIcon() const { return _search; }
  [[nodiscard]] QWidget* themeIcon() const { return _theme; }
  [[nodiscard]] MessageIcon* messageIcon() const { return _message; }

  // The account tap of both forms.
  void onAccountTap();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void refresh();

  Options _options;
  QString _alias;
  QString _number;
  QString _tag;
  bool _switchAllowed = false;
  QWidget* _account = nullptr;
  QWidget* _logo = nullptr;
  QWidget* _search = nullptr;
  QWidget* _theme = nullptr;
  MessageIcon* _message = nullptr;
};

}  // namespace qorvi::module::trade
