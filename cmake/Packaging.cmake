# The packages CPack makes in a build folder. The Linux program: `cpack -G
# DEB` makes a Debian package, prundreim_VERSION_ARCH.deb, installing under
# /usr. The Windows program: `cpack` makes an installer and a zip (below).
set(CPACK_PACKAGE_NAME prundreim)
set(CPACK_PACKAGE_VENDOR "Rundreim")
set(CPACK_PACKAGE_CONTACT "Rundreim <rundreim@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Rundreim-Problem: the counting-out game in a German desktop program")
# Debian wants the extended description in lines of at most 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Persons stand in a circle and every k-th person counted leaves. One pane"
    "lists who leaves in each round and the smallest step that leaves person 1"
    "last; the other draws the circle as faces and plays the game for the"
    "person you choose.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The Qt libraries and the rest, read off the program by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Native on Wayland desktops (without it Qt falls back to X11), and Qt's own
# texts in German (without them context menus stay English).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_GENERATOR DEB)
if(RUNDREIM_BACKEND STREQUAL "win32")
    # The Windows program: `cpack` in the build folder makes an installer
    # with NSIS (for all users, a Start-menu entry and an uninstaller) and a
    # zip with the one executable.
    set(CPACK_GENERATOR NSIS ZIP)
    set(CPACK_STRIP_FILES OFF)
    unset(CPACK_PACKAGING_INSTALL_PREFIX)
    set(CPACK_PACKAGE_INSTALL_DIRECTORY "Rundreim-Problem")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    set(CPACK_NSIS_PACKAGE_NAME "Rundreim-Problem")
    set(CPACK_NSIS_DISPLAY_NAME "Rundreim-Problem")
    set(CPACK_NSIS_INSTALLED_ICON_NAME prundreim.exe)
    set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/prundreim.ico)
    set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/app/prundreim.ico)
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_NSIS_MENU_LINKS prundreim.exe "Rundreim-Problem")
    # A 64-bit installer: NSIS writes a 32-bit one otherwise, and the program
    # is 64-bit anyway.
    set(CPACK_NSIS_DEFINES "Target amd64-unicode")
    include(nsis_installer)
endif()
include(CPack)
