# Included after project() by the web toolchain: the libraries built by build-deps.sh are static
# only, so their packages name their targets ...-static; the names the desktop build links are
# made here, at the top, where every folder sees them.
find_package(SDL2 REQUIRED CONFIG)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${lib} REQUIRED CONFIG)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
