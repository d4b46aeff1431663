# One step of the package's test (STEP): build makes the .deb from the build tree, as
# scripts/package does; contents unpacks it into a fresh root and plays it from there; lintian
# runs lintian on it. A tool that is missing skips its step with a line saying so.
set(deb_dir ${WORK}/deb)

function(skip_without tool name)
  if(NOT tool)
    message(FATAL_ERROR "${name} is not installed: skipped")
  endif()
endfunction()

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(the_deb var)
  file(GLOB debs ${deb_dir}/${PACKAGE}_*.deb)
  list(LENGTH debs n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "expected one package in ${deb_dir}, found ${n}: ${debs}")
  endif()
  set(${var} ${debs} PARENT_SCOPE)
endfunction()

if(STEP STREQUAL "build")
  skip_without("${DPKG_SHLIBDEPS}" dpkg-shlibdeps)
  file(REMOVE_RECURSE ${deb_dir})
  run("cpack" ${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${deb_dir})
  # The staging tree is a second copy of the install; the package is what the other steps read.
  file(REMOVE_RECURSE ${deb_dir}/_CPack_Packages)
  the_deb(deb)
  return()
endif()

the_deb(deb)

if(STEP STREQUAL "lintian")
  skip_without("${LINTIAN}" lintian)
  # Errors fail; warnings and information are printed for the log.
  run("lintian" ${LINTIAN} --fail-on error --info ${deb})
  message("${out}")
  return()
endif()

if(NOT STEP STREQUAL "contents")
  message(FATAL_ERROR "unknown STEP ${STEP}")
endif()
skip_without("${DESKTOP_FILE_VALIDATE}" desktop-file-validate)
skip_without("${APPSTREAMCLI}" appstreamcli)

set(root ${WORK}/root)
set(doc ${root}/usr/share/doc/${PACKAGE})
set(assets ${root}/usr/share/games/${PACKAGE})
file(REMOVE_RECURSE ${root} ${WORK}/play ${WORK}/xdg)
run("dpkg-deb -x" dpkg-deb -x ${deb} ${root})

# What the control file says: the shared libraries dpkg-shlibdeps found, and the fonts the game
# loads by their paths, which it cannot find.
run("dpkg-deb -f" dpkg-deb -f ${deb} Package Version Section Depends)
foreach(want "Package: ${PACKAGE}\n" "Version: ${VERSION}-" "Section: games\n" "fonts-quicksand" "fonts-dejavu-core"
             "libsdl2-2.0-0" "libsdl2-ttf-2.0-0" "libsdl2-mixer-2.0-0" "libspng0")
  string(FIND "${out}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the control file lacks \"${want}\":\n${out}")
  endif()
endforeach()
string(REGEX MATCH "Version: ([^\n]*)" _ "${out}")
set(package_version ${CMAKE_MATCH_1})

foreach(f usr/games/wedding
          usr/share/games/${PACKAGE}/Catalogues/BrideDressupNew.json
          usr/share/games/${PACKAGE}/sprites.json
          usr/share/applications/${IDENTIFIER}.desktop
          usr/share/metainfo/${IDENTIFIER}.metainfo.xml
          usr/share/icons/hicolor/48x48/apps/${IDENTIFIER}.png
          usr/share/icons/hicolor/64x64/apps/${IDENTIFIER}.png
          usr/share/icons/hicolor/128x128/apps/${IDENTIFIER}.png
          usr/share/icons/hicolor/256x256/apps/${IDENTIFIER}.png
          usr/share/icons/hicolor/scalable/apps/${IDENTIFIER}.svg
          usr/share/man/man6/wedding.6.gz
          usr/share/doc/${PACKAGE}/copyright
          usr/share/doc/${PACKAGE}/changelog.Debian.gz
          usr/share/doc/${PACKAGE}/examples/settings.conf)
  if(NOT EXISTS ${root}/${f})
    message(FATAL_ERROR "not in the package: /${f}")
  endif()
endforeach()
# Nothing beside the games' folders and /usr/share: no /usr/bin, no /usr/local, no /etc.
run("dpkg-deb -c" dpkg-deb -c ${deb})
string(REGEX MATCHALL "\\./[^\n]*" paths "${out}")
foreach(p ${paths})
  if(NOT p MATCHES "^\\./(usr/(games|share)/.*|usr/|)$")
    message(FATAL_ERROR "the package puts something elsewhere: ${p}")
  endif()
endforeach()

# The changelog's last entry is this package's version.
run("zcat" gzip -dc ${doc}/changelog.Debian.gz)
file(WRITE ${WORK}/changelog "${out}")
run("dpkg-parsechangelog" dpkg-parsechangelog -l ${WORK}/changelog -S Version)
string(STRIP "${out}" changelog_version)
if(NOT changelog_version STREQUAL package_version)
  message(FATAL_ERROR "the changelog's last entry is ${changelog_version}, the package ${package_version}")
endif()

# One licence everywhere: the repository's LICENSE, the package's copyright (DEP-5 names MIT
# "Expat") and the metainfo a software centre shows.
file(STRINGS ${SOURCE}/LICENSE license LIMIT_COUNT 1)
file(READ ${doc}/copyright copyright)
file(READ ${root}/usr/share/metainfo/${IDENTIFIER}.metainfo.xml metainfo)
if(NOT license STREQUAL "MIT License" OR NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
   OR NOT copyright MATCHES "\nLicense: Expat\n" OR NOT metainfo MATCHES "<project_license>MIT</project_license>")
  message(FATAL_ERROR "the licences do not agree: LICENSE \"${license}\", copyright:\n${copyright}\nmetainfo:\n${metainfo}")
endif()

# The sample for /etc/xdg applies nothing as it stands: every line is a comment.
file(STRINGS ${doc}/examples/settings.conf sample)
set(sample_keys "")
foreach(line ${sample})
  if(NOT line MATCHES "^#")
    message(FATAL_ERROR "a line of the sample settings.conf is not commented out: \"${line}\"")
  endif()
  if(line MATCHES "^# ([a-z-]+) = ")
    list(APPEND sample_keys ${CMAKE_MATCH_1})
  endif()
endforeach()

# The manual page names every option the program's --help prints and every key of the sample.
set(game ${root}/usr/games/wedding)
set(ENV{XDG_CONFIG_DIRS} ${WORK}/xdg/config-dirs)
set(ENV{XDG_CONFIG_HOME} ${WORK}/xdg/config-home)
set(ENV{XDG_DATA_HOME} ${WORK}/xdg/data-home)
run("wedding --version" ${game} --version)
if(NOT out STREQUAL "Wedding Makeover ${VERSION}\n")
  message(FATAL_ERROR "the unpacked game's --version printed \"${out}\"")
endif()
run("wedding --help" ${game} --help)
string(REGEX MATCHALL "(^|[ \n])--[a-z][a-z-]*" options "${out}")
run("zcat" gzip -dc ${root}/usr/share/man/man6/wedding.6.gz)
string(REPLACE "\\-" "-" manual "${out}")
foreach(option ${options})
  string(STRIP "${option}" option)
  string(FIND "${manual}" "${option}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the manual page does not name the option ${option}")
  endif()
endforeach()
foreach(key ${sample_keys} locked)
  if(NOT manual MATCHES "\n\\.B ${key}\n")
    message(FATAL_ERROR "the manual page's settings do not name the key ${key}")
  endif()
endforeach()

# The launcher entry and the metadata as installed.
run("desktop-file-validate" ${DESKTOP_FILE_VALIDATE} ${root}/usr/share/applications/${IDENTIFIER}.desktop)
run("appstreamcli validate" ${APPSTREAMCLI} validate --no-net ${root}/usr/share/metainfo/${IDENTIFIER}.metainfo.xml)

# A road played by the unpacked program, with no --assets-dir: it finds the assets the package
# put beside it, wherever the package was unpacked.
run("the road script" ${CMAKE_COMMAND} -DEXE=${game} -DSCRIPT=${SOURCE}/tests/scripts/dressup_road.txt -DWORK=${WORK}/play
    -P ${SOURCE}/tests/run-script.cmake)
file(READ ${WORK}/play/data/wedding.log log)
string(FIND "${log}" "assets in ${assets}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the unpacked game did not take the package's assets:\n${log}")
endif()
