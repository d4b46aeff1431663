# The Debian package (scripts/package): CPack lays the install rules' tree into a .deb, so
# whatever an install rule installs is packaged, and nothing is packaged that an install lacks.

set(WEDDING_DEBIAN_REVISION 1)
set(WEDDING_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${WEDDING_PACKAGE_NAME})

# The manual page and the changelog go in compressed, without a name or a time stamp inside,
# so that the same sources make the same package.
find_program(WEDDING_GZIP gzip REQUIRED)
set(WEDDING_DOCS_GZ)
foreach(pair "data/wedding.6|wedding.6" "data/changelog|changelog.Debian")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 name)
  set(out ${WEDDING_DATA_OUT}/${name})
  add_custom_command(OUTPUT ${out}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${source} ${out}
    COMMAND ${WEDDING_GZIP} -9nf ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/${source} VERBATIM)
  list(APPEND WEDDING_DOCS_GZ ${out}.gz)
endforeach()
add_custom_target(wedding_docs ALL DEPENDS ${WEDDING_DOCS_GZ})

install(FILES ${WEDDING_DATA_OUT}/wedding.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES data/copyright ${WEDDING_DATA_OUT}/changelog.Debian.gz DESTINATION ${WEDDING_DOC_DIR})
# A sample to copy, not a file in /etc/xdg: nothing applies to every account until a grown-up
# puts it there, and an upgrade that adds a key to the sample asks no one about their edits.
install(FILES data/settings.conf DESTINATION ${WEDDING_DOC_DIR}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${WEDDING_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The ${WEDDING_PRODUCT_NAME} developers")
set(CPACK_PACKAGE_CONTACT "The ${WEDDING_PRODUCT_NAME} developers <developers@weddingmakeover.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dress-up, makeup, nails and ring designer game around a wedding")
# Lines of at most 80 characters, as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION [[A relaxed makeover game for children around a wedding. Dress up the
bride, the groom and the bridesmaid, paint the bride's makeup on with
brushes, decorate the nails of both her hands, design the ring stone by
stone, then pose everyone in the photo room and keep the best snapshots
in an album.

The game plays with the mouse, a touch screen, the keys or a gamepad.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${WEDDING_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are loaded by their paths, which dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand, fonts-dejavu-core")
# The game opens its outside links (web pages) with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
