# `cpack -G DEB`: one Debian package with the programs, the editor's add-in, the desktop entry,
# icons, metainfo, man pages and the Debian documentation files; its library dependencies are
# worked out by dpkg-shlibdeps. packaging/package_test.sh holds it to lintian.
include(GNUInstallDirs)
find_program(VENDIX_GZIP gzip REQUIRED)

set(CPACK_PACKAGE_NAME "vendix-form-wizard")
set(CPACK_PACKAGE_VENDOR "Vendix")
set(CPACK_PACKAGE_CONTACT "Vendix <support@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vendix shopping cart product forms: page editor, wizard and command line")
# The extended description, read here rather than through CPACK_PACKAGE_DESCRIPTION_FILE, which
# CPack escapes for XML (' became &apos;); CPack puts the summary above it.
file(READ "${PROJECT_SOURCE_DIR}/packaging/description" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/packaging/description")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# HTML editors and page tools go in Debian's "web" section.
set(CPACK_DEBIAN_PACKAGE_SECTION "web")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Packages needed beyond the libraries the programs link (dpkg-shlibdeps adds those), one a line.
set(VENDIX_DEB_DEPENDS
  libqt6webenginecore6-bin  # the page preview's renderer process (the linked libraries do not pull it in)
)
list(JOIN VENDIX_DEB_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_STRIP_FILES ON)

# A release needs its changelog entry and its metainfo <release>: the package's changelog and the
# software centre's release list come from them.
file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/changelog" changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^${CPACK_PACKAGE_NAME} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog does not start with an entry for version ${PROJECT_VERSION}")
endif()
file(READ "${PROJECT_SOURCE_DIR}/apps/vendix-editor/desktop/org.vendix.Editor.metainfo.xml.in" metainfo)
if(NOT metainfo MATCHES "<releases>[ \n]*<release version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "the metainfo's first <release> is not version ${PROJECT_VERSION}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/packaging/changelog")

# Debian keeps a package's changelog gzip-compressed; -n leaves out name and time, so that the
# same source gives the same package.
set(doc_dir "${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME}")
set(changelog "${PROJECT_BINARY_DIR}/packaging/changelog")
add_custom_command(OUTPUT "${changelog}.gz"
                   COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/packaging/changelog" "${changelog}"
                   COMMAND ${VENDIX_GZIP} -9nf "${changelog}"
                   DEPENDS "${PROJECT_SOURCE_DIR}/packaging/changelog" VERBATIM)
add_custom_target(vendix-changelog ALL DEPENDS "${changelog}.gz")
install(FILES "${changelog}.gz" packaging/copyright DESTINATION "${doc_dir}")
install(FILES packaging/lintian-overrides DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME "${CPACK_PACKAGE_NAME}")

include(CPack)

if(VENDIX_BUILD_TESTS)
  add_test(NAME vendix_package.deb
           COMMAND ${PROJECT_SOURCE_DIR}/packaging/package_test.sh ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  set_tests_properties(vendix_package.deb PROPERTIES LABELS package TIMEOUT 600)
endif()
