# The engines' libraries call nothing of the Qt modules they are not over,
# nothing of the screens, and nothing by name: no undefined symbol of the
# library QMV_LIBRARY is one the symbols file QMV_SYMBOLS lists (the symbols
# the other Qt modules' libraries define, cmake/LinkWall.cmake's
# qmv_qt_symbol_wall), nor one QMV_SCREEN_SYMBOLS lists where it is given
# (the symbols the screens' libraries define, made by the structure test
# once they are built), nor a call that reaches code by its name or loads a
# library (QMetaObject::invokeMethod, QMetaMethod::invoke, QLibrary,
# QPluginLoader, dlopen, dlsym). So a widget or a screen its code reaches by
# a declaration of its own, with no header at all, stops the build as a
# header does. A library that fails is removed, so the next build judges it
# again, but with QMV_KEEP (the structure test over the built libraries).
# Run as cmake -DQMV_LIBRARY=… -DQMV_SYMBOLS=… [-DQMV_SCREEN_SYMBOLS=…] -P this file.
cmake_minimum_required(VERSION 3.25)

get_filename_component(_name "${QMV_LIBRARY}" NAME)
string(RANDOM LENGTH 8 _tag)
set(_undefined "${QMV_LIBRARY}.undefined-${_tag}")
execute_process(COMMAND nm --undefined-only --no-sort ${QMV_LIBRARY}
                COMMAND awk "$1 == \"U\" { sub(/@.*/, \"\", $2); print $2 }"
                COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C sort -u OUTPUT_FILE ${_undefined} RESULT_VARIABLE _read ERROR_VARIABLE _said)
if(NOT _read EQUAL 0)
  file(REMOVE ${_undefined})
  message(FATAL_ERROR "${_name}: its symbols could not be read (${_read}): ${_said}")
endif()

# The library's undefined symbols that a symbols file lists, demangled (the
# first 20).
function(calls_listed out symbols)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C comm -12 ${_undefined} ${symbols}
                  COMMAND head -n 20
                  COMMAND c++filt
                  OUTPUT_VARIABLE _calls RESULT_VARIABLE _compared)
  if(NOT _compared EQUAL 0)
    file(REMOVE ${_undefined})
    message(FATAL_ERROR "${_name}: its symbols could not be compared (${_compared})")
  endif()
  set(${out} "${_calls}" PARENT_SCOPE)
endfunction()

set(_breaches)
calls_listed(_qt ${QMV_SYMBOLS})
if(NOT _qt STREQUAL "")
  list(APPEND _breaches "calls Qt's libraries it is not over (the first 20):\n${_qt}")
endif()
if(QMV_SCREEN_SYMBOLS)
  calls_listed(_screens ${QMV_SCREEN_SYMBOLS})
  if(NOT _screens STREQUAL "")
    list(APPEND _breaches "calls the screens' libraries (the first 20):\n${_screens}")
  endif()
endif()
execute_process(COMMAND c++filt
                COMMAND grep -E "^(QMetaObject::invokeMethod|QMetaMethod::invoke|QLibrary::|QPluginLoader::|dlv?sym$|dlm?open$)"
                COMMAND head -n 20
                INPUT_FILE ${_undefined} OUTPUT_VARIABLE _by_name)
if(NOT _by_name STREQUAL "")
  list(APPEND _breaches "reaches code by its name or loads a library (the first 20):\n${_by_name}")
endif()
file(REMOVE ${_undefined})
if(_breaches)
  if(NOT QMV_KEEP)
    file(REMOVE ${QMV_LIBRARY})
  endif()
  list(JOIN _breaches "and " _said)
  message(FATAL_ERROR "${_name} is an engine's library and ${_said}")
endif()
