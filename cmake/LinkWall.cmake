# The engines' wall. The engines' libraries link nothing of the screens (no
# qmv_platform_ui, qmv_platform_grid, qmv_shared_forms, no program's
# screens) and no Qt module but those each is over (not Qt Widgets, not Qt
# Print Support, which links the widgets), themselves or through what they
# link. A link is followed as the compiler's flags are: a target's own
# links, then what each of them hands on (INTERFACE_LINK_LIBRARIES,
# INTERFACE_LINK_OPTIONS), imported targets too. A link a library under an
# engine's keeps to itself ($<LINK_ONLY:…>, a static library's private one,
# as the print layer's of Qt's print support) gives the engine no headers
# and is not followed; the engine's own are all judged. Beside the engines,
# a program's libraries link no other program's but those of the programs
# it is over, and the libraries under every program none. What the links
# cannot show, the header wall and the symbol wall below hold: what the
# compiler includes and what the objects call.

# The names a link of a library's property lists, as the linker may be
# given them: the link itself, and where it is a generator expression every
# name inside it, whatever its condition ($<$<CONFIG:Release>:Qt6::Widgets>
# names Qt6::Widgets, as a Release build links it), and each part of a
# flag by commas (-Wl,-lQt6Widgets). LINK_ONLY keeps a link off the
# library's users' compiles (a static library's private link, as the print
# layer's of Qt's print support): a library the wall judges is judged by its
# own links, LINK_ONLY ones among them (SCOPE OWN), while a LINK_ONLY handed
# on by a library under it is not followed (SCOPE HANDED).
function(qmv_link_names out scope)
  set(_names)
  foreach(_link ${ARGN})
    if(_link MATCHES "^::@" OR (scope STREQUAL "HANDED" AND _link MATCHES "^\\$<LINK_ONLY:"))
      continue()
    endif()
    string(REPLACE "::" "_qmv_scope_" _link "${_link}")
    string(REGEX REPLACE "[$<>:,]" ";" _parts "${_link}")
    foreach(_part ${_parts})
      string(REPLACE "_qmv_scope_" "::" _part "${_part}")
      string(STRIP "${_part}" _part)
      if(NOT _part STREQUAL "" AND NOT _part STREQUAL "LINK_ONLY")
        list(APPEND _names "${_part}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES _names)
  set(${out} ${_names} PARENT_SCOPE)
endfunction()

# The Qt module a link names, or empty: a Qt target (Qt6::Widgets,
# Qt::Widgets), a library by its bare name (Qt6Widgets), by a flag
# (-lQt6Widgets) or by its file (/usr/lib/.../libQt6Widgets.so.6).
function(qmv_link_qt_module out link)
  set(_module "")
  if(link MATCHES "^Qt6?::([A-Za-z0-9_]+)$")
    set(_module "${CMAKE_MATCH_1}")
  else()
    string(REGEX REPLACE "^-l" "" _name "${link}")
    string(REGEX REPLACE ".*/" "" _name "${_name}")
    string(REGEX REPLACE "^lib" "" _name "${_name}")
    string(REGEX REPLACE "\\.(so|a|dylib)(\\.[0-9.]*)?$" "" _name "${_name}")
    if(_name MATCHES "^Qt6([A-Z][A-Za-z0-9_]*)$")
      set(_module "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${out} "${_module}" PARENT_SCOPE)
endfunction()

# The links of a target of this build: its own (SCOPE OWN) and those it
# hands on, or only those it hands on (SCOPE HANDED).
function(qmv_target_links out lib scope)
  set(_links)
  if(TARGET ${lib})
    get_target_property(_aliased ${lib} ALIASED_TARGET)
    if(_aliased)
      set(lib ${_aliased})
    endif()
    get_target_property(_type ${lib} TYPE)
    get_target_property(_imported ${lib} IMPORTED)
    if(scope STREQUAL "OWN" AND NOT _imported AND NOT _type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_own ${lib} LINK_LIBRARIES)
      if(_own)
        list(APPEND _links ${_own})
      endif()
    endif()
    foreach(_property INTERFACE_LINK_LIBRARIES INTERFACE_LINK_OPTIONS)
      get_target_property(_handed ${lib} ${_property})
      if(_handed)
        list(APPEND _links ${_handed})
      endif()
    endforeach()
  endif()
  set(${out} ${_links} PARENT_SCOPE)
endfunction()

# Sets out to the first way ("a -> b -> c") from a target to one of the
# forbidden libraries, or to a Qt module outside QT (by any name of it; all
# of Qt where QT names none, none with ANY_QT), shortest first, or to empty.
# What a Qt module links in turn is Qt's own and not followed, nor what a
# library of JUDGED (judged on its own) links. READER names the function
# that gives a library's links (qmv_target_links's arguments).
function(qmv_forbidden_link_way out target)
  cmake_parse_arguments(ARG "ANY_QT" "READER" "FORBIDDEN;QT;JUDGED" ${ARGN})
  if(NOT ARG_READER)
    set(ARG_READER qmv_target_links)
  endif()
  set(_queue ${target})
  set(_seen ${target})
  string(MAKE_C_IDENTIFIER "${target}" _id)
  set(_way_${_id} "${target}")
  while(_queue)
    list(POP_FRONT _queue _lib)
    string(MAKE_C_IDENTIFIER "${_lib}" _id)
    set(_way "${_way_${_id}}")
    set(_scope HANDED)
    if(_lib STREQUAL target)
      set(_scope OWN)
    endif()
    cmake_language(CALL ${ARG_READER} _raw ${_lib} ${_scope})
    qmv_link_names(_links ${_scope} ${_raw})
    foreach(_link ${_links})
      set(_name ${_link})
      if(TARGET ${_link})
        get_target_property(_aliased ${_link} ALIASED_TARGET)
        if(_aliased)
          set(_name ${_aliased})
        endif()
      endif()
      qmv_link_qt_module(_module ${_name})
      if(_link IN_LIST ARG_FORBIDDEN OR _name IN_LIST ARG_FORBIDDEN
         OR (NOT ARG_ANY_QT AND NOT _module STREQUAL "" AND NOT _module IN_LIST ARG_QT))
        set(${out} "${_way} -> ${_link}" PARENT_SCOPE)
        return()
      endif()
      if(NOT _module STREQUAL "" OR _link IN_LIST ARG_JUDGED OR _name IN_LIST ARG_JUDGED)
        continue()
      endif()
      if(NOT _link IN_LIST _seen)
        list(APPEND _seen ${_link})
        list(APPEND _queue ${_link})
        string(MAKE_C_IDENTIFIER "${_link}" _next)
        set(_way_${_next} "${_way} -> ${_link}")
      endif()
    endforeach()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The libraries of the screens the engines may not link, beside every Qt
# module but those an engine's library is over, and each program's own
# (qmv_<program>, qmv_program).
set(QMV_SCREEN_LIBRARIES qmv_platform_ui qmv_platform_grid qmv_shared_forms)

# The screens' libraries: the shared ones and each program's.
function(qmv_screen_libraries out)
  get_property(_programs GLOBAL PROPERTY QMV_PROGRAMS)
  set(_libraries ${QMV_SCREEN_LIBRARIES})
  foreach(_program ${_programs})
    list(APPEND _libraries qmv_${_program})
  endforeach()
  set(${out} ${_libraries} PARENT_SCOPE)
endfunction()

# Sets out to what stops the targets: each one that links a screens'
# library or a Qt module outside QT, with its way.
function(qmv_link_wall_breaches out)
  cmake_parse_arguments(ARG "" "READER" "TARGETS;QT" ${ARGN})
  qmv_screen_libraries(_screens)
  set(_breaches)
  foreach(_target ${ARG_TARGETS})
    qmv_forbidden_link_way(_way ${_target} READER "${ARG_READER}" FORBIDDEN ${_screens} QT ${ARG_QT})
    if(_way)
      string(JOIN ", " _over ${ARG_QT})
      string(CONCAT _breach "${_target} is an engine's library, over Qt ${_over} only, and links the screens' "
                            "libraries or another of Qt's: ${_way}")
      list(APPEND _breaches "${_breach}")
    endif()
  endforeach()
  set(${out} ${_breaches} PARENT_SCOPE)
endfunction()

# Stops the configuration where one of the targets links a screen library
# or a Qt module outside QT, naming every one.
function(qmv_link_wall)
  qmv_link_wall_breaches(_breaches ${ARGN})
  qmv_stop_at(${_breaches})
endfunction()

# Stops the configuration with each breach on a line of its own, if any.
function(qmv_stop_at)
  if(ARGN)
    list(JOIN ARGN "\n" _text)
    message(FATAL_ERROR "${_text}")
  endif()
endfunction()

# A program: its engines' library qmv_<name>_engine, on the engines' wall
# over Qt Core, Gui and Sql, under its screens' library qmv_<name>; the
# programs it is OVER are the only ones whose libraries its own may link
# (its engines those programs' engines, its screens their screens too).
function(qmv_program name)
  cmake_parse_arguments(ARG "" "" "OVER" ${ARGN})
  qmv_engine_wall(QT Core Gui Sql TARGETS qmv_${name}_engine)
  set_property(GLOBAL APPEND PROPERTY QMV_PROGRAMS ${name})
  set_property(GLOBAL PROPERTY QMV_PROGRAM_OVER_${name} ${ARG_OVER})
endfunction()

# Sets out to what links a program's library it may not: a program's
# targets (its two libraries, and whatever its folder makes) another
# program's library but one of a program it is over, and a library below
# src/platform or src/shared (under every program) any program's. A test's
# planted links name those targets in QMV_PLANTED_TARGETS_OF_<program> and
# QMV_PLANTED_UNDER_EVERY_PROGRAM.
function(qmv_program_link_breaches out)
  cmake_parse_arguments(ARG "" "READER" "" ${ARGN})
  get_property(_programs GLOBAL PROPERTY QMV_PROGRAMS)
  set(_all)
  foreach(_program ${_programs})
    list(APPEND _all qmv_${_program}_engine qmv_${_program})
  endforeach()
  set(_under_all)
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    foreach(_folder platform shared)
      qmv_targets_below(_made "${PROJECT_SOURCE_DIR}/src/${_folder}")
      list(APPEND _under_all ${_made})
    endforeach()
  else()
    get_property(_under_all GLOBAL PROPERTY QMV_PLANTED_UNDER_EVERY_PROGRAM)
  endif()
  # Each library is judged on its own, and a way is named once, where it
  # leaves the library it breaks.
  set(_judged ${_all} ${_under_all})
  set(_breaches)
  foreach(_program ${_programs})
    get_property(_over GLOBAL PROPERTY QMV_PROGRAM_OVER_${_program})
    set(_others ${_all})
    set(_may qmv_${_program}_engine qmv_${_program})
    foreach(_under ${_over})
      list(APPEND _may qmv_${_under}_engine qmv_${_under})
    endforeach()
    list(REMOVE_ITEM _others ${_may})
    set(_targets qmv_${_program}_engine qmv_${_program})
    if(CMAKE_SCRIPT_MODE_FILE)
      get_property(_made GLOBAL PROPERTY QMV_PLANTED_TARGETS_OF_${_program})
    elseif(IS_DIRECTORY "${PROJECT_SOURCE_DIR}/src/${_program}")
      qmv_targets_below(_made "${PROJECT_SOURCE_DIR}/src/${_program}")
    endif()
    list(APPEND _targets ${_made})
    list(REMOVE_DUPLICATES _targets)
    if(_over)
      string(JOIN ", " _names ${_over})
      set(_says "over ${_names} only")
    else()
      set(_says "over no other program")
    endif()
    foreach(_target ${_targets})
      qmv_forbidden_link_way(_way ${_target} READER "${ARG_READER}" FORBIDDEN ${_others} JUDGED ${_judged} ANY_QT)
      if(_way)
        list(APPEND _breaches "${_target} is ${_program}'s, ${_says}, and links another program's library: ${_way}")
      endif()
    endforeach()
  endforeach()
  foreach(_target ${_under_all})
    qmv_forbidden_link_way(_way ${_target} READER "${ARG_READER}" FORBIDDEN ${_all} JUDGED ${_judged} ANY_QT)
    if(_way)
      list(APPEND _breaches "${_target} is under every program and links a program's library: ${_way}")
    endif()
  endforeach()
  set(${out} ${_breaches} PARENT_SCOPE)
endfunction()

# What an engine's source is, by its path below src/: shared/ but its forms/
# folders, a program's engine/, the platform's core, db, process and
# gridtypes. The one rule of it: the include rules and the engines' compile
# test (tests/structure/) are handed these (tests/CMakeLists.txt), and the
# wall's libraries compile no other source (qmv_engine_wall_check).
set(QMV_ENGINE_PATHS "^(shared|platform/(core|db|process|gridtypes)|[^/]+/engine)/")
set(QMV_SCREEN_PATHS "(^|/)forms/")

# Whether a file is an engine's by its path below src/.
function(qmv_engine_path out path)
  set(_engine OFF)
  if(path MATCHES "${QMV_ENGINE_PATHS}" AND NOT path MATCHES "${QMV_SCREEN_PATHS}")
    set(_engine ON)
  endif()
  set(${out} ${_engine} PARENT_SCOPE)
endfunction()

# Sets out to the first source below src/ a target compiles that is an
# engine's (ENGINE ON; qmv_engine_source) or that is none (OFF), or to
# empty. Sources are as the target lists them, relative to its folder or
# absolute; headers compile in no target of their own.
function(qmv_source_of out engine source_dir)
  set(_found "")
  foreach(_source ${ARGN})
    if(NOT _source MATCHES "\\.(c|cc|cpp|cxx|c\\+\\+|C|ixx|cppm|mm)$")
      continue()
    endif()
    get_filename_component(_path "${_source}" ABSOLUTE BASE_DIR "${source_dir}")
    file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}/src" "${_path}")
    qmv_engine_path(_engine "${_rel}")
    if(_engine STREQUAL engine AND NOT _rel MATCHES "^\\.\\./")
      set(_found "${_rel}")
      break()
    endif()
  endforeach()
  set(${out} "${_found}" PARENT_SCOPE)
endfunction()
function(qmv_engine_source out source_dir)
  qmv_source_of(_found ON "${source_dir}" ${ARGN})
  set(${out} "${_found}" PARENT_SCOPE)
endfunction()

# Every target of the build below a folder, its subfolders' too.
function(qmv_targets_below out dir)
  get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(_sub ${_subdirs})
    qmv_targets_below(_below "${_sub}")
    list(APPEND _targets ${_below})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# Sets out to what breaks the wall's hold of the engines' sources: a target
# not on the wall that compiles an engine's source (a new engine library
# not walled, an engine compiled in a screens' library), and a library on
# the wall that compiles a source no engine's by its path.
function(qmv_engine_source_breaches out)
  get_property(_walled GLOBAL PROPERTY QMV_ENGINE_WALL_TARGETS)
  qmv_targets_below(_targets "${PROJECT_SOURCE_DIR}")
  set(_breaches)
  foreach(_target ${_targets})
    get_target_property(_sources ${_target} SOURCES)
    get_target_property(_dir ${_target} SOURCE_DIR)
    if(NOT _sources)
      continue()
    endif()
    if(_target IN_LIST _walled)
      qmv_source_of(_source OFF "${_dir}" ${_sources})
      if(_source)
        list(APPEND _breaches "${_target} is on the engines' wall and compiles src/${_source}, no engine's source")
      endif()
      continue()
    endif()
    qmv_source_of(_source ON "${_dir}" ${_sources})
    if(_source)
      string(CONCAT _breach "${_target} compiles src/${_source}, an engine's source, and is not on the engines' "
                            "wall (qmv_engine_wall and qmv_program in the top CMakeLists.txt)")
      list(APPEND _breaches "${_breach}")
    endif()
  endforeach()
  set(${out} ${_breaches} PARENT_SCOPE)
endfunction()

# The folder of Qt's header walls.
set(QMV_QT_WALL_DIR ${CMAKE_BINARY_DIR}/qt-header-wall)

# Qt's include folder (the one that holds QtCore/), from Qt Core's target.
function(qmv_qt_include_root out)
  get_target_property(_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  foreach(_dir ${_dirs})
    if(IS_DIRECTORY "${_dir}/QtCore" AND IS_DIRECTORY "${_dir}/QtGui")
      set(${out} "${_dir}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "Qt's include folder is not among Qt Core's: ${_dirs}")
endfunction()

# A folder of headers, put in front of every other a target's sources are
# compiled with, that stops the compile at any header of a Qt module
# outside the modules named: one file for each of those modules' headers,
# by the path Qt's headers include each other by (<QtWidgets/qwidget.h>).
# Qt's include folder comes with Qt Core, so without it <QtWidgets/QLabel>,
# Qt Test's widgets part under QT_WIDGETS_LIB, a uic header, a header
# reached through a link, would compile in an engine: every one of them
# comes to its module's headers by that path, whatever its own spelling.
function(qmv_qt_header_wall out)
  list(SORT ARGN)
  string(JOIN "-" _name ${ARGN})
  set(_dir ${QMV_QT_WALL_DIR}/${_name})
  if(NOT EXISTS ${_dir}/.made)
    qmv_qt_include_root(_root)
    string(JOIN ", " _over ${ARGN})
    file(GLOB _modules LIST_DIRECTORIES true RELATIVE "${_root}" "${_root}/*")
    foreach(_module ${_modules})
      string(REGEX REPLACE "^Qt" "" _short "${_module}")
      if(NOT IS_DIRECTORY "${_root}/${_module}" OR _short IN_LIST ARGN)
        continue()
      endif()
      file(GLOB _headers LIST_DIRECTORIES false RELATIVE "${_root}/${_module}" "${_root}/${_module}/*")
      foreach(_header ${_headers})
        file(WRITE ${_dir}/${_module}/${_header}
             "#error \"<${_module}/${_header}>: this library compiles over Qt ${_over} only (cmake/LinkWall.cmake)\"\n")
      endforeach()
    endforeach()
    file(WRITE ${_dir}/.made "")
  endif()
  set(${out} ${_dir} PARENT_SCOPE)
endfunction()

# The symbols the libraries of Qt's modules outside those named define, one
# a line, sorted (made once a configuration).
function(qmv_qt_symbol_wall out)
  list(SORT ARGN)
  string(JOIN "-" _name ${ARGN})
  set(_file ${QMV_QT_WALL_DIR}/${_name}.symbols)
  if(NOT EXISTS ${_file})
    get_target_property(_core Qt6::Core LOCATION)
    get_filename_component(_libdir "${_core}" DIRECTORY)
    file(GLOB _libs "${_libdir}/libQt6*.so")
    set(_others)
    foreach(_lib ${_libs})
      qmv_link_qt_module(_module "${_lib}")
      if(NOT _module IN_LIST ARGN)
        list(APPEND _others "${_lib}")
      endif()
    endforeach()
    execute_process(COMMAND nm -D --defined-only ${_others}
                    COMMAND awk "$2 ~ /^[TDBR]$/ { sub(/@.*/, \"\", $3); print $3 }"
                    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C sort -u OUTPUT_FILE ${_file} RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
      file(REMOVE ${_file})
      message(FATAL_ERROR "the symbols of Qt's libraries could not be read (${_result}): ${_others}")
    endif()
  endif()
  set(${out} ${_file} PARENT_SCOPE)
endfunction()

# The engines' wall over the libraries named, declared before they are
# made: each one and what it links links nothing of the screens nor any of
# Qt but the modules of QT (at configure time, qmv_engine_wall_check); its
# sources compile with no header of another of Qt's modules (the header
# wall); its objects call nothing another of Qt's libraries defines
# (cmake/SymbolWall.cmake, each time it is built). qmv_add_library puts the
# last two on a library as it makes it (qmv_engine_wall_apply).
function(qmv_engine_wall)
  cmake_parse_arguments(ARG "" "" "TARGETS;QT" ${ARGN})
  foreach(_target ${ARG_TARGETS})
    set_property(GLOBAL APPEND PROPERTY QMV_ENGINE_WALL_TARGETS ${_target})
    set_property(GLOBAL PROPERTY QMV_ENGINE_WALL_QT_${_target} ${ARG_QT})
  endforeach()
endfunction()

# The header and symbol walls of a library the wall names, where it is made.
function(qmv_engine_wall_apply target)
  get_property(_walled GLOBAL PROPERTY QMV_ENGINE_WALL_TARGETS)
  if(NOT target IN_LIST _walled)
    return()
  endif()
  get_property(_qt GLOBAL PROPERTY QMV_ENGINE_WALL_QT_${target})
  qmv_qt_header_wall(_headers ${_qt})
  qmv_qt_symbol_wall(_symbols ${_qt})
  target_include_directories(${target} BEFORE PRIVATE ${_headers})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DQMV_LIBRARY=$<TARGET_FILE:${target}> -DQMV_SYMBOLS=${_symbols}
            -P ${PROJECT_SOURCE_DIR}/cmake/SymbolWall.cmake
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY QMV_ENGINE_WALL_APPLIED ${target})
endfunction()

# Once every library is made: the wall's libraries are there, each a
# static library with its walls, link nothing they may not, compile the
# engines' sources and no other target compiles one; no program links
# another's library but as qmv_program allows. Every breach is named.
function(qmv_engine_wall_check)
  get_property(_walled GLOBAL PROPERTY QMV_ENGINE_WALL_TARGETS)
  get_property(_applied GLOBAL PROPERTY QMV_ENGINE_WALL_APPLIED)
  set(_breaches)
  foreach(_target ${_walled})
    if(NOT _target IN_LIST _applied)
      list(APPEND _breaches "${_target} is on the engines' wall and no static library of qmv_add_library's")
      continue()
    endif()
    get_property(_qt GLOBAL PROPERTY QMV_ENGINE_WALL_QT_${_target})
    qmv_link_wall_breaches(_links TARGETS ${_target} QT ${_qt})
    list(APPEND _breaches ${_links})
  endforeach()
  qmv_program_link_breaches(_programs)
  qmv_engine_source_breaches(_sources)
  qmv_stop_at(${_breaches} ${_programs} ${_sources})
endfunction()
