# Writes OUTPUT, a header with the game's version and the git commit of SOURCE_DIR (empty when
# the sources are not a git checkout, as in a release tarball). Run at every build; the header
# is rewritten only when its text changes, so nothing rebuilds needlessly.
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -DVERSION=... [-DGIT=...] -P WriteBuildInfo.cmake
set(commit "")
if(GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top RESULT_VARIABLE status ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(REAL_PATH "${SOURCE_DIR}" source)
  if(status EQUAL 0 AND EXISTS "${top}")
    file(REAL_PATH "${top}" top)
  endif()
  # Only the game's own checkout counts, not one that happens to hold an unpacked tarball.
  if(status EQUAL 0 AND top STREQUAL source)
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                    OUTPUT_VARIABLE commit ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} diff --quiet HEAD --
                    RESULT_VARIABLE dirty ERROR_QUIET)
    if(commit AND NOT dirty EQUAL 0)
      string(APPEND commit "-dirty")
    endif()
  endif()
endif()
set(text "// Made by cmake/WriteBuildInfo.cmake at build time.\n#pragma once\n")
string(APPEND text "#define CG_VERSION \"${VERSION}\"\n#define CG_GIT_COMMIT \"${commit}\"\n")
set(current "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" current)
endif()
if(NOT current STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
