# `cmake --install` into a fresh prefix, then the tour from there.
#   cmake -DSOURCE=... -DBUILD=... -DWORK=... -DAPP_ID=... -DVERSION=... -P InstallTour.cmake
include(${CMAKE_CURRENT_LIST_DIR}/InstalledGame.cmake)
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} --strip
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  cg_fail("cmake --install ${BUILD} --prefix ${prefix} exited ${status}")
endif()
cg_check_installed_files(${prefix})
cg_play_tour(${prefix})
file(REMOVE_RECURSE ${WORK})
