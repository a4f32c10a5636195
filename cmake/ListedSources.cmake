# Each folder lists its sources by hand, library by library, so a file's
# library is what its folder says rather than what its name suggests. A
# source or header left out of every list would silently stay out of the
# build; this stops the configure instead.
#
#   zintal_check_listed(<listed files>...)
#
# Looks at every .cpp and .h in the calling CMakeLists.txt's folder and in
# the folders below it; the listed files are relative to that folder.
function(zintal_check_listed)
  file(GLOB_RECURSE present CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(f ${present})
    if(NOT f IN_LIST ARGN)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${f} is in no list of "
                          "${CMAKE_CURRENT_LIST_FILE}: add it where it belongs")
    endif()
  endforeach()
endfunction()
