# The libraries of a browser build, from the prefix web/deps.sh fills, under
# the same target names the native build finds, so the folders' own
# CMakeLists stay one set.
if(NOT SHOPFRONT_WEB_PREFIX OR NOT EXISTS "${SHOPFRONT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "Set SHOPFRONT_WEB_PREFIX to the folder web/deps.sh prints (make web does).")
endif()
set(P "${SHOPFRONT_WEB_PREFIX}")

function(web_library name)
  cmake_parse_arguments(W "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${W_LIBS}" INTERFACE_COMPILE_DEFINITIONS "${W_DEFINES}")
endfunction()

web_library(SQLite::SQLite3 INCLUDES "${P}/include" LIBS "${P}/lib/libsqlite3.a")
web_library(nlohmann_json::nlohmann_json INCLUDES "${P}/include/headers")
# spdlog and fmt header-only, as the installed headers allow.
web_library(spdlog::spdlog INCLUDES "${P}/include/headers" DEFINES "FMT_HEADER_ONLY")
web_library(PkgConfig::SDL2 INCLUDES "${P}/include/SDL2" LIBS "${P}/lib/libSDL2_mixer.a;${P}/lib/libSDL2.a")
# WebGL2 comes with the browser; no loader.
web_library(PkgConfig::EPOXY)
web_library(PkgConfig::BULLET INCLUDES "${P}/include/bullet"
  LIBS "${P}/lib/libBulletDynamics.a;${P}/lib/libBulletCollision.a;${P}/lib/libLinearMath.a")
web_library(PkgConfig::IMGUI INCLUDES "${P}/include/imgui;${P}/include" LIBS "${P}/lib/libimgui.a"
  DEFINES "IMGUI_IMPL_OPENGL_ES3")
set(IMGUI_INCLUDE_DIRS "${P}/include/imgui;${P}/include")
# Screenshots in the browser are the browser's own.
web_library(PkgConfig::PNG)
set(RECAST_INCLUDE_DIR "${P}/include/recastnavigation" CACHE PATH "")
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  string(TOUPPER ${lib} up)
  string(REPLACE "DETOURCROWD" "DETOUR_CROWD" up ${up})
  string(REPLACE "DETOURTILECACHE" "DETOUR_TILECACHE" up ${up})
  set(${up}_LIB "${P}/lib/lib${lib}.a" CACHE FILEPATH "")
endforeach()

# Sequences resume each other by tail calls (browsers have had them since
# 2023); the save and callbacks catch exceptions. Only the coroutines' own
# tail calls are made: this compiler's other tail calls lose arguments passed
# by value (an object built at (22, 0, -2) stood at z 0).
add_compile_options(-mtail-call -fno-optimize-sibling-calls -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -fexceptions)
