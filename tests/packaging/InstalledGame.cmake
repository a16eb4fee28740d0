# What the install and the .deb tours share: the files a player's system gets, checked at
# PREFIX (an install prefix, or usr/ of an unpacked package), and the level tour played by
# PREFIX/bin/construction-game from a folder of its own, far from the source and build trees.

function(cg_fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "${message}")
endfunction()

# The width and height of a PNG file, from its header.
function(cg_png_size file out)
  file(READ ${file} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${header} 0 8 width)
  string(SUBSTRING ${header} 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  set(${out} "${width}x${height}" PARENT_SCOPE)
endfunction()

function(cg_check_installed_files prefix)
  set(share ${prefix}/share)
  foreach(file bin/construction-game share/construction-game/content/build.json
          share/construction-game/fonts/DejaVuSans.ttf share/applications/${APP_ID}.desktop
          share/metainfo/${APP_ID}.metainfo.xml share/icons/hicolor/scalable/apps/${APP_ID}.svg
          share/man/man6/construction-game.6 share/doc/construction-game/LICENSE
          share/doc/construction-game/THIRD_PARTY_NOTICES share/doc/construction-game/CHANGELOG.md)
    if(NOT EXISTS ${prefix}/${file})
      cg_fail("${file} is not installed in ${prefix}")
    endif()
  endforeach()
  foreach(size 16 24 32 48 64 128 256 512)
    set(icon ${share}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    if(NOT EXISTS ${icon})
      cg_fail("no ${size}x${size} icon is installed: ${icon}")
    endif()
    cg_png_size(${icon} found)
    if(NOT found STREQUAL "${size}x${size}")
      cg_fail("${icon} is ${found} pixels")
    endif()
  endforeach()
  # The program finds its files from its own folder, never through a path of this machine.
  string(REGEX REPLACE "[][+.*()^$?|\\]" "\\\\\\0" source "${SOURCE}")
  string(REGEX REPLACE "[][+.*()^$?|\\]" "\\\\\\0" build "${BUILD}")
  file(STRINGS ${prefix}/bin/construction-game paths REGEX "${source}|${build}")
  if(paths)
    cg_fail("${prefix}/bin/construction-game names the source or build tree: ${paths}")
  endif()
endfunction()

# Plays every level with PREFIX/bin/construction-game, started from WORK/elsewhere.
function(cg_play_tour prefix)
  set(elsewhere ${WORK}/elsewhere)
  file(MAKE_DIRECTORY ${elsewhere})
  execute_process(COMMAND ${prefix}/bin/construction-game --version
                  WORKING_DIRECTORY ${elsewhere} OUTPUT_VARIABLE version RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT version MATCHES "^construction-game ${VERSION}[ \n]")
    cg_fail("--version exited ${status} and said: ${version}")
  endif()
  execute_process(COMMAND ${prefix}/bin/construction-game --headless --all-levels --autoplay
                  WORKING_DIRECTORY ${elsewhere} OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE status)
  string(REGEX MATCH "levels won: [0-9]+/[0-9]+" won "${out}")
  if(NOT status EQUAL 0 OR NOT won STREQUAL "levels won: 21/21")
    cg_fail("the installed game's tour exited ${status}:\n${out}\n${err}")
  endif()
  message(STATUS "${prefix}/bin/construction-game: ${won}")
endfunction()
