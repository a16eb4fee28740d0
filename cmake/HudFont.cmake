# The HUD font the game ships: Debian's DejaVu Sans (fonts-dejavu-core, which
# scripts/setup-deps installs), taken from the system's font folders below. The build puts it
# in the game's data folder at CG_HUD_FONT_IN_DATA (the build tree, the install, the web
# build's packed files); the program looks for it there first, then in the same system
# folders (HudFont).
set(CG_HUD_FONT_NAME DejaVuSans.ttf)
set(CG_HUD_FONT_DIRS /usr/share/fonts/truetype/dejavu)
set(CG_HUD_FONT_IN_DATA fonts/${CG_HUD_FONT_NAME})
find_file(CG_HUD_FONT ${CG_HUD_FONT_NAME} PATHS ${CG_HUD_FONT_DIRS} NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT CG_HUD_FONT)
  message(FATAL_ERROR "the HUD font ${CG_HUD_FONT_NAME} is missing from ${CG_HUD_FONT_DIRS}; "
                      "run scripts/setup-deps")
endif()
