# The device build's own rules, read at the end of CMakeLists.txt when the
# toolchain is cmake/mipsel-linux-gnu.cmake: how its programs are linked, the
# launchers that run them here under the emulator, and the checks that the
# device build computes what the desktop build does.

set(QUORN_DESKTOP_BUILD "${CMAKE_SOURCE_DIR}/build/release" CACHE PATH
    "the desktop build whose results the device build must repeat")

# Each program is built as NAME.mipsel; NAME itself is a launcher that
# starts it under qemu-mipsel, so that whatever starts build/device/quornchess
# (the tests, a person) runs the device program, on a machine without a
# binfmt handler for MIPS. The program stays in the build's top directory,
# where it finds what the build puts beside it (the book).
function(quorn_device_launcher target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${target}.mipsel)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\" \"" emulator)
  file(WRITE ${CMAKE_BINARY_DIR}/${target}
       "#!/bin/sh\nexec \"${emulator}\" \"${CMAKE_BINARY_DIR}/${target}.mipsel\" \"$@\"\n")
  file(CHMOD ${CMAKE_BINARY_DIR}/${target} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
       GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()

# Statically linked: the console engine and the tests take nothing from the
# device's libraries, whatever C library the card's system has.
foreach(target quornchess quorn_tests eval_bench)
  target_link_options(${target} PRIVATE -static)
endforeach()
# The handheld program cannot be static as a whole: Debian's static SDL 1.2
# needs ALSA and PulseAudio, which Debian ships only as shared libraries. So
# SDL, SDL_image, libpng and zlib (and the C library under them) stay shared
# and travel with the program (make dist-device); the C++ runtime is linked
# in.
if(TARGET quornpad)
  foreach(target quornpad quornpad_tests)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endforeach()
endif()

# The card's build (the device option on) maps the real clock registers. It
# makes the two programs for make dist-device and nothing that would run
# here: no launchers, no tests, and neither the test programs nor the book
# (which the build compiles by running quornchess) are part of it.
if(QUORN_DEVICE)
  foreach(target quorn_tests quornpad_tests eval_bench book)
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
  return()
endif()

quorn_device_launcher(quornchess)
if(TARGET quornpad)
  quorn_device_launcher(quornpad)
endif()

function(quorn_device_matches_desktop name)
  add_test(NAME device_${name}_matches_desktop
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/device/matches_desktop.sh
                   ${CMAKE_BINARY_DIR} ${QUORN_DESKTOP_BUILD} ${ARGN})
endfunction()
# The bench at its default depth (the signature that commits record) and
# perft divides of the initial position and of one full of castling,
# promotions and en passant.
quorn_device_matches_desktop(bench bench)
quorn_device_matches_desktop(perft_initial perft 5)
quorn_device_matches_desktop(perft_kiwipete perft 4
                             "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1")
add_test(NAME device_book_and_pgn_match_desktop
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/device/book_and_pgn.sh
                 ${CMAKE_BINARY_DIR} ${QUORN_DESKTOP_BUILD})

if(TARGET quornpad)
  # The headless session against the desktop build's, and the guard that the
  # default device build never opens /dev/mem. The option that maps the real
  # registers is never tested here: no build made with it runs on this
  # machine.
  foreach(mode screenshot devmem)
    add_test(NAME device_session_${mode}
             COMMAND bash ${CMAKE_SOURCE_DIR}/tests/device/session.sh ${mode}
                     ${CMAKE_BINARY_DIR} ${QUORN_DESKTOP_BUILD} ${CMAKE_SOURCE_DIR})
  endforeach()
  add_test(NAME device_package_plays
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/device/package.sh
                   ${CMAKE_BINARY_DIR} ${QUORN_DESKTOP_BUILD} ${CMAKE_SOURCE_DIR})
endif()
