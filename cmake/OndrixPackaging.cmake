# Desktop integration and the Debian package (`make package`, or `cpack -G DEB` in the build folder).
# Included at the end of the top level, when every target exists.

set(ONDRIX_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${ONDRIX_PACKAGING_DIR})

# The application icon: the vector drawing, and bitmaps drawn from it for the sizes without SVG support.
set(ONDRIX_ICON_SVG ${CMAKE_SOURCE_DIR}/resources/icons/light-style/actions/24/application-icon.svg)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(ONDRIX_ICON_PNGS)
foreach(size 48 128 256)
    set(png ${ONDRIX_PACKAGING_DIR}/icons/${size}/ondrix.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ONDRIX_PACKAGING_DIR}/icons/${size}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${ONDRIX_ICON_SVG}
        DEPENDS ${ONDRIX_ICON_SVG} VERBATIM)
    list(APPEND ONDRIX_ICON_PNGS ${png})
    set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size})
    install(FILES ${png} DESTINATION ${hicolor}/apps)
    install(FILES ${png} DESTINATION ${hicolor}/mimetypes RENAME application-x-ondrix-project.png)
endforeach()
install(FILES ${ONDRIX_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
        RENAME application-x-ondrix-project.svg)

configure_file(${CMAKE_SOURCE_DIR}/launcher/com.corvanta.Ondrix.metainfo.xml
               ${ONDRIX_PACKAGING_DIR}/com.corvanta.Ondrix.metainfo.xml @ONLY)
install(FILES ${ONDRIX_PACKAGING_DIR}/com.corvanta.Ondrix.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Man pages and the package's changelog, compressed as Debian keeps them (no name or time in the header).
set(ONDRIX_GZIPPED)
set(ONDRIX_MAN_PAGES ondrix)
if(TARGET ondrix-cli)
    list(APPEND ONDRIX_MAN_PAGES ondrix-cli)
endif()
foreach(page ${ONDRIX_MAN_PAGES})
    configure_file(${CMAKE_SOURCE_DIR}/launcher/man/${page}.1 ${ONDRIX_PACKAGING_DIR}/${page}.1 @ONLY)
    add_custom_command(OUTPUT ${ONDRIX_PACKAGING_DIR}/${page}.1.gz
        COMMAND gzip -9nf -k ${ONDRIX_PACKAGING_DIR}/${page}.1
        DEPENDS ${ONDRIX_PACKAGING_DIR}/${page}.1 VERBATIM)
    list(APPEND ONDRIX_GZIPPED ${ONDRIX_PACKAGING_DIR}/${page}.1.gz)
    install(FILES ${ONDRIX_PACKAGING_DIR}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/launcher/changelog ${ONDRIX_PACKAGING_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${ONDRIX_PACKAGING_DIR}/changelog.gz
    COMMAND gzip -9nf -k ${ONDRIX_PACKAGING_DIR}/changelog
    DEPENDS ${ONDRIX_PACKAGING_DIR}/changelog VERBATIM)
list(APPEND ONDRIX_GZIPPED ${ONDRIX_PACKAGING_DIR}/changelog.gz)
install(FILES ${ONDRIX_PACKAGING_DIR}/changelog.gz ${CMAKE_SOURCE_DIR}/launcher/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ondrix)
# The user guide, as Help > User Guide shows it from the resources, to read without the program.
file(GLOB ONDRIX_GUIDE_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/guide/*.md)
file(GLOB ONDRIX_GUIDE_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/guide/pictures/*.png)
install(FILES ${ONDRIX_GUIDE_PAGES} DESTINATION ${ONDRIX_INSTALL_DATADIR}/guide)
install(FILES ${ONDRIX_GUIDE_PICTURES} DESTINATION ${ONDRIX_INSTALL_DATADIR}/guide/pictures)
add_custom_target(ondrix_packaging_files ALL DEPENDS ${ONDRIX_ICON_PNGS} ${ONDRIX_GZIPPED})

# The Debian package. Its library dependencies come from the binaries (dpkg-shlibdeps); what Qt and the image
# layer load by name at run time (plug-ins, the font, Qt's own translations) is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ondrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Corvanta)
set(CPACK_PACKAGE_CONTACT "Corvanta <maintainers@corvanta.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lenticular print designer")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Ondrix interlaces a sequence of pictures into one high-resolution PNG for a
given lens pitch and printer resolution, to be printed behind a lenticular
lens sheet. It offers a pitch test, depth-of-field and stereo-base
calculators, anaglyph previews with depth and bandings tools, and a
path-traced simulation of the finished print with screenshots and videos.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://corvanta.example/ondrix)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libqt5svg5, qt5-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qttranslations5-l10n")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The install runs with DESTDIR, so rules that compute paths from the prefix see /usr.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
