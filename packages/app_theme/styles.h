// The style tables of a theme: for every component, the sizes, paddings,
// radii, fonts and colours it paints with, under names that say what they
// are for. A widget reads them at paint (or layout) time from the current
// theme, AppTheme::of(widget).styles().menu, and names no literal size and
// no numbered palette slot of its own.
//
// Sizes are the same in every theme and sit in the tables' declarations;
// a default-constructed table has them (code that lays out without a widget
// may use one). Colours are roles over the theme's palette, assigned once in
// Styles::build.
#pragma once

#include "app_theme/chart_style.h"
#include "app_theme/control_style.h"
#include "app_theme/date_picker_style.h"
#include "app_theme/dialog_style.h"
#include "app_theme/list_style.h"
#include "app_theme/menu_style.h"
#include "app_theme/notice_style.h"
#include "app_theme/small_control_style.h"
#include "app_theme/ratio_dial_style.h"
#include "app_theme/settings_style.h"
#include "app_theme/shell_style.h"
#include "app_theme/sheet_style.h"
#include "app_theme/status_style.h"
#include "app_theme/switch_style.h"
#include "app_theme/text_field_style.h"
#include "app_theme/table_style.h"
#include "app_theme/toast_style.h"
#include "app_theme/user_account_style.h"
#include "app_theme/workspace_style.h"
#include "app_theme/handicap_style.h"

namespace qorvi::theme {

class CustomColor;

struct Styles {
  MenuStyle menu;
  ChoiceMenuStyle choiceMenu;

  SwitchStyle switchControl;
  SegmentControlStyle segmentControl;
  TextFieldStyle textField;
  ActionSheetStyle actionSheet;
  BottomSheetStyle bottomSheet;
  DrawerStyle drawer;
  ShareDialogStyle shareDialog;
  SheetMotionStyle sheetMotion;
  DatePickerStyle datePicker;
  DateRangePickerStyle dateRangePicker;
  RatioDialStyle ratioDial;
  BarLineChartStyle barLineChart;
  PieChartStyle pieChart;

  DialogStyle dialog;
  DialogActionStyle dialogAction;
  TipsDialogStyle tipsDialog;
  DesktopDialogStyle desktopDialog;
  CloseButtonStyle closeButton;

  ToastStyle toast;
  NetworkToastStyle networkToast;
  BannerStyle banner;
  LoadingStyle loading;

  StatusViewStyle statusViews;
  EmptyDataStyle emptyData;
  ErrorDataStyle errorData;
  PlaceholderStyle placeholder;
  NomoreTipsStyle nomoreTips;
  SkeletonStyle skeleton;

  PrimaryButtonStyle primaryButton;
  FocusRingStyle focusRing;
  LoadingButtonStyle loadingButton;
  RefreshStyle refresh;
  AppBarStyle appBar;
  FlexTextStyle flexText;
  ThemedContentStyle themedContent;
  ScrollBarStyle scrollBar;
  PopoverStyle popover;

  PaletteRoles roles;
  OverflowPopupStyle overflowPopup;
  ChipGroupStyle chipGroup;
  ExportButtonStyle exportButton;
  FoldIconStyle foldIcon;
  TitlePanelStyle titlePanel;
  RefreshButtonStyle refreshButton;
  TradeRefreshButtonStyle tradeRefreshButton;
  PositionCardStyle positionCard;
  OrderCardStyle orderCard;
  CrpqTipStyle crpqTip;
  AgreementStyle agreement;
  TableStyle table;
  BigTableStyle bigTable;
  SimpleTableStyle simpleTable;
  TableCellStyle tableCell;
  FlashStyle flash;
  RankListStyle rankList;
  SliverHeaderStyle sliverHeader;
  SmartRefreshHeaderStyle smartRefreshHeader;
  RegionListStyle regionList;

  SettingsMenuStyle settingsMenu;
  SettingsInfoStyle settingsInfo;
  SettingOptionStyle settingOption;
  HotKeyPageStyle hotKeyPage;
  HotKeyDescriptionStyle hotKeyDescription;
  HotKeySideBarStyle hotKeySideBar;
  LanguageSettingStyle languageSetting;

  TitleBarStyle titleBar;
  SideBarTabStyle sideBarTab;
  SideBarAccountStyle sideBarAccount;
  LogoutDialogStyle logoutDialog;

  UserLoginPageStyle userLoginPage;

  CardCanvasStyle cardCanvas;
  CardFrameStyle cardFrame;
  CardTitleBarStyle cardTitleBar;
  LinkageStyle linkage;
  ClockCardStyle clockCard;
  WorkspaceTabBarStyle workspaceTabBar;
  WorkspaceToolbarStyle workspaceToolbar;
  LockTipStyle lockTip;
  CustomGuideStyle customGuide;
  ToolBoxStyle toolBox;
  TemplateCardStyle templateCard;
  WorkspaceContentStyle workspaceContent;
  CardSearchFieldStyle cardSearchField;
  SecurityCardStyle securityCard;
  AssetCardStyle assetCard;

  HandicapBackgroundStyle handicapBackground;
  HandicapLevelStyle handicapLevel;
  HandicapLevelHeaderStyle handicapLevelHeader;
  HandicapLevelCellStyle handicapLevelCell;
  HandicapGuideStyle handicapGuide;
  LevelSwitchStyle levelSwitch;
  NoticeBarStyle noticeBar;
  SystemNoticeStyle systemNotice;

  // The tables of a theme whose palette is `palette`.
  [[nodiscard]] static Styles build(const CustomColor& palette);
};

}  // namespace qorvi::theme
