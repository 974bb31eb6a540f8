# The engines' libraries call nothing of the Qt modules they are not over:
# no undefined symbol of the library QMV_LIBRARY is one the symbols file
# QMV_SYMBOLS lists (the symbols the other Qt modules' libraries define,
# cmake/LinkWall.cmake's qmv_qt_symbol_wall). So a widget its code reaches
# by a declaration of its own, with no header at all, stops the build as a
# header does. A library that fails is removed, so the next build judges it
# again. Run as cmake -DQMV_LIBRARY=… -DQMV_SYMBOLS=… -P this file.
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
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C comm -12 ${_undefined} ${QMV_SYMBOLS}
                COMMAND head -n 20
                COMMAND c++filt
                OUTPUT_VARIABLE _calls RESULT_VARIABLE _compared)
file(REMOVE ${_undefined})
if(NOT _compared EQUAL 0)
  message(FATAL_ERROR "${_name}: its symbols could not be compared (${_compared})")
endif()
if(NOT _calls STREQUAL "")
  file(REMOVE ${QMV_LIBRARY})
  message(FATAL_ERROR "${_name} is an engine's library and calls Qt's libraries it is not over "
                      "(the first 20):\n${_calls}")
endif()
