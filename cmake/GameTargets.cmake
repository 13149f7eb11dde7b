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

# Seconds a test binary takes run whole under the sanitizers (about; measured on the CI
# machine's size): ctest starts the longest whole runs first, beside the single tests.
set(GAME_WHOLE_RUN_SECONDS e2e=330 playthrough=300 shell=210 journeys=160 scoring=210 styling=100 core=70
    economy=70 events=70 ads=60 profile=60 rewards=55 engine=55 content=50 app=45 tools=45
    services=40 promo=30 ui=20 analytics=20)

# One GoogleTest binary per folder under tests/: test_<folder>. ctest runs each of its tests
# in a process of its own, and the whole binary once more in one process in a shuffled order
# (test_<folder>.WholeShuffled; its log names the seed to repeat the order with
# --gtest_random_seed), so a test that leans on what an earlier one left fails there.
# Both run in the build folder, where the sources' relative names (the reference pictures
# beside the tests) resolve.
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
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
  set(seconds 10)
  foreach(entry IN LISTS GAME_WHOLE_RUN_SECONDS)
    if(entry MATCHES "^${name}=([0-9]+)$")
      set(seconds ${CMAKE_MATCH_1})
    endif()
  endforeach()
  add_test(NAME test_${name}.WholeShuffled COMMAND test_${name} --gtest_shuffle
           WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  math(EXPR timeout "${seconds} * 5 + 300")
  set_tests_properties(test_${name}.WholeShuffled PROPERTIES COST ${seconds} TIMEOUT ${timeout})
endfunction()
