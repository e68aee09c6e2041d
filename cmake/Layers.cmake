# How the build keeps the layers apart (app -> game -> engine, and the engine's own layers).
#
# Every library gets an include root of its own: a tree of links to just the folders it
# exports, so "engine/render/..." resolves only in code whose library links the render layer,
# and no engine code can reach "game/...". Platform headers live in the system folders, which
# no include path can hide; layers that must not use them get a guard folder, searched first,
# whose headers of those names stop the build with a message.

# The tree's root, whichever project includes this (the browser build is a project of its own).
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH NOOK_SOURCE_ROOT)
set(NOOK_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include)
set(NOOK_GUARDS ${PROJECT_BINARY_DIR}/guard)

# nook_include_root(<target> <PUBLIC|PRIVATE> <path>...): <path>s are folders or headers
# relative to the project root, reachable from <target> under their usual names.
function(nook_include_root target scope)
  set(root ${NOOK_INCLUDE_ROOTS}/${target})
  foreach(path IN LISTS ARGN)
    cmake_path(GET path PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${NOOK_SOURCE_ROOT}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# nook_forbid_relative_includes(<target>): before <target> compiles, its sources and the
# headers beside them are searched for an include relative to the including file, which the
# include roots cannot stop (see RelativeIncludes.cmake).
function(nook_forbid_relative_includes target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  list(TRANSFORM sources PREPEND ${source_dir}/ REGEX "^[^/]")
  set(files ${sources})
  foreach(source IN LISTS sources)
    cmake_path(GET source PARENT_PATH folder)
    file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
    list(APPEND files ${headers})
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(stamp ${PROJECT_BINARY_DIR}/relative-includes/${target})
  add_custom_command(OUTPUT ${stamp}
                     COMMAND ${CMAKE_COMMAND} "-DFILES=${files}" -DSTAMP=${stamp}
                             -P ${NOOK_SOURCE_ROOT}/cmake/RelativeIncludes.cmake
                     DEPENDS ${files} ${NOOK_SOURCE_ROOT}/cmake/RelativeIncludes.cmake
                     COMMENT "Checking ${target} for relative includes" VERBATIM)
  add_custom_target(${target}_relative_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_relative_includes)
endfunction()

# Writes a guard header for each include name in ARGN into <folder>.
function(nook_write_guards folder message)
  foreach(header IN LISTS ARGN)
    if(NOT EXISTS ${folder}/${header})
      file(WRITE ${folder}/${header} "#error \"${message} (#include <${header}>)\"\n")
    endif()
  endforeach()
endfunction()

# SDL, GL, EGL and OpenAL: only the engine's backends and its render and audio layers use them.
# emscripten reports no implicit include folders: its headers, its own among them, are in its
# sysroot.
set(system_dirs ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
set(platform_globs SDL2/*.h GLES*/*.h EGL/*.h KHR/*.h AL/*.h)
if(EMSCRIPTEN)
  list(APPEND system_dirs ${EMSCRIPTEN_SYSROOT}/include)
  list(APPEND platform_globs SDL/*.h GL/*.h GLFW/*.h emscripten.h emscripten/*.h)
endif()
set(platform_headers)
foreach(system_dir IN LISTS system_dirs)
  list(TRANSFORM platform_globs PREPEND ${system_dir}/ OUTPUT_VARIABLE globs)
  file(GLOB found RELATIVE ${system_dir} ${globs})
  list(APPEND platform_headers ${found})
endforeach()
foreach(module_dir IN LISTS SDL2_INCLUDE_DIRS OPENAL_INCLUDE_DIRS)
  file(GLOB found RELATIVE ${module_dir} ${module_dir}/*.h)
  list(APPEND platform_headers ${found})
endforeach()
list(REMOVE_DUPLICATES platform_headers)
nook_write_guards(${NOOK_GUARDS}/platform
                  "game code reaches the platform only through the engine's public headers"
                  ${platform_headers})
add_library(nook_no_platform INTERFACE)
target_include_directories(nook_no_platform BEFORE INTERFACE ${NOOK_GUARDS}/platform)

# Game headers, for engine code (and its tests), which knows nothing of the game.
file(GLOB_RECURSE game_headers CONFIGURE_DEPENDS RELATIVE ${NOOK_SOURCE_ROOT}
     ${NOOK_SOURCE_ROOT}/game/*.h)
nook_write_guards(${NOOK_GUARDS}/game "engine code knows nothing of the game" ${game_headers})
add_library(nook_no_game INTERFACE)
target_include_directories(nook_no_game BEFORE INTERFACE ${NOOK_GUARDS}/game)
