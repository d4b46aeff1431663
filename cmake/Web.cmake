# The browser build: emscripten with the libraries scripts/build-web compiled from Debian's
# sources into WEDDING_WEB_PREFIX, threads everywhere (the resource worker, the disk sync, the
# ad stand-in), and the page in WEDDING_WEB_OUT.
set(WEDDING_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "The web libraries' prefix")
set(WEDDING_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
if(NOT WEDDING_PREBUILT_ASSETS)
  message(FATAL_ERROR "The browser build takes the desktop build's assets: give WEDDING_PREBUILT_ASSETS")
endif()

# libc++ 13's missing pieces (<coroutine>, float <charconv>), for this build only.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
# Before emscripten's own SDL 1 headers, which it puts on every compile's path.
include_directories(BEFORE ${WEDDING_WEB_PREFIX}/include/SDL2)
add_compile_options(-pthread -fexceptions -Wno-deprecated-experimental-coroutine)
# Clang's warnings that g++ does not give; the desktop build's warnings are the project's gate.
add_compile_options(-Wno-overloaded-virtual -Wno-unused-private-field)
add_link_options(-pthread -fexceptions)

function(wedding_web_lib name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(lib ${ARGN})
    list(APPEND files ${WEDDING_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  # By their paths: "-lSDL2_mixer" would make emcc reach for its own (frozen) port.
  set_property(GLOBAL APPEND PROPERTY WEDDING_WEB_LIBS ${files})
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
    INTERFACE_INCLUDE_DIRECTORIES "${WEDDING_WEB_PREFIX}/include;${WEDDING_WEB_PREFIX}/include/SDL2")
endfunction()
wedding_web_lib(SDL2::SDL2 SDL2)
wedding_web_lib(PkgConfig::SDL2_TTF SDL2_ttf freetype z)
wedding_web_lib(PkgConfig::SDL2_MIXER SDL2_mixer)
wedding_web_lib(PkgConfig::SPNG spng z)
wedding_web_lib(PkgConfig::DEFLATE deflate)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${WEDDING_WEB_PREFIX}/include)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The page: index.html, wedding.js and .wasm, the first package wedding.data (the fonts and the
# small files read at start) and assets/ for the pictures and sounds, fetched as they are needed.
function(wedding_web_page target)
  set(out ${WEDDING_WEB_OUT})
  set(first ${CMAKE_BINARY_DIR}/first)
  set(fonts
    /usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  add_custom_target(web_assets
    COMMAND ${CMAKE_COMMAND} -DASSETS=${WEDDING_PREBUILT_ASSETS} -DOUT=${out} -DFIRST=${first}
      -P ${CMAKE_SOURCE_DIR}/cmake/WebAssets.cmake
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html ${out}/index.html
    BYPRODUCTS ${first}.txt
    VERBATIM)
  add_dependencies(${target} web_assets)
  # "SHELL:" keeps each option whole: the link options are otherwise made unique word by word.
  set(preload "SHELL:--preload-file ${first}@/assets")
  foreach(font ${fonts})
    list(APPEND preload "SHELL:--preload-file ${font}@${font}")
  endforeach()
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${out})
  target_link_options(${target} PRIVATE
    ${preload}
    -lidbfs.js
    -sFORCE_FILESYSTEM=1
    # A worker cannot start while the page's thread waits for it: the pool is made up front.
    -sPTHREAD_POOL_SIZE=8
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sMAXIMUM_MEMORY=2147483648
    -sEXIT_RUNTIME=0
    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','callMain']"
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    # SDL's sound needs these of emscripten's own functions, which nothing else names: the
    # page's audio resumes at the player's first touch, and SDL's callbacks go through dynCall.
    # (read from a file: the build's shell would take their "$" for its own).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sound-functions.json
    -Wno-pthreads-mem-growth)
  # Linked again when a library of the prefix is built again, or the first package changes.
  get_property(libs GLOBAL PROPERTY WEDDING_WEB_LIBS)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/sound-functions.json ${first}.txt ${libs})
endfunction()
