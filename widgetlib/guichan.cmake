# guichan 0.8.2 from its upstream source with the system's patch series, built
# as static libraries. The tarball comes from scripts/fetch-guichan.sh; for an
# offline build point VARN_GUICHAN_TARBALL at a local copy.

set(VARN_GUICHAN_TARBALL "${CMAKE_SOURCE_DIR}/downloads/guichan_0.8.2.orig.tar.gz"
    CACHE FILEPATH "guichan 0.8.2 upstream source tarball")
set(VARN_GUICHAN_SHA256 eedf206eae5201eaae027b133226d0793ab9a287bfd74c5f82c7681e3684eeab)

if(NOT EXISTS "${VARN_GUICHAN_TARBALL}")
  message(FATAL_ERROR "guichan source not found at ${VARN_GUICHAN_TARBALL}: run scripts/fetch-guichan.sh")
endif()
file(SHA256 "${VARN_GUICHAN_TARBALL}" _gc_sha)
if(NOT _gc_sha STREQUAL VARN_GUICHAN_SHA256)
  message(FATAL_ERROR "guichan tarball ${VARN_GUICHAN_TARBALL} has SHA-256 ${_gc_sha}, expected ${VARN_GUICHAN_SHA256}")
endif()

file(GLOB VARN_GUICHAN_PATCHES "${CMAKE_SOURCE_DIR}/widgetlib/patches/*.patch")
list(SORT VARN_GUICHAN_PATCHES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VARN_GUICHAN_PATCHES})

# The unpacked tree is redone whenever the tarball or a patch changes.
set(_gc_stamp_text "${_gc_sha}")
foreach(p IN LISTS VARN_GUICHAN_PATCHES)
  file(SHA256 "${p}" _p_sha)
  string(APPEND _gc_stamp_text " ${_p_sha}")
endforeach()
set(_gc_root "${CMAKE_BINARY_DIR}/_guichan")
set(VARN_GUICHAN_DIR "${_gc_root}/guichan-0.8.2")
set(_gc_stamp "${_gc_root}/stamp")
set(_gc_old "")
if(EXISTS "${_gc_stamp}")
  file(READ "${_gc_stamp}" _gc_old)
endif()
if(NOT _gc_old STREQUAL _gc_stamp_text)
  file(REMOVE_RECURSE "${_gc_root}")
  file(MAKE_DIRECTORY "${_gc_root}")
  file(ARCHIVE_EXTRACT INPUT "${VARN_GUICHAN_TARBALL}" DESTINATION "${_gc_root}")
  find_program(PATCH_EXECUTABLE patch REQUIRED)
  foreach(p IN LISTS VARN_GUICHAN_PATCHES)
    execute_process(COMMAND ${PATCH_EXECUTABLE} -p1 --quiet --forward -i "${p}"
                    WORKING_DIRECTORY "${VARN_GUICHAN_DIR}" RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      file(REMOVE_RECURSE "${_gc_root}")
      message(FATAL_ERROR "guichan patch ${p} does not apply")
    endif()
  endforeach()
  file(WRITE "${_gc_stamp}" "${_gc_stamp_text}")
endif()

file(GLOB _gc_core "${VARN_GUICHAN_DIR}/src/*.cpp" "${VARN_GUICHAN_DIR}/src/widgets/*.cpp")
add_library(guichan STATIC ${_gc_core})
target_include_directories(guichan SYSTEM PUBLIC "${VARN_GUICHAN_DIR}/include")
target_compile_options(guichan PRIVATE -w)
set_target_properties(guichan PROPERTIES POSITION_INDEPENDENT_CODE ON)

# The HGE back end builds on our HGE stand-in (platform/hge), which provides
# <hge.h> and <hgesprite.h>; it is declared once that target exists.
function(varn_add_guichan_hge hge_target)
  file(GLOB _gc_hge "${VARN_GUICHAN_DIR}/src/hge/*.cpp")
  add_library(guichan_hge STATIC ${_gc_hge})
  target_link_libraries(guichan_hge PUBLIC guichan ${hge_target})
  target_compile_options(guichan_hge PRIVATE -w)
endfunction()
