# The .deb made by CPack, unpacked with dpkg-deb into a fresh root, then the tour from there.
#   cmake -DSOURCE=... -DBUILD=... -DWORK=... -DAPP_ID=... -DVERSION=... -P DebTour.cmake
include(${CMAKE_CURRENT_LIST_DIR}/InstalledGame.cmake)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND cpack -G DEB --config ${BUILD}/CPackConfig.cmake -B ${WORK}/package
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
file(GLOB deb ${WORK}/package/construction-game_${VERSION}_*.deb)
list(LENGTH deb count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  cg_fail("cpack exited ${status} and made '${deb}':\n${out}")
endif()

execute_process(COMMAND dpkg-deb --field ${deb} Package Version Section Depends
                OUTPUT_VARIABLE fields RESULT_VARIABLE status)
foreach(expected "Package: construction-game" "Version: ${VERSION}" "Section: games"
        "Depends: [^\n]*libsdl2-2.0-0" "Depends: [^\n]*libbullet" "Depends: [^\n]*libc6")
  if(NOT fields MATCHES "${expected}")
    cg_fail("${deb} lacks '${expected}':\n${fields}")
  endif()
endforeach()

set(root ${WORK}/root)
execute_process(COMMAND dpkg-deb -x ${deb} ${root} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  cg_fail("dpkg-deb -x ${deb} exited ${status}")
endif()
cg_check_installed_files(${root}/usr)
cg_play_tour(${root}/usr)
file(REMOVE_RECURSE ${WORK})
