# The symbol wall of cmake/SymbolWall.cmake. Over planted libraries
# (QMV_CHECK=PLANTED): one that calls a widget through a declaration of its
# own (no header), one that calls a function of the screens so, one that
# calls a window's code by name and one that loads Qt's widgets library,
# which the wall stops, naming the call, and removes so the next build
# judges it again; one that calls Qt Core only, which passes. Over the
# built libraries (QMV_CHECK=BUILT): every engine's library of the wall's
# one list against the Qt modules it is not over and against what the
# screens' libraries define, which each passes. Run by ctest as
# cmake -DQMV_CHECK=… -DQMV_SYMBOL_WALL=… -DQMV_SCREENS=<a|b|…> then, planted,
# -DQMV_SYMBOLS=… -DQMV_PLANTED=<name=library|…>, or, built,
# -DQMV_ENGINES=<target=library=Qt's symbols|…> -P this file.
cmake_minimum_required(VERSION 3.25)

set(_dir ${CMAKE_CURRENT_BINARY_DIR}/symbol-wall-test-${QMV_CHECK})
file(REMOVE_RECURSE ${_dir})
file(MAKE_DIRECTORY ${_dir})

# What the screens' libraries define, one a line, sorted: every defined
# symbol, weak ones too (an engine's objects define the inline code they
# call themselves, so they call none of the screens' copies).
string(REPLACE "|" ";" _screens "${QMV_SCREENS}")
set(_screen_symbols ${_dir}/screens.symbols)
execute_process(COMMAND nm --defined-only ${_screens}
                COMMAND awk "NF == 3 && $2 ~ /^[TDBRVWu]$/ { print $3 }"
                COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C sort -u OUTPUT_FILE ${_screen_symbols} RESULT_VARIABLE _read)
file(SIZE ${_screen_symbols} _size)
if(NOT _read EQUAL 0 OR _size EQUAL 0)
  message(FATAL_ERROR "the screens' libraries could not be read (${_read}): ${_screens}")
endif()

# The wall over a library: its result and what it said, on one line.
function(judge out_result out_said library symbols keep)
  execute_process(COMMAND ${CMAKE_COMMAND} -DQMV_LIBRARY=${library} -DQMV_SYMBOLS=${symbols}
                          -DQMV_SCREEN_SYMBOLS=${_screen_symbols} -DQMV_KEEP=${keep} -P ${QMV_SYMBOL_WALL}
                  RESULT_VARIABLE _result ERROR_VARIABLE _error OUTPUT_QUIET)
  string(REGEX REPLACE "[ \n]+" " " _error "${_error}")
  set(${out_result} ${_result} PARENT_SCOPE)
  set(${out_said} "${_error}" PARENT_SCOPE)
endfunction()

if(QMV_CHECK STREQUAL "PLANTED")
  string(REPLACE "|" ";" _planted "${QMV_PLANTED}")
  foreach(_pair ${_planted})
    string(REGEX REPLACE "=.*" "" _key "${_pair}")
    string(REGEX REPLACE "^[^=]*=" "" _value "${_pair}")
    set(_library_${_key} "${_value}")
  endforeach()
  # case(what, the planted library's name, whether the wall stops it, what it says)
  function(case what planted stops said)
    set(_library ${_library_${planted}})
    get_filename_component(_name "${_library}" NAME)
    file(COPY_FILE ${_library} ${_dir}/${_name})
    judge(_result _error ${_dir}/${_name} ${QMV_SYMBOLS} OFF)
    if(stops)
      if(_result EQUAL 0 OR NOT _error MATCHES "${said}" OR EXISTS ${_dir}/${_name})
        message(SEND_ERROR "${what}: the wall let it through or kept it (${_result}): ${_error}")
      endif()
    elseif(NOT _result EQUAL 0)
      message(SEND_ERROR "${what}: the wall stopped it (${_result}): ${_error}")
    endif()
  endfunction()
  case("a widget called with no header" widget_call ON
       "is an engine's library and calls Qt's libraries it is not over .*QWidget::show\\(\\)")
  case("a screens' function called with no header" screens_call ON
       "is an engine's library and calls the screens' libraries .*qmv::shared::installScreenServices\\(\\)")
  case("a window's code called by name" by_name_call ON
       "is an engine's library and reaches code by its name or loads a library .*QMetaObject::invokeMethod")
  case("Qt's widgets library loaded" library_load ON
       "is an engine's library and reaches code by its name or loads a library .*QLibrary::")
  case("Qt Core called" core_call OFF "")
elseif(QMV_CHECK STREQUAL "BUILT")
  string(REPLACE "|" ";" _engines "${QMV_ENGINES}")
  if(NOT _engines)
    message(FATAL_ERROR "no engine's library to judge")
  endif()
  foreach(_engine ${_engines})
    string(REPLACE "=" ";" _parts "${_engine}")
    list(GET _parts 0 _target)
    list(GET _parts 1 _library)
    list(GET _parts 2 _symbols)
    if(NOT EXISTS ${_library})
      message(SEND_ERROR "${_target}: ${_library} is not built")
      continue()
    endif()
    judge(_result _error ${_library} ${_symbols} ON)
    if(NOT _result EQUAL 0)
      message(SEND_ERROR "${_target}: ${_error}")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "QMV_CHECK is PLANTED or BUILT, not \"${QMV_CHECK}\"")
endif()
file(REMOVE_RECURSE ${_dir})
