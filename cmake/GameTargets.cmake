# The game's subsystem folders together make one library, `game`. Each folder's
# .cpp files are picked up automatically, so adding a file needs no CMake edit.
# The authoring tools (tools/) are a library of their own, outside the game binary.
set(GAME_SUBSYSTEMS core ui analytics content ads promo rewards economy services events
    styling scoring profile shell cheat)

function(game_library)
  add_library(game STATIC)
  foreach(dir IN LISTS GAME_SUBSYSTEMS)
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${dir})
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
      target_sources(game PRIVATE ${srcs})
    endif()
  endforeach()
  # A library with no sources yet still needs one translation unit.
  target_sources(game PRIVATE ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(game PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(game PUBLIC engine platform nlohmann_json::nlohmann_json PRIVATE ICU::uc)
  # Only the files that draw immediate-mode panels see its headers, so the rest of the tree
  # keeps its compile flags (and the compiler cache) when the panels change.
  game_uses_imgui(game ${PROJECT_SOURCE_DIR}/cheat/DevTools.cpp)
endfunction()

function(game_uses_imgui target)
  get_target_property(imgui_includes PkgConfig::IMGUI INTERFACE_INCLUDE_DIRECTORIES)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
                              PROPERTIES INCLUDE_DIRECTORIES "${imgui_includes}")
endfunction()

# One GoogleTest binary per folder under tests/: test_<folder>.
function(game_test_folder name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE gametools game engine platform contentserver testsupport
                        GTest::gtest GTest::gmock)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  add_dependencies(test_${name} game_art)
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()
