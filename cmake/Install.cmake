# `cmake --install` lays out the programs as a Debian user expects them: the three programs in
# bin, the generated assets in share/sequins (where the programs look for them relative to their
# own folder, see engine/platform/Paths), and a desktop entry with its icon.
install(TARGETS sequins sequins-server sequinsctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${SEQUINS_ASSETS_DIR}/ DESTINATION ${SEQUINS_INSTALLED_ASSETS})
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/sequins.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/sequins.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS SEQUINS_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/sequins.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/server/sequins-server.example.json DESTINATION ${CMAKE_INSTALL_DOCDIR})
