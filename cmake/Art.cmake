# The game's pictures are SVG sources under assets/art/; the build rasterises each into
# <build>/art/<same path>.png with rsvg-convert (a model's whole-frame layers then trimmed to
# their content, the frame kept in the PNG's oFFs and vpAg chunks), then packs the item pictures with bundletool
# into the asset bundles that assets/Bundles/bundle_contents.json lists, as
# <build>/bundles/<bundle name> (no extension), with their CRC list beside them
# (BundleInfoJSON_Android.json). Nothing binary is kept in the repository.
# Both steps are incremental: an unchanged SVG is not rasterised again, and a bundle is
# packed again only when one of its pictures (or bundletool) changed.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

function(game_art)
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets/art
       ${PROJECT_SOURCE_DIR}/assets/art/*.svg)
  set(pngs)
  foreach(svg IN LISTS svgs)
    string(REGEX REPLACE "\\.svg$" ".png" png ${svg})
    set(out ${PROJECT_BINARY_DIR}/art/${png})
    get_filename_component(outdir ${out} DIRECTORY)
    if(svg MATCHES "^models/")
      # A model's own layers are whole-frame pictures: trimmed to their content, keeping
      # where it sat in the frame, so only the pixels that are there get drawn.
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
        COMMAND ${RSVG_CONVERT} ${PROJECT_SOURCE_DIR}/assets/art/${svg} -o ${out}
        COMMAND $<TARGET_FILE:bundletool> trim ${out}
        DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/${svg} bundletool
        COMMENT "Rasterising and trimming art/${svg}" VERBATIM)
    else()
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
        COMMAND ${RSVG_CONVERT} ${PROJECT_SOURCE_DIR}/assets/art/${svg} -o ${out}
        DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/${svg}
        COMMENT "Rasterising art/${svg}" VERBATIM)
    endif()
    list(APPEND pngs ${out})
  endforeach()

  set(contents ${PROJECT_SOURCE_DIR}/assets/Bundles/bundle_contents.json)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${contents})
  file(READ ${contents} json)
  string(JSON count LENGTH "${json}")
  set(bundles)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON name MEMBER "${json}" ${i})
      # The name becomes a file name and the end of a download address.
      if(NOT name MATCHES "^[A-Za-z0-9_-][A-Za-z0-9._-]*$")
        message(FATAL_ERROR "bundle_contents.json: bundle name not allowed: \"${name}\"")
      endif()
      string(JSON assetCount LENGTH "${json}" "${name}")
      set(assets)
      set(inputs)
      math(EXPR lastAsset "${assetCount} - 1")
      foreach(k RANGE ${lastAsset})
        string(JSON asset GET "${json}" "${name}" ${k})
        list(APPEND assets ${asset})
        list(APPEND inputs ${PROJECT_BINARY_DIR}/art/items/${asset}.png)
      endforeach()
      set(out ${PROJECT_BINARY_DIR}/bundles/${name})
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/bundles
        COMMAND $<TARGET_FILE:bundletool> pack ${out} ${PROJECT_BINARY_DIR}/art/items --name ${name} --version 1
                ${assets}
        DEPENDS ${inputs} bundletool
        COMMENT "Packing bundle ${name}" VERBATIM)
      list(APPEND bundles ${out})
    endforeach()
  endif()
  # Special-event set and levels bundles: each folder under assets/SpecialEvents is one
  # bundle of text entries (and pictures), named like the folder.
  file(GLOB seFolders LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/SpecialEvents/*)
  foreach(folder IN LISTS seFolders)
    if(NOT IS_DIRECTORY ${folder})
      continue()
    endif()
    get_filename_component(name ${folder} NAME)
    if(NOT name MATCHES "^[A-Za-z0-9_-][A-Za-z0-9._-]*$")
      message(FATAL_ERROR "assets/SpecialEvents: bundle name not allowed: \"${name}\"")
    endif()
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${folder}/*)
    set(out ${PROJECT_BINARY_DIR}/bundles/${name})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/bundles
      COMMAND $<TARGET_FILE:bundletool> build ${folder} ${out} --name ${name} --version 1
      DEPENDS ${inputs} bundletool
      COMMENT "Packing special-event bundle ${name}" VERBATIM)
    list(APPEND bundles ${out})
  endforeach()
  # The CRC list the content server publishes beside the bundles, taken as they are built.
  set(crcList ${PROJECT_BINARY_DIR}/bundles/BundleInfoJSON_Android.json)
  add_custom_command(OUTPUT ${crcList}
    COMMAND $<TARGET_FILE:bundletool> crclist ${crcList} ${bundles}
    DEPENDS ${bundles} bundletool
    COMMENT "Writing the bundle CRC list" VERBATIM)
  # The promotion slot's sample video: a few seconds made from the art's video frames with
  # ffmpeg (H.264 in MP4, looping the frames twice), as <build>/art/promo/video_pavu_sample.mp4.
  find_program(FFMPEG ffmpeg REQUIRED)
  set(videoFrames)
  foreach(i RANGE 5)
    list(APPEND videoFrames ${PROJECT_BINARY_DIR}/art/promo/video_frame_${i}.png)
  endforeach()
  set(video ${PROJECT_BINARY_DIR}/art/promo/video_pavu_sample.mp4)
  add_custom_command(OUTPUT ${video}
    COMMAND ${FFMPEG} -hide_banner -loglevel error -y -stream_loop 1 -framerate 4
            -i ${PROJECT_BINARY_DIR}/art/promo/video_frame_%d.png
            -vf fps=12,format=yuv420p -c:v libx264 -preset veryfast -crf 28 -movflags +faststart ${video}
    DEPENDS ${videoFrames}
    COMMENT "Making the sample promotion video" VERBATIM)

  add_custom_target(game_art ALL DEPENDS ${pngs} ${bundles} ${crcList} ${video})
endfunction()
