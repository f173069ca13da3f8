# Helpers that turn each source folder into one static library.
#
# The subsystems call one another both ways (the game update ticks the wave
# sequencer, whose scripts create game objects; menus start games), so the
# libraries are linked as one group that the linker rescans.

set(KELVANE_CODE_LIBRARIES "" CACHE INTERNAL "")

function(kelvane_add_code_library dir)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(kelvane_${dir} STATIC ${sources})
  target_include_directories(kelvane_${dir} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(kelvane_${dir} PUBLIC kelvane_platform)
  set(KELVANE_CODE_LIBRARIES ${KELVANE_CODE_LIBRARIES} kelvane_${dir} CACHE INTERNAL "")
endfunction()

function(kelvane_link_game_code)
  add_library(kelvane_game_code INTERFACE)
  target_include_directories(kelvane_game_code INTERFACE ${PROJECT_SOURCE_DIR})
  list(JOIN KELVANE_CODE_LIBRARIES "," group)
  if(group)
    target_link_libraries(kelvane_game_code INTERFACE "$<LINK_GROUP:RESCAN,${group}>")
  endif()
  target_link_libraries(kelvane_game_code INTERFACE kelvane_platform)
endfunction()
