# The engines' libraries link nothing of the screens: no Qt Widgets, no Qt
# Print Support (which links the widgets), no qmv_platform_ui, no
# qmv_platform_grid, themselves or through what they link. A link is
# followed as the compiler's flags are: a target's own links, then what each
# of them hands on (INTERFACE_LINK_LIBRARIES), imported targets too. A link
# a library keeps to itself ($<LINK_ONLY:…>, a static library's private one,
# as the print layer's of Qt's print support) gives its users no headers
# and is not followed.

# The links a library's property lists, as names of libraries: generator
# expressions that only wrap a name give it, LINK_ONLY and conditions none.
function(qmv_link_names out)
  set(_names)
  foreach(_link ${ARGN})
    if(_link MATCHES "^\\$<LINK_ONLY:" OR _link MATCHES "^::@")
      continue()
    endif()
    if(_link MATCHES "^\\$<(BUILD_INTERFACE|BUILD_LOCAL_INTERFACE):(.*)>$")
      set(_link "${CMAKE_MATCH_2}")
    endif()
    if(_link MATCHES "\\$<" OR _link STREQUAL "")
      continue()
    endif()
    list(APPEND _names "${_link}")
  endforeach()
  set(${out} ${_names} PARENT_SCOPE)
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
    get_target_property(_handed ${lib} INTERFACE_LINK_LIBRARIES)
    if(_handed)
      list(APPEND _links ${_handed})
    endif()
  endif()
  set(${out} ${_links} PARENT_SCOPE)
endfunction()

# Sets out to the first way ("a -> b -> c") from a target to one of the
# forbidden libraries, shortest first, or to empty. READER names the
# function that gives a library's links (qmv_target_links's arguments).
function(qmv_forbidden_link_way out target)
  cmake_parse_arguments(ARG "" "READER" "FORBIDDEN" ${ARGN})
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
    if(_lib STREQUAL target)
      cmake_language(CALL ${ARG_READER} _raw ${_lib} OWN)
    else()
      cmake_language(CALL ${ARG_READER} _raw ${_lib} HANDED)
    endif()
    qmv_link_names(_links ${_raw})
    foreach(_link ${_links})
      if(_link IN_LIST ARG_FORBIDDEN)
        set(${out} "${_way} -> ${_link}" PARENT_SCOPE)
        return()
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

# The libraries of the screens the engines may not link.
set(QMV_SCREEN_LIBRARIES Qt6::Widgets Qt::Widgets Qt6::PrintSupport Qt::PrintSupport qmv_platform_ui qmv_platform_grid)

# Stops the configuration where one of the targets links a screen library.
function(qmv_link_wall)
  cmake_parse_arguments(ARG "" "READER" "TARGETS" ${ARGN})
  foreach(_target ${ARG_TARGETS})
    qmv_forbidden_link_way(_way ${_target} READER "${ARG_READER}" FORBIDDEN ${QMV_SCREEN_LIBRARIES})
    if(_way)
      message(FATAL_ERROR "${_target} is an engine's library and links the screens' libraries: ${_way}")
    endif()
  endforeach()
endfunction()
