# The game's music and sound effects are made at build time by tools/sound/make_sound.sh
# (sox) as <build>/art/sound/<name>.ogg, where the sound manager looks for them. A sound is
# made again only when the script changed. Nothing binary is kept in the repository.
find_program(SOX sox REQUIRED)

set(GAME_SOUNDS title ingame1 ingame2 camera claimReward submitLook starsEarned)

function(game_sound)
  set(script ${PROJECT_SOURCE_DIR}/tools/sound/make_sound.sh)
  set(outs)
  foreach(name IN LISTS GAME_SOUNDS)
    set(out ${PROJECT_BINARY_DIR}/art/sound/${name}.ogg)
    add_custom_command(OUTPUT ${out}
      COMMAND ${script} ${name} ${out}
      DEPENDS ${script}
      COMMENT "Making sound/${name}.ogg" VERBATIM)
    list(APPEND outs ${out})
  endforeach()
  add_custom_target(game_sound ALL DEPENDS ${outs})
endfunction()
