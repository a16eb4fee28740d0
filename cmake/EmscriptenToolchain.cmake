# The web build's compiler: Debian's emscripten. Its linker runs JavaScript tools under
# node, which must find Debian's node modules (the machine's node may not be Debian's).
set(CG_NODE_PATH /usr/share/nodejs CACHE PATH "Debian's node modules, for emscripten's tools")
set(ENV{NODE_PATH} ${CG_NODE_PATH})
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${CG_NODE_PATH})
