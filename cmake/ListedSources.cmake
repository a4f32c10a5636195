# Each folder lists its sources by hand, library by library, so a file's
# library is what its folder says rather than what its name suggests. A
# source or header left out of every list would silently stay out of the
# build; this stops the configure instead.
#
#   zintal_check_listed(<folder> <listed files>...)
#
# <folder> and the listed files are relative to the calling CMakeLists.txt's
# folder ("." for that folder itself).
function(zintal_check_listed dir)
  set(base ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT dir STREQUAL ".")
    set(base ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  endif()
  file(GLOB present CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${base}/*.cpp ${base}/*.h)
  foreach(f ${present})
    if(NOT f IN_LIST ARGN)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${f} is in no list of "
                          "${CMAKE_CURRENT_LIST_FILE}: add it where it belongs")
    endif()
  endforeach()
endfunction()
