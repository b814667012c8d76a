# The message centre's category pictures, ":/assets/icons/<name>.svg".
file(GLOB _main2_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/icons/*.svg)
qorvi_add_resources(${QORVI_LAYER} module_main2_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_main2_pictures})
# The market tab's entrance pictures, one per theme
# (":/assets/images/<white|dark>/market_entry_<name>.png"), and the IPO
# centre's tile (":/assets/images/xinguzhongxin.png").
file(GLOB _main2_market_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/images/white/market_entry_*.png
  ${CMAKE_CURRENT_LIST_DIR}/assets/images/dark/market_entry_*.png ${CMAKE_CURRENT_LIST_DIR}/assets/images/xinguzhongxin.png)
qorvi_add_resources(${QORVI_LAYER} module_main2_market_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_main2_market_pictures})
# The trade tab's no-account picture, one per theme
# (":/assets/images/<white|dark>/no_account_bg.png").
qorvi_add_resources(${QORVI_LAYER} module_main2_trade_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/assets/images/white/no_account_bg.png
  ${CMAKE_CURRENT_LIST_DIR}/assets/images/dark/no_account_bg.png)
# The trade tab's entrance pictures, one per theme
# (":/assets/images/<white|dark>/trade_entry_<name>.png").
file(GLOB _main2_trade_entry_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/images/white/trade_entry_*.png
  ${CMAKE_CURRENT_LIST_DIR}/assets/images/dark/trade_entry_*.png)
qorvi_add_resources(${QORVI_LAYER} module_main2_trade_entry_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_main2_trade_entry_pictures})
# The tab layout's bar icons and the first-launch guide's pages
# (":/assets/images/<zixuan|hangqing|jiaoyi|wode>.svg",
# ":/assets/images/init_guide_<1-4>.png").
qorvi_add_resources(${QORVI_LAYER} module_main2_tab_layout_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/assets/images/zixuan.svg ${CMAKE_CURRENT_LIST_DIR}/assets/images/hangqing.svg
  ${CMAKE_CURRENT_LIST_DIR}/assets/images/jiaoyi.svg ${CMAKE_CURRENT_LIST_DIR}/assets/images/wode.svg
  ${CMAKE_CURRENT_LIST_DIR}/assets/images/init_guide_1.png ${CMAKE_CURRENT_LIST_DIR}/assets/images/init_guide_2.png
  ${CMAKE_CURRENT_LIST_DIR}/assets/images/init_guide_3.png ${CMAKE_CURRENT_LIST_DIR}/assets/images/init_guide_4.png)
# The profile tab's pictures: the quick entries and the signed-out avatar, one
# per theme (":/assets/images/<white|dark>/profile_entry_<name>.png",
# ":/assets/images/<white|dark>/user_avatar_unlogin.svg"), and the VIP badge
# (":/assets/icons/vip.png").
file(GLOB _main2_profile_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/images/white/profile_entry_*.png
  ${CMAKE_CURRENT_LIST_DIR}/assets/images/dark/profile_entry_*.png)
qorvi_add_resources(${QORVI_LAYER} module_main2_profile_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_main2_profile_pictures} ${CMAKE_CURRENT_LIST_DIR}/assets/images/white/user_avatar_unlogin.svg
  ${CMAKE_CURRENT_LIST_DIR}/assets/images/dark/user_avatar_unlogin.svg ${CMAKE_CURRENT_LIST_DIR}/assets/icons/vip.png)
# The about page's logo and the developer tools' download code
# (":/assets/images/logo_about.png", ":/assets/images/download_qrcode.png").
qorvi_add_resources(${QORVI_LAYER} module_main2_settings_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/assets/images/logo_about.png ${CMAKE_CURRENT_LIST_DIR}/assets/images/download_qrcode.png)
# The document viewer's pages.
target_link_libraries(${QORVI_LAYER} PRIVATE Qt6::PdfWidgets)
