# The login window's QR code is drawn from libqrencode's module matrix.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QORVI_QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
target_link_libraries(${QORVI_LAYER} PRIVATE PkgConfig::QORVI_QRENCODE)
