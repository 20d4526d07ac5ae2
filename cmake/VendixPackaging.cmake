# `cpack -G DEB`: one Debian package with the programs, the editor's add-in, the desktop entry,
# icons, metainfo and man pages; its library dependencies are worked out by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME "vendix-form-wizard")
set(CPACK_PACKAGE_VENDOR "Vendix")
set(CPACK_PACKAGE_CONTACT "Vendix <support@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vendix shopping cart product forms: page editor, wizard and command line")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "web")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
