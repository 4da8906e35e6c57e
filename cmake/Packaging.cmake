# `cmake --install` and the Debian package: the program, the database tool, the schema script
# and a sample config.ini under /opt/quenara (config.ini is read beside the executable), the
# menu entry and the icon where the desktop looks for them.
set(QN_INSTALL_DIR /opt/quenara)
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX ${QN_INSTALL_DIR} CACHE PATH "Where cmake --install puts the program" FORCE)
endif()

install(TARGETS Quenara quenara-db RUNTIME DESTINATION .)
install(FILES data/schema/schema.sql data/schema/upgrade.sql packaging/config.ini.exemplo DESTINATION .)
configure_file(packaging/quenara.desktop.in ${CMAKE_BINARY_DIR}/packaging/quenara.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/quenara.desktop DESTINATION /usr/share/applications)
install(FILES packaging/quenara.svg DESTINATION /usr/share/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenara)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${QN_INSTALL_DIR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Matrículas, vagas e encaminhamentos da Secretaria Municipal de Educação")
set(CPACK_PACKAGE_CONTACT "Suporte da Secretaria Municipal de Educação <suporte@localhost>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The embedded engine opens a local database; the fonts are the documents' Arial; Qt's own
# buttons in Portuguese; libsodium hashes the protected passwords.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-server-core, fonts-liberation, qt6-translations-l10n, libsodium23")
include(CPack)
