# Read by ctest, with `autoplay` set to the program.
execute_process(COMMAND ${autoplay} --list OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  add_test(autoplay_list ${autoplay} --list)
  return()
endif()

# Each game's rounds, free play and faults, labelled so that CI can play them in one build alone.
string(REGEX MATCHALL "--slot [0-9]+" slots "${listing}")
list(REMOVE_DUPLICATES slots)
foreach(slot IN LISTS slots)
  string(REPLACE "--slot " "" kind ${slot})
  add_test(autoplay_slot_${kind} ${autoplay} --slot ${kind} --round all --spins 30)
  add_test(autoplay_slot_${kind}_faults ${autoplay} --slot ${kind} --spins 30 --faults 0.15 --seed ${kind})
  set_tests_properties(autoplay_slot_${kind} autoplay_slot_${kind}_faults PROPERTIES LABELS games)
endforeach()

string(REGEX MATCHALL "--journey [^\n]+" journeys "${listing}")
# Each journey on three seeds, since what chance decides on the way (a win, a popup) can change it.
foreach(journey IN LISTS journeys)
  string(REPLACE "--journey " "" name ${journey})
  foreach(seed 1 2 3)
    add_test(autoplay_${name}_${seed} ${autoplay} --journey ${name} --seed ${seed})
  endforeach()
endforeach()

# These are the longest runs by far: asked to start first, they end before the rest rather than
# after it.
foreach(seed 1 2 3)
  add_test(autoplay_journeys_faults_${seed} ${autoplay} --journey all --faults 0.1 --seed ${seed})
  set_tests_properties(autoplay_journeys_faults_${seed} PROPERTIES COST 1000)
endforeach()

# A lobby that failed to load its games was left by another error while its lounge was still
# preparing, and then opened the lounge that had gone with it.
add_test(autoplay_lobby_left_while_preparing_faults ${autoplay} --slot 1 --round coins-and-more-free-spins --faults 0.3 --seed 198)

# A login whose balance was spoilt filled the wallet with nothing, and the game could not be played.
add_test(autoplay_spoilt_balance_faults ${autoplay} --slot 7 --round grand --faults 0.5 --seed 43)

# A notice that ended forgot the mission that a later answer had chosen, so its completion was never
# announced.
add_test(autoplay_challenge_notice_overtaken ${autoplay} --journey challenge-mission-changed-and-collected --seed 2)

# The notice of a result with a big win is shown behind the big win's popup.
add_test(autoplay_challenge_notice_behind_big_win ${autoplay} --journey challenge-* --seed 105)

# A popup that asks through the device's own dialog has no buttons of its own, and was never closed.
add_test(autoplay_native_dialog_dismissed_faults ${autoplay} --journey broadcast-unlock --faults 0.3 --seed 4516958)

# A spoilt predefined spin named a symbol that the game does not have, and drawing it failed.
add_test(autoplay_spoilt_predefined_spin_faults ${autoplay} --slot 4 --round free-spins --faults 0.5 --seed 3099309)

# A return to the lobby whose answer had lost the balance emptied the wallet.
add_test(autoplay_tolobby_without_balance_faults ${autoplay} --slot 4 --round more-free-spins --faults 0.3 --seed 43419974)

# The faults left the player in the pack's scene, which only its own buttons leave.
add_test(autoplay_left_in_the_pack_scene_faults ${autoplay} --journey challenge-failed-claims --faults 0.3 --seed 6464)

# A setting whose request the faults had kept from the network was read as the first one sent, and
# the journey ended at the empty list instead of going on to the recovery.
add_test(autoplay_unsent_setting_faults ${autoplay} --journey stamps-notice-off --faults 0.5 --seed 8181818)
