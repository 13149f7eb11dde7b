# The game's pictures are SVG sources under assets/art/; the build rasterises each into
# <build>/art/<same path>.png with rsvg-convert. Nothing binary is kept in the repository.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

function(game_art)
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets/art
       ${PROJECT_SOURCE_DIR}/assets/art/*.svg)
  set(pngs)
  foreach(svg IN LISTS svgs)
    string(REGEX REPLACE "\\.svg$" ".png" png ${svg})
    set(out ${PROJECT_BINARY_DIR}/art/${png})
    get_filename_component(outdir ${out} DIRECTORY)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
      COMMAND ${RSVG_CONVERT} ${PROJECT_SOURCE_DIR}/assets/art/${svg} -o ${out}
      DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/${svg}
      COMMENT "Rasterising art/${svg}" VERBATIM)
    list(APPEND pngs ${out})
  endforeach()
  add_custom_target(game_art ALL DEPENDS ${pngs})
endfunction()
