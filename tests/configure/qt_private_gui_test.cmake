# Configures the project against a copy of the Qt it is built with whose Gui
# package no longer brings Qt's private Gui target, as from Qt 6.10:
#   private-package  the target comes from a GuiPrivate package of its own, on request
#   no-package       there is no such package (its Debian package not installed)
#   no-headers       the package is there, but the headers it names are not
# and checks that the configure passes and builds the window fit and the
# tests' queued input exactly where the target is there whole, even where the
# build asks for the fit.
#   cmake -DCASE=... -DSOURCE=... -DQT_CMAKE=<Qt's cmake folder> -DQT_VERSION=...
#     -DPRIVATE_INCLUDES=<its private Gui folders, joined by |> -DGENERATOR=... -DCOMPILER=...
#     -DWORK=<a folder of its own> -P qt_private_gui_test.cmake
cmake_minimum_required(VERSION 3.25)

set(fake ${WORK}/qt)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${fake})
file(GLOB packages LIST_DIRECTORIES true RELATIVE ${QT_CMAKE} ${QT_CMAKE}/Qt6*)
foreach(package ${packages})
  if(NOT package MATCHES "^Qt6(Gui|Widgets)$")
    file(CREATE_LINK ${QT_CMAKE}/${package} ${fake}/${package} SYMBOLIC)
  endif()
endforeach()

# Qt6Gui and Qt6Widgets as they are, but for their private targets and the
# versionless ones over them, which Qt 6.10 keeps in packages of their own:
# each import file loses a target's creation block and its name in the checks.
function(drop_target module file target)
  file(READ ${QT_CMAKE}/${module}/${file} text)
  string(FIND "${text}" "# Create imported target ${target}\n" from)
  string(SUBSTRING "${text}" ${from} -1 after)
  string(FIND "${after}" "if(CMAKE_VERSION VERSION_LESS" to)
  if(from EQUAL -1 OR to EQUAL -1)
    message(FATAL_ERROR "${file}: no creation of ${target}")
  endif()
  string(SUBSTRING "${text}" 0 ${from} before)
  string(SUBSTRING "${after}" ${to} -1 after)
  set(text "${before}${after}")
  string(REPLACE " ${target})" ")" text "${text}")
  string(REPLACE "\"Qt6::GuiPrivate\" " "" text "${text}")
  string(REPLACE "\"Qt6::WidgetsPrivate\" " "" text "${text}")
  # The installation prefix from Qt's own folder, not from the copy's.
  string(REPLACE "get_filename_component(_IMPORT_PREFIX \"\${CMAKE_CURRENT_LIST_FILE}\" PATH)"
    "set(_IMPORT_PREFIX \"${QT_CMAKE}/${module}\")" text "${text}")
  file(REMOVE ${fake}/${module}/${file})
  file(WRITE ${fake}/${module}/${file} "${text}")
endfunction()
foreach(module Gui Widgets)
  file(MAKE_DIRECTORY ${fake}/Qt6${module})
  file(GLOB files RELATIVE ${QT_CMAKE}/Qt6${module} ${QT_CMAKE}/Qt6${module}/*)
  foreach(file ${files})
    file(CREATE_LINK ${QT_CMAKE}/Qt6${module}/${file} ${fake}/Qt6${module}/${file} SYMBOLIC)
  endforeach()
  drop_target(Qt6${module} Qt6${module}Targets.cmake Qt6::${module}Private)
  drop_target(Qt6${module} Qt6${module}VersionlessTargets.cmake Qt::${module}Private)
endforeach()

if(NOT CASE STREQUAL "no-package")
  string(REPLACE "|" ";" includes "${PRIVATE_INCLUDES}")
  if(CASE STREQUAL "no-headers")
    list(TRANSFORM includes PREPEND ${WORK}/not-installed)
  endif()
  file(WRITE ${fake}/Qt6GuiPrivate/Qt6GuiPrivateConfig.cmake "
if(NOT TARGET Qt6::GuiPrivate)
  add_library(Qt6::GuiPrivate INTERFACE IMPORTED)
  set_target_properties(Qt6::GuiPrivate PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES \"${includes}\"
    INTERFACE_LINK_LIBRARIES \"Qt6::CorePrivate;Qt6::Gui\")
endif()
")
  file(WRITE ${fake}/Qt6GuiPrivate/Qt6GuiPrivateConfigVersion.cmake "
set(PACKAGE_VERSION ${QT_VERSION})
set(PACKAGE_VERSION_COMPATIBLE TRUE)
if(PACKAGE_FIND_VERSION AND NOT PACKAGE_FIND_VERSION VERSION_EQUAL PACKAGE_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
endif()
")
endif()

set(options -DQt6_DIR=${fake}/Qt6)
if(NOT CASE STREQUAL "private-package")
  list(APPEND options -DKDM_SCREEN_FIT=ON)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${COMPILER} ${options}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The configure failed:\n${errors}")
endif()
file(READ ${WORK}/build/compile_commands.json compiled)
set(failures "")
foreach(source src/platform/ui/screen_factor_qt.cpp tests/support/queued_input.cpp)
  string(FIND "${compiled}" "${source}" at)
  if(CASE STREQUAL "private-package" AND at EQUAL -1)
    string(APPEND failures "${source} is not built\n")
  elseif(NOT CASE STREQUAL "private-package" AND NOT at EQUAL -1)
    string(APPEND failures "${source} is built\n")
  endif()
endforeach()
if(NOT CASE STREQUAL "private-package")
  foreach(said "Left out for want of Qt's private Gui headers: tests/program/"
      "KDM_SCREEN_FIT is ON, but Qt's private Gui headers are missing")
    string(FIND "${output}${errors}" "${said}" at)
    if(at EQUAL -1)
      string(APPEND failures "the configure did not say: ${said}\n")
    endif()
  endforeach()
endif()
file(REMOVE_RECURSE ${WORK})
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
