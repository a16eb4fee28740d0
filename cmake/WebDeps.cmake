# The web build's libraries, as the same targets and variables the desktop build finds on
# the system: SDL2, Bullet and Dear ImGui compiled with emscripten and the header-only
# libraries, all from the cache scripts/setup-web-deps fills.
if(DEFINED ENV{CG_WEB_CACHE})
  set(cg_web_cache_default $ENV{CG_WEB_CACHE})
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(cg_web_cache_default $ENV{XDG_CACHE_HOME}/construction-game-web)
else()
  set(cg_web_cache_default $ENV{HOME}/.cache/construction-game-web)
endif()
set(CG_WEB_CACHE ${cg_web_cache_default} CACHE PATH "What scripts/setup-web-deps built")
foreach(needed sdl2/lib/libSDL2.a bullet/lib/libBullet.a imgui/backends/imgui_impl_opengl3.h
               include/nlohmann/json.hpp include/tiny_gltf.h)
  if(NOT EXISTS ${CG_WEB_CACHE}/${needed})
    message(FATAL_ERROR "${CG_WEB_CACHE}/${needed} is missing; run scripts/setup-web-deps")
  endif()
endforeach()

# Exceptions are thrown and caught (the scene loader reports bad files with them); without
# the flag emscripten aborts at the first throw.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its libc++ has coroutines only as <experimental/coroutine> (see Coroutine.h), which its
# clang 14 accepts with a warning that a later LLVM drops them.
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CG_WEB_CACHE}/include)

# Debian's libstb holds stb's compiled functions; here the ones the game calls are built:
# writing screenshots, and reading the pictures on the menu's level cards (PNG only).
set(cg_stb_source ${CMAKE_BINARY_DIR}/generated/StbImage.c)
file(WRITE ${cg_stb_source}
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n"
     "#define STB_IMAGE_IMPLEMENTATION\n#define STBI_ONLY_PNG\n#include <stb_image.h>\n")
enable_language(C)
add_library(cg_stb STATIC ${cg_stb_source})
target_include_directories(cg_stb SYSTEM PUBLIC ${CG_WEB_CACHE}/include/stb)
target_compile_options(cg_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS cg_stb)

# Debian's libtinygltf is a shared library; here its header's implementation is built, without
# image decoding (models carry none). The switches are public: the header's loader class
# takes its default image callbacks from them wherever it is used.
set(cg_tinygltf_source ${CMAKE_BINARY_DIR}/generated/TinyGltf.cpp)
file(WRITE ${cg_tinygltf_source} "#define TINYGLTF_IMPLEMENTATION\n#include <tiny_gltf.h>\n")
add_library(cg_tinygltf STATIC ${cg_tinygltf_source})
target_include_directories(cg_tinygltf SYSTEM PUBLIC ${CG_WEB_CACHE}/include)
target_compile_definitions(cg_tinygltf PUBLIC TINYGLTF_NO_STB_IMAGE TINYGLTF_NO_STB_IMAGE_WRITE
                                              TINYGLTF_NO_EXTERNAL_IMAGE)
target_compile_options(cg_tinygltf PRIVATE -w)
add_library(TinyGLTF::TinyGLTF ALIAS cg_tinygltf)

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION ${CG_WEB_CACHE}/sdl2/lib/libSDL2.a)
target_include_directories(SDL2::SDL2 INTERFACE ${CG_WEB_CACHE}/sdl2/include/SDL2)

set(BULLET_INCLUDE_DIRS ${CG_WEB_CACHE}/bullet/include/bullet)
set(BULLET_LIBRARIES ${CG_WEB_CACHE}/bullet/lib/libBullet.a)

# WebGL 2 is OpenGL ES 3.0.
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_options(PkgConfig::GLES INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

set(IMGUI_DIR ${CG_WEB_CACHE}/imgui)
file(STRINGS ${IMGUI_DIR}/imgui.h imgui_version_line REGEX "^#define IMGUI_VERSION ")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" IMGUI_VERSION "${imgui_version_line}")
set(IMGUI_BACKENDS_DIR ${IMGUI_DIR}/backends)
add_library(cg_imgui STATIC ${IMGUI_DIR}/imgui.cpp ${IMGUI_DIR}/imgui_draw.cpp
                            ${IMGUI_DIR}/imgui_tables.cpp ${IMGUI_DIR}/imgui_widgets.cpp
                            ${IMGUI_BACKENDS_DIR}/imgui_impl_sdl.cpp)
target_include_directories(cg_imgui SYSTEM PUBLIC ${IMGUI_DIR})
target_include_directories(cg_imgui PRIVATE ${IMGUI_BACKENDS_DIR})
target_link_libraries(cg_imgui PRIVATE SDL2::SDL2)
target_compile_options(cg_imgui PRIVATE -w)
add_library(PkgConfig::IMGUI ALIAS cg_imgui)
