# `cmake --install` and the Debian package: the program, the database tool, the schema and
# upgrade scripts, a sample config.ini and the daily backup script under /opt/quenara
# (config.ini is read beside the executable); the menu entry and the icon where the desktop
# looks for them; the backup's systemd units and settings; the package's documents. The
# maintainer scripts make the group quenara and the shared folders (packaging/debian).
# scripts/package.sh builds the package without the tests.
set(QN_INSTALL_DIR /opt/quenara)
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX ${QN_INSTALL_DIR} CACHE PATH "Where cmake --install puts the program" FORCE)
endif()
set(QN_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS Quenara quenara-db RUNTIME DESTINATION .)
install(FILES data/schema/schema.sql data/schema/upgrade.sql packaging/config.ini.exemplo DESTINATION .)
install(PROGRAMS packaging/quenara-backup DESTINATION .)

configure_file(packaging/quenara.desktop.in ${QN_PACKAGING_OUT}/quenara.desktop @ONLY)
install(FILES ${QN_PACKAGING_OUT}/quenara.desktop DESTINATION /usr/share/applications)
install(FILES packaging/quenara.svg DESTINATION /usr/share/icons/hicolor/scalable/apps)

configure_file(packaging/quenara-backup.service.in ${QN_PACKAGING_OUT}/quenara-backup.service @ONLY)
install(FILES ${QN_PACKAGING_OUT}/quenara-backup.service packaging/quenara-backup.timer
        DESTINATION /lib/systemd/system)
# it may hold a server password: the maintainer script lets root alone read it
install(FILES packaging/backup.conf DESTINATION /etc/quenara)

# Debian wants the changelog compressed at the highest level, without a time stamp.
add_custom_command(OUTPUT ${QN_PACKAGING_OUT}/changelog.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/debian/changelog > ${QN_PACKAGING_OUT}/changelog.gz
  DEPENDS packaging/debian/changelog VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${QN_PACKAGING_OUT}/changelog.gz)
install(FILES packaging/debian/copyright ${QN_PACKAGING_OUT}/changelog.gz README.md
        DESTINATION /usr/share/doc/quenara)
# Debian's own packages may not use /opt; this one is the department's, and the FHS gives /opt
# to such add-on programs.
install(FILES packaging/debian/lintian-overrides DESTINATION /usr/share/lintian/overrides RENAME quenara)

foreach(script postinst postrm)
  configure_file(packaging/debian/${script}.in ${QN_PACKAGING_OUT}/debian/${script} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                  WORLD_EXECUTE)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenara)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${QN_INSTALL_DIR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Matrículas, vagas e encaminhamentos da Secretaria de Educação")
set(CPACK_PACKAGE_DESCRIPTION
  "Programa da Secretaria Municipal de Educação: cadastra os pedidos de
vaga em escola e os acompanha até o encaminhamento, mantém as vagas
informadas pelas escolas, faz o cadastro escolar anual, imprime
encaminhamentos, declarações e listas, registra o atendimento ao público
e mantém os cadastros de escolas, séries, turnos, usuários e funcionários.

Várias estações compartilham um banco Firebird: num servidor, ou num
arquivo local aberto pelo Firebird embutido. O pacote cria o grupo
quenara, cujos membros usam o programa, a pasta de dados /var/lib/quenara
e a ferramenta quenara-db, que cria o banco, faz a cópia de segurança e a
restaura.")
set(CPACK_PACKAGE_CONTACT "Equipe Quenara <quenara@educacao.example.gov.br>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The embedded engine opens a local database; gbak makes the backups; the fonts are the
# documents' Arial; Qt's own buttons in Portuguese; addgroup makes the group; libsodium hashes
# the protected passwords.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "firebird3.0-server-core, firebird3.0-utils, fonts-liberation, qt6-translations-l10n, adduser, libsodium23")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${QN_PACKAGING_OUT}/debian/postinst ${QN_PACKAGING_OUT}/debian/postrm
    ${CMAKE_SOURCE_DIR}/packaging/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
