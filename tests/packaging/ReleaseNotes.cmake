# The version being built has its release notes: the newest release of the AppStream metainfo
# and a CHANGELOG.md section, of the same date.
#   cmake -DVERSION=... -DMETAINFO=... -DCHANGELOG=... -P ReleaseNotes.cmake
file(READ ${METAINFO} metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\" date=\"([^\"]*)\"" release "${metainfo}")
set(release_version "${CMAKE_MATCH_1}")
set(release_date "${CMAKE_MATCH_2}")
if(NOT release_version STREQUAL VERSION)
  message(FATAL_ERROR "${METAINFO}: the newest release is '${release_version}', not ${VERSION}")
endif()
file(READ ${CHANGELOG} changelog)
string(REGEX MATCH "\n## \\[${VERSION}\\] - ([0-9-]+)\n" section "${changelog}")
if(NOT section)
  message(FATAL_ERROR "${CHANGELOG}: no '## [${VERSION}] - DATE' section")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL release_date)
  message(FATAL_ERROR "${CHANGELOG} dates ${VERSION} ${CMAKE_MATCH_1}, ${METAINFO} ${release_date}")
endif()
