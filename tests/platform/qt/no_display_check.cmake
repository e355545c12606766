# Runs PROGRAM with no display in its environment and checks the one line it must print.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
set(expected "qx410-setup: no display: start it from a desktop session (or set DISPLAY).\n")
if(NOT status EQUAL 1 OR NOT out STREQUAL "" OR NOT err STREQUAL expected)
  message(FATAL_ERROR "expected status 1 and the line \"${expected}\" on standard error alone;\n"
                      "got status ${status}, standard output \"${out}\", standard error \"${err}\"")
endif()
